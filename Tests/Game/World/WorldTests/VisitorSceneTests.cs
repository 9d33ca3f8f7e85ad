using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class VisitorSceneTests : LeaderFixture
    {
        const int kAppearFrames = 40;

        [TearDown]
        public void DropVisitors()
        {
            foreach (MovementControls left in Object.FindObjectsOfType<MovementControls>())
                if (left && left.name.StartsWith("Visitor"))
                    Object.DestroyImmediate(left.gameObject);
        }

        [Test]
        public void TheVisitorWaitsForItsAppearFrameThenWalksAwayOppositeItsSpawnFacing()
        {
            MakeLevel();
            BattleCharacter prefab = MakeMember("Visitor");
            AddClip(prefab.animation, "Appear", kAppearFrames, false);
            prefab.gameObject.SetActive(false);
            pool.Preload(prefab.gameObject, 1);
            Room room = Make("Room").AddComponent<Room>();
            CharacterSpawnPoint spawn = Make("Spawn", room.transform).AddComponent<CharacterSpawnPoint>();
            spawn.prefab = prefab.gameObject;
            spawn.direction = Direction.Left;
            spawn.transform.position = new Vector3(100f, 0f, 0f);
            VisitorSceneEvent visit = Make("Visit", room.transform).AddComponent<VisitorSceneEvent>();
            visit.spawnPoint = spawn;
            visit.Init(manager, room);
            visit.Prepare();
            MovementControls visitor = visit.visitor;
            Assert.IsNotNull(visitor);
            Assert.AreEqual(Direction.Left, visitor.facing.direction);
            visit.StartCoroutine(visit.Run());

            Step(20);
            Assert.AreEqual(Direction.Left, visitor.facing.direction, "still appearing before frame 32");
            Assert.AreEqual(100f, visitor.transform.position.x, 1e-3f);
            for (int i = 0; i < 200 && visitor.gameObject.activeSelf; i++)
                Step(1);
            Assert.AreEqual(Direction.Right, visitor.facing.direction);
            Assert.AreEqual(400f, visitor.transform.position.x, 1e-2f, "300 away from the spawn");
            Assert.IsFalse(visitor.gameObject.activeSelf, "back in the pool");
        }
    }
}
