using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The defence window on a tween's arrival, as every blockable enemy blow uses it.
    [TestFixture]
    public class ArrivalWindowTests : ActionFixture
    {
        const float kFlight = 1.0f; // seconds: the window opens 0.65 s into the flight

        // Flies its object for duration with the window on the arrival, then strikes its first target.
        class ArrivalAction : BattleAction
        {
            public float duration = kFlight;
            public int flights = 1;
            public TapStar star;
            public LerpworkTween tween;
            public bool struck;
            public int blows;

            public override IEnumerator Perform()
            {
                for (int flight = 0; flight < flights; ++flight)
                {
                    tween = Lerpwork.To(transform, duration,
                                        new LerpworkParams().Prop("position", new Vector3(100f * (flight + 1), 0f, 0f)));
                    IEnumerator window = ArrivalWindow(tween, targets[0], star);
                    while (window.MoveNext())
                        yield return window.Current;
                    Attack(user, targets[0], 1f, true, true);
                    struck = true;
                    ++blows;
                }
            }
        }

        BattleCharacter enemy, hero;
        ArrivalAction action;

        [SetUp]
        public void BeginArrival()
        {
            enemy = MakeFighter("Enemy", true);
            hero = MakeFighter("Hero", false);
            action = BeginAction<ArrivalAction>(enemy, hero);
            action.star = pool.SpawnAs<TapStar>(LeapStrikeAction.kTapStarPrefab, false);
        }

        static readonly float[] kJitter = {0.013f, 0.021f, 0.034f, 0.008f, 0.027f, 0.019f};

        // fps 0: frames of the jittery lengths above, in turn.
        [TestCase(30)]
        [TestCase(60)]
        [TestCase(120)]
        [TestCase(0)]
        public void TestWindowEndsInTheFrameTheTweenCompletes(int fps)
        {
            Step(10); // past Begin's guard
            Play(action);
            bool opened = false;
            for (int frame = 0; frame < 400 && !action.tween.isComplete; ++frame)
            {
                Assert.IsFalse(opened && !action.IsWindowOpen(), "closed before the arrival, frame " + frame);
                Frames.Run(1, fps > 0 ? 1f / fps : kJitter[frame % kJitter.Length]);
                opened |= action.IsWindowOpen();
                if (!action.tween.isComplete && action.IsWindowOpen())
                    Assert.AreSame(hero, action.star.GetTarget(), "the block star shows while the window is open");
            }
            Assert.IsTrue(opened);
            Assert.IsTrue(action.tween.isComplete);
            Assert.IsFalse(action.IsWindowOpen(), "closed in the arrival's frame");
            Assert.IsTrue(action.struck, "the blow lands in the same frame");
        }

        // Flight after flight of one action: each window opens only near its own arrival and closes in the
        // frame that flight completes.
        [Test]
        public void TestEveryFlightOfAnActionGetsItsOwnWindow()
        {
            action.flights = 3;
            Step(10);
            Play(action);
            for (int flight = 0; flight < 3; ++flight)
            {
                LerpworkTween tween = action.tween;
                bool opened = false;
                for (int frame = 0; frame < 100 && !tween.isComplete; ++frame)
                {
                    bool early = tween.elapsed < tween.duration - BattleAction.TapWindowLength - 0.01f;
                    Assert.IsFalse(early && action.IsWindowOpen(), "flight " + flight + ": open too early");
                    Step(1);
                    opened |= action.IsWindowOpen();
                }
                Assert.IsTrue(tween.isComplete, "flight " + flight);
                Assert.IsTrue(opened, "flight " + flight + ": its window opened");
                Assert.IsFalse(action.IsWindowOpen(), "flight " + flight + ": closed in the arrival's frame");
                Assert.AreEqual(flight + 1, action.blows, "flight " + flight);
            }
        }

        [Test]
        public void TestTapJustBeforeTheWindowFailsIt()
        {
            Step(10);
            Play(action);
            Step(10);
            Tap(); // 0.55 s into the flight, 0.1 s before the window
            Step(30);
            Assert.IsTrue(action.struck);
            Assert.IsTrue(action.WasTappedTooSoon());
            Assert.IsFalse(action.WasHitBlocked());
            Assert.IsNull(action.star.GetTarget(), "no star was shown");
            Assert.AreEqual(1, BattleAction.mistimedTapsInRow);
        }

        [Test]
        public void TestTapInTheWindowBlocks()
        {
            Step(10);
            Play(action);
            Step(15);
            Assert.IsTrue(action.IsWindowOpen());
            Tap();
            Step(10);
            Assert.IsTrue(action.WasHitBlocked());
        }

        [Test]
        public void TestWindowSoonAfterBeginFailsUntapped()
        {
            action.duration = 0.4f; // the window would open 0.05 s after Begin
            Play(action);
            Step(12);
            Assert.IsTrue(action.struck);
            Assert.IsTrue(action.WasTappedTooSoon());
            Assert.IsFalse(action.WasHitBlocked());
        }

        [Test]
        public void TestFrameLongerThanTheWindowOpensNothing()
        {
            Step(10);
            Play(action);
            Step(12); // 0.6 s in
            float most = Time.maximumDeltaTime;
            Time.maximumDeltaTime = 1f;
            Frames.Run(1, 0.4f);
            Time.maximumDeltaTime = most;
            Assert.IsTrue(action.struck);
            Assert.IsFalse(action.IsWindowOpen());
            Assert.IsFalse(action.WasTappedTooSoon());
            Assert.IsFalse(BattleAction.tapPending, "no window was counted");
            Assert.IsNull(action.star.GetTarget());
        }

        [Test]
        public void TestTimeScaleZeroFreezesSequenceTweenAndWindowTogether()
        {
            Step(10);
            Play(action);
            Step(15); // window open, 0.25 s left
            float elapsed = action.tween.elapsed, remaining = action.GetWindowRemaining();
            Time.timeScale = 0f;
            Step(20);
            Assert.AreEqual(elapsed, action.tween.elapsed);
            Assert.AreEqual(remaining, action.GetWindowRemaining());
            Assert.IsTrue(action.IsWindowOpen());
            Assert.IsFalse(action.struck);
            Time.timeScale = 1f;
            Step(4);
            Assert.IsTrue(action.IsWindowOpen(), "0.05 s left");
            Step(1);
            Assert.IsTrue(action.tween.isComplete);
            Assert.IsFalse(action.IsWindowOpen());
            Assert.IsTrue(action.struck);
        }

        // After a window has run out untapped: a tap within the grace time is late, a later one is not.
        [TestCase(3, 1)] // 0.1 s after
        [TestCase(6, 0)] // 0.2 s after
        public void TestTapAfterAMissedWindow(int framesAfter, int lateTaps)
        {
            const float frame = 1f / 30f;
            Step(10);
            action.OpenTapWindow(0.09f, true);
            Frames.Run(3, frame);
            Assert.IsFalse(action.IsWindowOpen(), "ran out");
            Frames.Run(framesAfter - 1, frame);
            Pointer.Tap(frame);
            Frames.Run(8, frame);
            Assert.AreEqual(lateTaps, BattleAction.mistimedTapsInRow);
            Assert.AreEqual(1 - lateTaps, BattleAction.missedDefensiveWindowsInRow);
        }
    }
}
