using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A pooled action played through the runner again and again: every play runs its whole sequence,
    // then finishes the action, puts it back in the pool and raises the user's ActionEnded, once.
    [TestFixture]
    public class ActionPlayTests : ActionFixture
    {
        const string kPrefab = "Counted Action";
        const int kPerformFrames = 3;

        class CountedAction : BattleAction
        {
            public static int steps, performed, finished;
            public override IEnumerator Perform()
            {
                for (int i = 0; i < kPerformFrames; ++i)
                {
                    ++steps;
                    yield return null;
                }
                ++performed;
            }
            protected override void OnFinish() { ++finished; }
        }

        [SetUp]
        public void ResetCounts() { CountedAction.steps = CountedAction.performed = CountedAction.finished = 0; }

        [Test]
        public void EachPlayOfAPooledActionRunsWhole()
        {
            PooledPrefab<CountedAction>(kPrefab, 1);
            BattleCharacter hero = MakeFighter("Hero", false);
            BattleCharacter slime = MakeFighter("Slime", true);
            int ended = 0;
            hero.ActionEnded += action => ++ended;
            CountedAction first = null;
            for (int round = 1; round <= 3; ++round)
            {
                CountedAction action = pool.Spawn(kPrefab, false, Vector3.zero, true).GetComponent<CountedAction>();
                first = first ?? action;
                Assert.AreSame(first, action, "the pool's one action");
                action.Begin(hero, new List<BattleCharacter> {slime}, controller, null);
                controller.StartCoroutine(ActionRunner.Play(controller, action, null));
                Assert.AreEqual(round * kPerformFrames - 2, CountedAction.steps, "round " + round + ": its first step");
                Step(kPerformFrames);
                Assert.AreEqual(round * kPerformFrames, CountedAction.steps, "round " + round);
                Assert.AreEqual(round, CountedAction.performed, "round " + round + ": the sequence ran to its end");
                Step(1);
                Assert.AreEqual(round, CountedAction.finished, "round " + round + ": finished once");
                Assert.AreEqual(round, ended, "round " + round + ": the user's ActionEnded once");
                Assert.IsFalse(action.gameObject.activeSelf, "round " + round + ": back in the pool");
            }
        }
    }
}
