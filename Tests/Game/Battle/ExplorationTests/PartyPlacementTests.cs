using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Social;

namespace NorvoTests
{
    [TestFixture]
    public class PartyPlacementTests : SceneFixture
    {
        [TearDown]
        public void ResetMenus()
        {
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            BattleMenuTrigger.menusEnabled = true;
            PlayerPrefs.DeleteKey(ExplorationManager.kTopLevelAchievement);
        }

        [Test]
        public void ThreeEnteringFromTheLeftStandFiftyApartRisingTwo()
        {
            List<Vector3> at = ExplorationManager.EntryPositions(Direction.Right, new Vector3(7f, 10f, 0f), 3);
            CollectionAssert.AreEqual(new[] { new Vector3(-334f, 10f, 0f), new Vector3(-384f, 12f, 0f),
                                              new Vector3(-434f, 14f, 0f) },
                                      at);
        }

        [TestCase(Direction.Up, 7f, -242f, 0f, -50f)]
        [TestCase(Direction.Down, 7f, 242f, 0f, 50f)]
        [TestCase(Direction.Left, 334f, 10f, 50f, 2f)]
        public void EachDirectionStartsAtItsEdge(Direction travel, float x, float y, float stepX, float stepY)
        {
            List<Vector3> at = ExplorationManager.EntryPositions(travel, new Vector3(7f, 10f, 0f), 2);
            Assert.AreEqual(new Vector3(x, y, 0f), at[0]);
            Assert.AreEqual(new Vector3(stepX, stepY, 0f), at[1] - at[0]);
        }

        [Test]
        public void AtLevelStartTheMembersStandThirtyFiveApart()
        {
            List<Vector3> at = ExplorationManager.StartPositions(new Vector3(100f, 50f, 3f), 3);
            CollectionAssert.AreEqual(new[] { new Vector3(100f, 25f, 0f), new Vector3(65f, 27f, 0f),
                                              new Vector3(30f, 29f, 0f) },
                                      at);
        }

        [Test]
        public void APartyOfOneUnlocksTheTopLevelAchievementOnALevelGained()
        {
            PlayerPrefs.DeleteKey(ExplorationManager.kTopLevelAchievement);
            ExplorationManager manager = Make("Level").AddComponent<ExplorationManager>();
            manager.party.Add(Make("Hero").AddComponent<PlayerCharacter>());
            manager.OnLevelGained(null, 2);
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(ExplorationManager.kTopLevelAchievement));
        }

        [Test]
        public void AnItemForItsUserIsAppliedAtOnceAndAnUncancellableUseWithoutCandidatesEnds()
        {
            ExplorationManager manager = Make("Level").AddComponent<ExplorationManager>();
            GameObject hero = Make("Hero");
            BattleCharacter combatant = hero.AddComponent<BattleCharacter>();
            PlayerCharacter member = hero.AddComponent<PlayerCharacter>();
            manager.party.Add(member);
            manager.UpdateInputState();
            var self = ScriptableObject.CreateInstance<ItemDescriptor>();
            var other = ScriptableObject.CreateInstance<ItemDescriptor>();
            other.targetGroup = 1;
            try
            {
                LogCapture.Start();
                manager.BeginItemUse(member, self, false);
                CollectionAssert.AreEqual(new[] { combatant }, manager.itemTargets);
                Assert.IsTrue(manager.inputEnabled, "no action object: the use ends");

                manager.BeginItemUse(member, other, false);
                LogCapture.Stop();
                Assert.IsFalse(manager.IsChoosingTarget());
                Assert.IsTrue(manager.inputEnabled, "nothing to choose and no cancel: input comes back");
            }
            finally
            {
                Object.DestroyImmediate(self);
                Object.DestroyImmediate(other);
            }
        }
    }
}
