using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class TapWindowTests : BattleFixture
    {
        TestAction action;
        BattleCharacter hero;

        [SetUp]
        public void BeginAction()
        {
            hero = MakeCharacter<BattleCharacter>("Hero", false, 30);
            GameObject actionObject = Make("Strike");
            action = actionObject.AddComponent<TestAction>();
            action.Begin(hero, new List<BattleCharacter>(), controller, null);
            Step(10); // well past Begin
        }

        [TestCase(0.1f, true)]
        [TestCase(0.2f, false)]
        public void TestTapShortlyBeforeAWindowFailsIt(float before, bool fails)
        {
            Tap();
            Step(Mathf.RoundToInt(before / kFrame));
            action.OpenTapWindow(BattleAction.TapWindowLength, false);
            Assert.AreEqual(fails, action.WasTappedTooSoon());
            Assert.AreEqual(!fails, action.IsWindowOpen());
            Assert.AreEqual(fails ? 1 : 0, action.earlyTaps);
            Assert.AreEqual(fails ? 1 : 0, BattleAction.mistimedTapsInRow);
        }

        [Test]
        public void TestLenientTapsIgnoreEarlyAndLateTaps()
        {
            action.lenientTaps = true;
            Tap();
            action.OpenTapWindow(0.1f, false);
            Assert.IsTrue(action.IsWindowOpen(), "an early tap does not fail a lenient window");
            Step(3); // the window runs out untapped
            Tap(); // in the grace period
            Step(5);
            Assert.AreEqual(0, action.earlyTaps + action.lateTaps);
            Assert.AreEqual(0, BattleAction.mistimedTapsInRow);
        }

        [Test]
        public void TestLateTapIsCountedAsMistimed()
        {
            action.OpenTapWindow(0.1f, false);
            Step(3);
            Tap();
            Step(5);
            Assert.AreEqual(1, action.lateTaps);
            Assert.AreEqual(1, BattleAction.mistimedTapsInRow);
            Assert.AreEqual(0, BattleAction.missedWindowsInRow, "a late tap answered the window");
        }

        [Test]
        public void TestTapInTheFrameTheWindowRunsOutHits()
        {
            BattleAction.mistimedTapsInRow = 2;
            BattleAction.missedWindowsInRow = 2;
            action.OpenTapWindow(0.5f, false);
            Frames.Run(1, 0.25f);
            Assert.IsTrue(action.IsWindowOpen());
            Pointer.Tap(0.25f); // the window reaches exactly 0 in this frame
            Assert.IsFalse(action.IsWindowOpen());
            Assert.IsTrue(action.WasTapHit());
            Assert.AreEqual(1, action.tapHits);
            Assert.AreEqual(1, action.resolved);
            Assert.AreEqual(0, BattleAction.mistimedTapsInRow, "a hit resets the mistimed taps");
            Assert.AreEqual(0, BattleAction.missedWindowsInRow, "a hit resets the missed windows");
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TestUntappedWindowCountsAsMissed(bool defensive)
        {
            BattleAction.mistimedTapsInRow = 2;
            action.OpenTapWindow(0.1f, defensive);
            Step(2);
            Assert.AreEqual(0, BattleAction.missedWindowsInRow, "not before the grace period has ended");
            Step(6);
            Assert.AreEqual(1, BattleAction.missedWindowsInRow);
            Assert.AreEqual(defensive ? 1 : 0, BattleAction.missedDefensiveWindowsInRow);
            Assert.AreEqual(2, BattleAction.mistimedTapsInRow);
            Assert.IsFalse(action.WasTapHit());
        }

        [TestCase(0f)]
        [TestCase(-1f)]
        [TestCase(float.NaN)]
        public void TestWindowWithoutLengthOpensNothing(float length)
        {
            action.OpenTapWindow(length, true);
            Step(8);
            Assert.IsFalse(action.IsWindowOpen());
            Assert.IsFalse(BattleAction.tapPending);
            Assert.AreEqual(0, BattleAction.missedWindowsInRow + BattleAction.missedDefensiveWindowsInRow);
        }

        // The tap that chose the action counts as the latest tap.
        [Test]
        public void TestWindowSoonAfterBeginFailsWithoutATap()
        {
            action.Begin(hero, new List<BattleCharacter>(), controller, null);
            Step(3);
            action.OpenTapWindow(BattleAction.TapWindowLength, false);
            Assert.IsFalse(action.IsWindowOpen());
            Assert.IsTrue(action.WasTappedTooSoon());
            Assert.AreEqual(1, action.earlyTaps);
        }

        // The pause stops the window's clock, and its menu's taps are not the battle's.
        [Test]
        public void TestAPauseHoldsAnOpenWindowAndItsTapsAnswerNothingUntilTheResume()
        {
            action.OpenTapWindow(0.1f, true);
            PauseState pause = PauseState.GetInstance();
            pause.Pause();
            try
            {
                Step(10);
                Tap();
                Step(10);
                Assert.IsTrue(action.IsWindowOpen(), "paused, the window neither runs out nor takes a tap");
                Assert.AreEqual(0.1f, action.GetWindowRemaining(), 1e-6f);
                Assert.AreEqual(0, action.tapHits + action.earlyTaps + action.lateTaps);
                Assert.AreEqual(0, BattleAction.missedWindowsInRow);
            }
            finally
            {
                pause.Resume();
            }
            Step(1);
            Tap();
            Assert.AreEqual(1, action.tapHits, "after the resume the window goes on and takes its tap");
        }

        // The press on a pause button is the pause's: it answers no window, the click pauses.
        [Test]
        public void TestAPressOnThePauseButtonAnswersNoWindow()
        {
            Make("UI").AddComponent<sp2dUIManager>();
            GameObject eye = Make("UI Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 5f;
            eye.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics2D;
            GameObject button = Make("Pause Button");
            button.transform.position = new Vector3(2f, 2f, 0f);
            button.AddComponent<BoxCollider2D>();
            button.AddComponent<sp2dUIItem>();
            button.AddComponent<PauseButton>();
            Step(1);
            Vector3 onButton = camera.WorldToScreenPoint(button.transform.position);
            action.OpenTapWindow(0.5f, false);
            PauseState pause = PauseState.GetInstance();
            try
            {
                Pointer.Down(onButton.x, onButton.y);
                Step(1);
                Pointer.Up();
                Step(1);
                Assert.IsTrue(pause.IsPaused(), "the button took its tap");
                Assert.IsTrue(action.IsWindowOpen());
                Assert.AreEqual(0, action.tapHits + action.earlyTaps);
            }
            finally
            {
                pause.Resume();
            }
            Tap(); // beside the button
            Assert.AreEqual(1, action.tapHits);
        }

        TestAction OpenedAction(string name)
        {
            var other = Make(name).AddComponent<TestAction>();
            other.Begin(hero, new List<BattleCharacter>(), controller, null);
            other.lenientTaps = true;
            other.OpenTapWindow(1f, false);
            return other;
        }

        [Test]
        public void TestAWindowRunsDownOnlyWhileItsActionIsEnabled()
        {
            action.OpenTapWindow(0.5f, false);
            action.enabled = false;
            Step(20);
            Assert.IsTrue(action.IsWindowOpen(), "a disabled action is not polled");
            Assert.AreEqual(0.5f, action.GetWindowRemaining(), 1e-6f);
            action.enabled = true;
            Step(2);
            Assert.AreEqual(0.4f, action.GetWindowRemaining(), 1e-5f, "enabled again, it runs down each frame");
        }

        [Test]
        public void TestAnActionDisabledByAnotherDuringTheirPollLeavesTheRestPolled()
        {
            TestAction first = OpenedAction("First");
            TestAction second = OpenedAction("Second");
            TestAction third = OpenedAction("Third");
            first.TapResolved += () => second.enabled = false;
            Step(1);
            Tap();
            Assert.IsTrue(first.WasTapHit());
            Assert.IsFalse(second.WasTapHit(), "disabled before its poll");
            Assert.IsTrue(second.IsWindowOpen());
            Assert.IsTrue(third.WasTapHit(), "the one after it is still polled");
        }

        [Test]
        public void TestAPollThatThrowsIsLoggedAndTheOthersGoOn()
        {
            Make("Broken").AddComponent<ThrowingAction>();
            TestAction after = OpenedAction("After");
            Step(1);
            LogCapture.Start();
            Tap();
            string log = LogCapture.Stop();
            StringAssert.Contains("the poll broke", log);
            Assert.IsTrue(after.WasTapHit());
        }

        class ThrowingAction : BattleAction
        {
            protected override void UpdateTapTiming() { throw new System.InvalidOperationException("the poll broke"); }
        }

        [TestCase(1, true)]
        [TestCase(0, false)]
        public void TestFourthMistimedTapShowsTheHintOnlyInHintedLevels(int hintValue, bool shown)
        {
            GameObject text = Make(EffectsPresenter.kTextPrefab);
            text.SetActive(false);
            text.AddComponent<SpriteToolkit.sp2dTextMesh>();
            pool.Preload(text, 1);
            Level level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = GameProgress.kFirstLevelId;
            level.hintValue = hintValue;
            GameProgress.GetInstance().SetCurrentLevel(level);
            BattleAction.mistimedTapsInRow = 3;
            Tap();
            action.OpenTapWindow(BattleAction.TapWindowLength, false); // the fourth mistimed tap
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            Assert.AreEqual(shown, presenter.GetShownText(BattleAction.kTimingHintKey) != null);
            Assert.AreEqual(0, BattleAction.mistimedTapsInRow, "the count starts again either way");
            presenter.HideText(BattleAction.kTimingHintKey);
            Object.DestroyImmediate(presenter.gameObject);
            Object.DestroyImmediate(level);
        }
    }
}
