using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The party's flight and the staged performance.
    public class FleeTests : EncounterFixture
    {
        [TestCase(0, 0.5f)]
        [TestCase(1, 0.75f)]
        [TestCase(3, 0.75f)] // no more per level
        public void TestFleeThresholdByAbilityLevel(int level, float threshold)
        {
            Assert.AreEqual(threshold, FleeAction.Threshold(0.5f, level), 1e-6f);
        }

        T MakeAction<T>(List<PlayerCharacter> party) where T : BattleAction
        {
            controller.StartBattle(party, new BattleSetup(), null, null, false);
            T action = Make(typeof(T).Name).AddComponent<T>();
            action.Begin(party[0].combatant, new List<BattleCharacter>(), controller, null);
            return action;
        }

        [Test]
        public void TestAFailedFleeLeavesEveryFacingAsItWas()
        {
            List<PlayerCharacter> party = MakeParty(2);
            party[0].combatant.facingSource.SetFacing(Direction.Right);
            party[1].combatant.facingSource.SetFacing(Direction.Left);
            FleeAction flee = MakeAction<FleeAction>(party);
            flee.fleeChance = -1f; // always fails
            controller.StartCoroutine(flee.Perform());
            Step(2);
            Assert.AreEqual(Direction.Left, party[0].combatant.facingSource.GetDirection(), "turned to run");
            Step(40);
            Assert.AreEqual(Direction.Right, party[0].combatant.facingSource.GetDirection());
            Assert.AreEqual(Direction.Left, party[1].combatant.facingSource.GetDirection());
            flee.Finish();
        }

        [Test]
        public void TestPerformanceWithoutLoopsGoesFromTheOpeningToTheEffect()
        {
            PerformanceAction performance = MakeAction<PerformanceAction>(MakeParty(1));
            performance.loops = 0;
            controller.StartCoroutine(performance.Perform());
            Step(5);
            int open = performance.playedClips.IndexOf(PerformanceAction.kOpenClip);
            Assert.AreEqual("effect", performance.playedClips[open + 1], string.Join(",", performance.playedClips.ToArray()));
            CollectionAssert.DoesNotContain(performance.playedClips, PerformanceAction.kLoopClip);
            performance.Finish();
        }
    }
}
