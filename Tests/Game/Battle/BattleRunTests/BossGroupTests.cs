using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // A boss in parts, pooled as one group: its body and each part stand in the battle as enemies of their
    // own; a fallen part leaves the battle open, the body's defeat wins it, and whatever ends the battle
    // gives the group back to the pool once, its parts still in it.
    public class BossGroupTests : BattleFixture
    {
        const string kGroup = "BossGroup";
        // Part B carries the name its thrown object is pooled under, as a thrower part does.
        const string kThrownName = "BossClaw";
        Room room;
        BattleEvent battle;
        List<PlayerCharacter> party;

        LayeredBC MakePart(string name, TriadBC body, Transform group)
        {
            LayeredBC part = MakeCharacter<LayeredBC>(name, true, 10);
            part.owner = body;
            part.transform.SetParent(group, false);
            return part;
        }

        [SetUp]
        public void MakeGroup()
        {
            GameObject group = Make(kGroup);
            group.SetActive(false);
            TriadBC body = MakeCharacter<TriadBC>("Body", true, 40);
            body.transform.SetParent(group.transform, false);
            body.partA = MakePart("BossHead", body, group.transform);
            body.partB = MakePart(kThrownName, body, group.transform);
            body.partC = MakePart("BossTail", body, group.transform);
            pool.Preload(group, 1);
            PooledPrefab<Transform>(kThrownName);

            room = Make("Room").AddComponent<Room>();
            GameObject holder = Make("Boss Battle", room.transform);
            holder.SetActive(false);
            battle = holder.AddComponent<BattleEvent>();
            holder.SetActive(true);
            EnemySpawnPoint point = Make("Spawn", room.transform).AddComponent<EnemySpawnPoint>();
            point.prefab = group;
            point.direction = Direction.Left;
            battle.encounter.spawnPoints.Add(point);
            battle.Init(null, room);
            party = MakeParty(2);
        }

        TriadBC Body() { return (TriadBC)battle.encounter.enemies[0]; }

        void Fight()
        {
            battle.Prepare();
            // The party's turn stays open: the blows below land in it.
            var waiting = new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new ScriptedPhase(BattleState.PlayerCommand, null)}};
            controller.StartBattle(party, battle.encounter, null, waiting, false);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
        }

        static void Fell(BattleCharacter enemy)
        {
            enemy.stats.SetHP(0);
            enemy.Defeat();
        }

        [Test]
        public void TestTheGroupStandsItsBodyAndEveryPart()
        {
            battle.Prepare();
            List<BattleCharacter> enemies = battle.encounter.enemies;
            Assert.AreEqual(4, enemies.Count, "the body and its three parts");
            TriadBC body = Body();
            CollectionAssert.AreEqual(new BattleCharacter[] {body, body.partA, body.partB, body.partC}, enemies);
            Transform group = body.transform.parent;
            Assert.IsNotNull(group);
            Assert.AreSame(room.transform, group.parent, "the group stands in the room");
            foreach (BattleCharacter enemy in enemies)
                Assert.AreSame(group, enemy.transform.parent, enemy.name + " belongs to the spawned group");
        }

        [Test]
        public void TestAFallenPartLeavesTheBattleOpenAndTheBodysDefeatWinsIt()
        {
            Fight();
            TriadBC body = Body();
            GameObject group = body.transform.parent.gameObject;
            Fell(body.partB);
            Step(10);
            Assert.IsFalse(controller.BattleOver, "a fallen part does not end the battle");
            CollectionAssert.AreEqual(new BattleCharacter[] {body, body.partA, body.partC}, controller.Enemies);
            Assert.AreEqual(0, DefeatedEnemyCounter.GetCount(), "a part is no defeated enemy");

            LogCapture.Start();
            Fell(body);
            Assert.IsTrue(controller.BattleOver);
            Assert.AreEqual(BattleResult.Victory, controller.Result);
            Step(kVictoryFrames);
            string log = LogCapture.Stop();
            Assert.IsFalse(controller.InBattle);
            Assert.IsFalse(group.activeSelf, "the group went back to the pool");
            StringAssert.DoesNotContain("given back twice", log);
            Assert.AreEqual(1, DefeatedEnemyCounter.GetCount(), "the boss counts once");
        }

        [Test]
        public void TestAnEndedBattleGivesBackTheGroupWithItsParts()
        {
            Fight();
            TriadBC body = Body();
            Transform group = body.transform.parent;
            LogCapture.Start();
            controller.RequestEnd();
            controller.ContinueTo(BattleState.None, null);
            Step(kVictoryFrames);
            string log = LogCapture.Stop();
            Assert.IsFalse(controller.InBattle);
            Assert.IsFalse(group.gameObject.activeSelf, "the group went back to the pool");
            foreach (LayeredBC part in body.GetParts())
                Assert.AreSame(group, part.transform.parent, part.name + " stays in its group");
            StringAssert.DoesNotContain("given back twice", log);

            // The thrower part was not filed as its own thrown object: the pool still hands out the object.
            GameObject thrown = pool.Spawn(kThrownName, false, Vector3.zero, true);
            Assert.IsNotNull(thrown);
            Assert.IsNull(thrown.GetComponent<LayeredBC>());

            // The next arrival stands a whole group again.
            battle.Prepare();
            Step(1);
            Assert.AreEqual(4, battle.encounter.enemies.Count);
            Assert.IsTrue(Body().transform.parent.gameObject.activeInHierarchy);
        }
    }
}
