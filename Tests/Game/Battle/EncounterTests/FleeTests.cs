using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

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

        // After the closing the user plays its intro from the last frame back to the first, then idles; the
        // clip plays forwards again next time.
        [Test]
        public void TestPerformanceEndsWithTheIntroPlayedBackwards()
        {
            List<PlayerCharacter> party = MakeParty(1);
            BattleCharacter user = party[0].combatant;
            AddClip(user.animation, "Idle", 4);
            CharacterAnimation intro = AddClip(user.animation, PerformanceAction.kIntroClip, 6);
            PerformanceAction performance = MakeAction<PerformanceAction>(party);
            controller.StartCoroutine(performance.Perform());
            Step(3);
            Assert.IsFalse(intro.reverse, "forwards first");
            int backwardsAt = FramesUntil(() => intro.reverse, 40);
            Assert.LessOrEqual(backwardsAt, 40);
            Assert.AreEqual(intro.LastFrame, intro.currentFrame, "from its last frame");
            var frames = new List<int>();
            while (intro.reverse && frames.Count < 20)
            {
                frames.Add(intro.currentFrame);
                Step(1);
            }
            Assert.Less(frames[frames.Count - 1], frames[0],
                        "frames run back: " + string.Join(",", frames.ConvertAll(f => f.ToString()).ToArray()));
            Assert.IsFalse(intro.reverse, "the flag is cleared");
            Step(1);
            Assert.AreEqual("Idle", user.animation.CurrentClip.name);
            performance.Finish();
        }

        // A stage whose only clip is its default: its controller starts the opening over as it ends, and
        // the performance still goes on to the effect and ends.
        [Test]
        public void TestPerformanceGoesOnPastAStageOpeningThatStartsOver()
        {
            PerformanceAction performance = MakeAction<PerformanceAction>(MakeParty(1));
            var stage = Make("Stage").AddComponent<CharacterAnimationController>();
            AddClip(stage, PerformanceAction.kOpenClip, 4);
            performance.stageEffect = stage;
            performance.loops = 0;
            controller.StartCoroutine(performance.Perform());
            Step(60);
            CollectionAssert.Contains(performance.playedClips, "effect", string.Join(",", performance.playedClips.ToArray()));
            CollectionAssert.Contains(performance.playedClips, PerformanceAction.kIntroClip + " backwards");
            performance.Finish();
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
