using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The enemies' dashes and feints: windows timed to each swing or flight, a blocked first blow that
    // ends a combo, and a feint whose window lands nothing.
    [TestFixture]
    public class DashAndFeintTests : ActionFixture
    {
        BattleCharacter hero;

        [SetUp]
        public void MakeHero() { hero = MakeFighter("Hero", false, 1000); }

        T Enemy<T>(string name) where T : BattleCharacter
        {
            T enemy = BuildCharacter<T>(name, true, 100);
            enemy.stats.values.attack = 10;
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            enemy.facingSource.SetFacing(Direction.Left);
            AddClip(enemy.animation, "Idle", 10);
            return enemy;
        }

        // Runs the move, tapping in the listed windows (numbered from 0); answers the frames' times from the
        // start at which each window opened and closed.
        List<float[]> Run(BattleAction action, int frames, params int[] tapWindows)
        {
            var windows = new List<float[]>();
            float start = Time.time;
            bool wasOpen = false;
            var taps = new List<int>(tapWindows);
            Play(action);
            for (int i = 0; i < frames; ++i)
            {
                if (action.IsWindowOpen() && taps.Remove(windows.Count - 1))
                    Tap();
                else
                    Step(1);
                bool open = action.IsWindowOpen();
                if (open && !wasOpen)
                    windows.Add(new[] {Time.time - start, -1f});
                if (!open && wasOpen)
                    windows[windows.Count - 1][1] = Time.time - start;
                wasOpen = open;
            }
            return windows;
        }

        [TestCase(false, 2)]
        [TestCase(true, 1)]
        public void TestDashComboEndsOnABlockedFirstBlowAndSilencesTheSecondCue(bool blockFirst, int blows)
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            SoundManager.GetInstance().AddClip(AudioClip.Create("Cue", 44100, 1, 44100, false, false),
                                               BattleAction.kDefaultCueSound);
            var enemy = Enemy<BattleCharacter>("Dasher");
            AddClip(enemy.animation, StrikeAction.kAttackClip, 30);
            AddClip(enemy.animation, DashComboAction.kSecondAttackClip, 20);
            var combo = BeginAction<DashComboAction>(enemy, hero);
            Step(10);
            int hp = hero.stats.values.currentHP;
            Play(combo);
            Step(3);
            Assert.AreEqual(new Vector3(150f, 0f, 0f), enemy.transform.position, "50 along its facing");
            Assert.IsTrue(SoundManager.GetInstance().HasKey(DashComboAction.kSecondCueKey), "the second cue waits");
            bool tapped = false;
            int windows = 0;
            bool wasOpen = false;
            for (int i = 0; i < 120; ++i)
            {
                bool open = combo.IsWindowOpen();
                if (open && !wasOpen)
                    ++windows;
                wasOpen = open;
                if (open && blockFirst && !tapped)
                {
                    tapped = true;
                    Tap();
                    continue;
                }
                Step(1);
            }
            Assert.AreEqual(blows, windows);
            Assert.AreEqual(blows, combo.GetBlows());
            Assert.Less(hero.stats.values.currentHP, hp);
            Assert.IsFalse(SoundManager.GetInstance().HasKey(DashComboAction.kSecondCueKey), "the keyed cue is stopped");
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back home");
            Assert.AreEqual(Direction.Left, enemy.facingSource.direction);
            Assert.IsTrue(enemy.animation.GetRepeat());
        }

        GameObject DashPrefab()
        {
            GameObject prefab = Make(DashStrikeAction.kDashPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<CharacterFacing>();
            var animation = prefab.AddComponent<CompAnimationController>();
            AddClip(animation, DashStrikeAction.kDashClip, 12); // 0.6 s, 0.4 s at 1.5 times the speed
            AddClip(animation, DashStrikeAction.kHitClip, 4);
            pool.Preload(prefab, 1);
            return prefab;
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TestDashStrikeTimesItsWindowToTheDashFlight(bool tapping)
        {
            bool tapped = tapping;
            var enemy = Enemy<BattleCharacter>("Dasher");
            AddClip(enemy.animation, DashStrikeAction.kWindUpClip, 30);
            DashPrefab();
            var dash = Make("Dash").AddComponent<DashStrikeAction>();
            dash.dashFrame = 10;
            dash.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            CompAnimationController dashObject = dash.GetDashObject();
            float launched = -1f, start = Time.time;
            Vector3 launchedAt = Vector3.zero;
            int hp = hero.stats.values.currentHP;
            float opened = -1f, closed = -1f, blow = -1f;
            Play(dash);
            for (int i = 0; i < 100; ++i)
            {
                if (tapped && dash.IsWindowOpen())
                {
                    Tap();
                    tapped = false;
                }
                else
                    Step(1);
                float now = Time.time - start;
                if (launched < 0f && dashObject.gameObject.activeSelf)
                {
                    launched = now;
                    launchedAt = dashObject.transform.position;
                }
                if (opened < 0f && dash.IsWindowOpen())
                    opened = now;
                if (opened >= 0f && closed < 0f && !dash.IsWindowOpen())
                    closed = now;
                if (blow < 0f && hero.stats.values.currentHP != hp)
                    blow = now;
            }
            Assert.AreEqual(enemy.GetStrikePosition() + new Vector3(20f, 0f, 0f), launchedAt,
                            "20 behind the strike position, along the user's facing");
            Assert.AreEqual(10 * kFrame + 0.4f - 0.449f, dash.GetCueTime(), 1e-4f);
            Assert.AreEqual(0.4f - 0.35f, opened - launched, kFrame + 1e-4f);
            if (!tapping)
                Assert.AreEqual(0.4f, closed - launched, kFrame + 1e-4f, "an untapped window closes on arrival");
            Assert.GreaterOrEqual(blow - launched, 0.4f - 1e-4f, "the blow lands as the dash clip ends");
            Assert.AreEqual(tapping, dash.WasHitBlocked());
            dash.Finish();
        }

        // The feint's window lands nothing: a tap there blocks nothing, a tap in the second blocks its blow.
        [TestCase(0, false)]
        [TestCase(1, true)]
        public void TestFeintOpensTwoWindowsAndOnlyTheSecondBlowLands(int tapWindow, bool blocked)
        {
            var toggler = Enemy<ToggleBC>("Toggler");
            AddClip(toggler.animation, FeintStrikeAction.kFeintClip, 20);
            AddClip(toggler.animation, StrikeAction.kAttackClip, 20);
            AddClip(toggler.animation, KindClips.kToggleLeave, 5);
            toggler.SetToggled(true);
            var feint = Make("Feint").AddComponent<FeintStrikeAction>();
            feint.feintFrame = 10;
            feint.hitFrame = 12;
            feint.feintWait = 0.3f;
            feint.Begin(toggler, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            int hp = hero.stats.values.currentHP;
            List<float[]> windows = Run(feint, 150, tapWindow);
            Assert.AreEqual(2, windows.Count);
            Assert.AreEqual(blocked, feint.WasHitBlocked());
            Assert.Less(hero.stats.values.currentHP, hp);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), toggler.transform.position, "back home");
            Assert.AreEqual(Direction.Left, toggler.facingSource.direction);
            Assert.IsFalse(toggler.IsToggled(), "the toggle's leave sequence ran");
        }

        [Test]
        public void TestFeintByAnotherKindLogsOneErrorAndFinishes()
        {
            var plain = Enemy<BattleCharacter>("Plain");
            var feint = BeginAction<FeintStrikeAction>(plain, hero);
            LogCapture.Start();
            Play(feint);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            feint.Finish();
            Assert.AreEqual(0, BattleAction.running.Count);
            Assert.AreEqual(1000, hero.stats.values.currentHP);
        }
    }
}
