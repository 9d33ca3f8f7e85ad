using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The enemies that walk up and strike on a frame of their attack clip: the window against the clip,
    // the early window of a blow sooner than a window's length, the rush's several blows and its drain,
    // and the frame handler that a subclass extends.
    [TestFixture]
    public class WalkUpStrikeTests : ActionFixture
    {
        BattleCharacter hero;

        // An approach strike whose frame handler counts its calls.
        class CountingStrike : ApproachStrikeAction
        {
            public int calls;
            public override void OnHitFrame(int frame)
            {
                ++calls;
                base.OnHitFrame(frame);
            }
        }

        [SetUp]
        public void MakeHero() { hero = MakeFighter("Hero", false); }

        // What a run saw: when the window opened and closed and the blows landed (seconds from the start),
        // the clip on show as it opened, and its length.
        class Seen
        {
            public float opened = -1f, closed = -1f, length;
            public string clipAtOpening;
            public List<float> blows = new List<float>();
            public int windows;
        }

        Seen Run(BattleAction action, BattleCharacter user, int frames, int tapInWindow)
        {
            var seen = new Seen();
            float start = Time.time;
            int hp = hero.stats.values.currentHP;
            bool wasOpen = false;
            Play(action);
            for (int i = 0; i < frames; ++i)
            {
                bool open = action.IsWindowOpen();
                if (open && !wasOpen)
                {
                    ++seen.windows;
                    if (seen.opened < 0f)
                    {
                        seen.opened = Time.time - start;
                        seen.length = action.GetWindowRemaining();
                        seen.clipAtOpening = user.animation.CurrentClip.name;
                    }
                }
                if (!open && wasOpen && seen.closed < 0f)
                    seen.closed = Time.time - start;
                wasOpen = open;
                if (open && seen.windows == tapInWindow)
                {
                    tapInWindow = -1;
                    Tap();
                }
                else
                    Step(1);
                if (hero.stats.values.currentHP != hp)
                {
                    seen.blows.Add(Time.time - start);
                    hp = hero.stats.values.currentHP;
                }
            }
            return seen;
        }

        ToggleBC MakeToggler()
        {
            var enemy = BuildCharacter<ToggleBC>("Toggler", true, 100);
            enemy.stats.values.attack = 10;
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            return enemy;
        }

        // hitFrame 4 is 0.2 s into the clip, less than a window: the whole window opens before the clip
        // and the blow falls as it ends. hitFrame 12 (0.6 s) opens the window 0.35 s before it, in the clip.
        [TestCase(4, "Idle")]
        [TestCase(12, StrikeAction.kAttackClip)]
        public void TestWalkUpWindowEndsOnTheHitFrame(int hitFrame, string clipAtOpening)
        {
            ToggleBC enemy = MakeToggler();
            enemy.facingSource.SetFacing(Direction.Left);
            enemy.SetToggled(true);
            var strike = BeginAction<WalkUpStrikeAction>(enemy, hero);
            strike.hitFrame = hitFrame;
            Step(10);
            Seen seen = Run(strike, enemy, 60, 0);
            Assert.AreEqual(clipAtOpening, seen.clipAtOpening);
            Assert.AreEqual(0.35f, seen.length, kFrame + 1e-3f);
            if (hitFrame == 4)
                Assert.AreEqual(0.35f, seen.length, 1e-4f, "a full window");
            Assert.AreEqual(1, seen.blows.Count);
            Assert.AreEqual(seen.blows[0], seen.closed, 1e-4f, "the window closes with the blow");
            Assert.AreEqual(0.35f, seen.closed - seen.opened, kFrame + 1e-3f);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back where it started");
            Assert.AreEqual(Direction.Left, enemy.facingSource.direction, "facing as it started");
            Assert.IsFalse(enemy.IsToggled(), "its stance left after the walk back");
        }

        [Test]
        public void TestWalkUpStrikesFromBelowTheTarget()
        {
            ToggleBC enemy = MakeToggler();
            hero.transform.position = new Vector3(-50f, 20f, 0f);
            var strike = BeginAction<WalkUpStrikeAction>(enemy, hero);
            strike.hitFrame = 12;
            Step(10);
            Vector3 struckFrom = Vector3.zero;
            Play(strike);
            for (int i = 0; i < 40 && struckFrom == Vector3.zero; ++i)
            {
                Step(1);
                if (hero.stats.values.currentHP < 100)
                    struckFrom = enemy.transform.position;
            }
            Assert.AreEqual(new Vector3(-50f, 15f, 0f), struckFrom);
        }

        [Test]
        public void TestComboRushWithoutHitFramesStrikesNothingAndStillPlaysAndReturns()
        {
            var enemy = MakeFighter("Rusher", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            var rush = BeginAction<ComboRushAction>(enemy, hero);
            rush.drainChance = 1f;
            Step(10);
            bool played = false;
            Play(rush);
            for (int i = 0; i < 40; ++i)
            {
                Assert.IsFalse(rush.IsWindowOpen());
                Step(1);
                played |= enemy.animation.CurrentClip.name == StrikeAction.kAttackClip;
            }
            Assert.IsTrue(played, "the clip still plays");
            Assert.AreEqual(100, hero.stats.values.currentHP);
            Assert.IsFalse(hero.HasStatusEffect(typeof(GreenDrainEffect)), "nothing struck, nothing drained");
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position);
            Assert.AreEqual("Idle", enemy.animation.CurrentClip.name);
            Assert.IsTrue(enemy.animation.GetRepeat());
        }

        // Two blows at frames 8 and 16, a window before each; a tap in the second window blocks the last
        // blow, and a blocked last blow never drains, even at chance 1.
        [TestCase(0, true)]
        [TestCase(1, true)]
        [TestCase(2, false)]
        public void TestComboRushWindowsEachBlowAndDrainsOnlyAfterAnUnblockedLast(int tapInWindow, bool drained)
        {
            var enemy = MakeFighter("Rusher", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 24);
            var rush = BeginAction<ComboRushAction>(enemy, hero);
            rush.hitFrames = new List<int> {8, 16};
            rush.drainChance = 1f;
            Step(10);
            Seen seen = Run(rush, enemy, 60, tapInWindow);
            Assert.AreEqual(2, seen.windows);
            Assert.AreEqual(2, seen.blows.Count);
            Assert.AreEqual(8 * kFrame, seen.blows[1] - seen.blows[0], 1e-3f);
            Assert.AreEqual(tapInWindow == 2, rush.WasHitBlocked());
            Assert.AreEqual(drained, hero.HasStatusEffect(typeof(GreenDrainEffect)));
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position);
        }

        [Test]
        public void TestApproachStrikeLandsThroughTheSubclassFrameHandler()
        {
            var enemy = MakeFighter("Approacher", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            var strike = BeginAction<CountingStrike>(enemy, hero);
            strike.hitFrame = 10;
            Step(10);
            Seen seen = Run(strike, enemy, 50, 1);
            Assert.Greater(strike.calls, 10, "every frame of the clip");
            Assert.AreEqual(1, seen.blows.Count);
            Assert.IsTrue(strike.WasHitBlocked());
        }
    }
}
