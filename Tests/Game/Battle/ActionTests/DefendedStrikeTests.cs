using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The enemies' run-up strikes, lunges and rush combos: cue and window timed to the blow, the block,
    // the effects of unblocked blows, and moves that lack what they need.
    [TestFixture]
    public class DefendedStrikeTests : ActionFixture
    {
        const float kThirtieth = 1f / 30f;
        BattleCharacter enemy, hero;

        [SetUp]
        public void MakeFighters()
        {
            enemy = MakeFighter("Enemy", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            hero = MakeFighter("Hero", false);
        }

        // Steps frames of seconds each until the target is hurt; answers the seconds from the first step
        // to the opening of the window, to the frame in which it closed and to the blow (-1: never).
        float[] RunStrike(BattleAction action, float seconds, int frames, bool tapInWindow)
        {
            float start = Time.time;
            float opened = -1f, closed = -1f, blow = -1f;
            int hp = hero.stats.values.currentHP;
            Play(action);
            for (int i = 0; i < frames; ++i)
            {
                if (tapInWindow && action.IsWindowOpen())
                {
                    Pointer.Tap(seconds);
                    tapInWindow = false;
                }
                else
                    Frames.Run(1, seconds);
                if (opened < 0f && action.IsWindowOpen())
                    opened = Time.time - start;
                if (opened >= 0f && closed < 0f && !action.IsWindowOpen())
                    closed = Time.time - start;
                if (blow < 0f && hero.stats.values.currentHP != hp)
                    blow = Time.time - start;
            }
            return new[] {opened, closed, blow};
        }

        [Test]
        public void TestCueAndWindowAreTimedToTheBlowAfterTheRun()
        {
            AddClip(enemy.animation, "Idle", 10, kThirtieth);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 30, kThirtieth);
            enemy.movement = enemy.gameObject.AddComponent<MovementControls>();
            float travel = enemy.movement.GetTravelTime(hero.GetStrikePosition());
            var strike = BeginAction<StrikeAction>(enemy, hero);
            strike.hitFrame = 20;
            Frames.Run(10, kThirtieth);
            float[] at = RunStrike(strike, kThirtieth, 120, false);
            Assert.AreEqual(travel + 0.667f - 0.449f, strike.GetCueTime(), 1e-3f, "the cue 0.449 s before the blow");
            // The run ends in the frame that reaches the strike position: the clip starts up to a frame late.
            Assert.AreEqual(travel + 0.317f, at[0], 2f * kThirtieth, "the window opens 0.35 s before the blow");
            Assert.AreEqual(at[2], at[1], 1e-4f, "the window closes in the frame of the blow");
            Assert.AreEqual(0.35f, at[2] - at[0], kThirtieth + 1e-4f);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back home");
            Assert.AreEqual("Idle", enemy.animation.CurrentClip.name);
            Assert.IsTrue(enemy.animation.GetRepeat());
        }

        [Test]
        public void TestOvershootingFrameShortensTheWindowToEndAtTheBlow()
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            var strike = BeginAction<StrikeAction>(enemy, hero);
            strike.hitFrame = 10; // the blow at 0.5 s of the clip, windowStart 0.15 s
            Step(10);
            Play(strike);
            for (int i = 0; i < 5 && !strike.IsWindowOpen(); ++i)
                Frames.Run(1, 0.1f);
            Assert.IsTrue(strike.IsWindowOpen());
            CompositeAnimation attack = enemy.animation.GetActiveAnimation();
            Assert.AreEqual(StrikeAction.kAttackClip, enemy.animation.CurrentClip.name);
            Assert.AreEqual(0.2f, attack.time, 1e-4f, "the first frame past windowStart, 0.05 s late");
            Assert.AreEqual(0.30f, strike.GetWindowRemaining(), 1e-3f);
        }

        [TestCase(true, true)]
        [TestCase(false, true)]
        [TestCase(false, false)]
        public void TestTapInTheWindowBlocksAndOnlyABlockerSeesTheStar(bool tapped, bool canBlock)
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            hero.combatFlags.canBlock = canBlock;
            var strike = BeginAction<StrikeAction>(enemy, hero);
            strike.hitFrame = 10;
            Step(10);
            bool starSeen = false;
            Play(strike);
            for (int i = 0; i < 60; ++i)
            {
                if (strike.IsWindowOpen())
                {
                    starSeen |= strike.GetTapStar().gameObject.activeSelf;
                    if (tapped)
                    {
                        Tap();
                        tapped = false;
                        continue;
                    }
                }
                Step(1);
            }
            Assert.AreEqual(canBlock, starSeen, "the star shows only on a target that can block");
            Assert.AreEqual(tapped == false && canBlock && strike.WasTapHit(), strike.WasHitBlocked());
            Assert.Less(hero.stats.values.currentHP, 100);
            if (!strike.WasTapHit())
                Assert.AreEqual(1, BattleAction.missedDefensiveWindowsInRow, "the window counts without a star");
        }

        [TestCase(true, false)]
        [TestCase(false, true)]
        public void TestPoisonFollowsOnlyAnUnblockedBlow(bool tapped, bool poisoned)
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            var strike = BeginAction<PoisonStrikeAction>(enemy, hero);
            strike.hitFrame = 10;
            strike.chance = 1f;
            Step(10);
            RunStrike(strike, kFrame, 60, tapped);
            Assert.AreEqual(tapped, strike.WasHitBlocked());
            Assert.AreEqual(poisoned, hero.HasStatusEffect(typeof(PoisonEffect)));
        }

        [TestCase(true, false)]
        [TestCase(false, true)]
        public void TestBurningLungeBurnsOnlyAfterAnUnblockedBlow(bool tapped, bool burnt)
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 70);
            var lunge = BeginAction<BurningLungeAction>(enemy, hero);
            lunge.chance = 1f;
            Step(10);
            float[] at = RunStrike(lunge, kFrame, 100, tapped);
            Assert.AreEqual(tapped, lunge.WasHitBlocked());
            Assert.AreEqual(burnt, hero.HasStatusEffect(typeof(BurnEffect)));
            Assert.AreEqual(32 * kFrame, at[2], kFrame + 1e-4f, "the lunge lands at frame 32");
        }

        // The offset's x is mirrored by the target's facing: a target facing right is struck from its left.
        [Test]
        public void TestShakeStrikeStrikesFromItsOffsetAndShakesAtTheBlow()
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 40);
            CameraShaker shaker = Make("Rig").AddComponent<CameraShaker>();
            shaker.gameObject.AddComponent<CameraRig>();
            var strike = BeginAction<ShakeStrikeAction>(enemy, hero);
            strike.strikeOffset = new Vector3(30f, 4f, 0f);
            Vector3 expected = hero.GetStrikePosition() + new Vector3(-30f, 4f, 0f);
            Step(10);
            Play(strike);
            Vector3 struckFrom = Vector3.zero;
            bool shookAtTheBlow = false;
            for (int i = 0; i < 60 && !shookAtTheBlow; ++i)
            {
                Step(1);
                if (hero.stats.values.currentHP < 100)
                {
                    struckFrom = enemy.transform.position;
                    shookAtTheBlow = shaker.IsShaking();
                }
            }
            Assert.AreEqual(expected, struckFrom);
            Assert.IsTrue(shookAtTheBlow);
        }

        // 30 frames a second: the leap of 9 frames (0.3 s) is shorter than a window, which opens as it starts.
        [Test]
        public void TestShortLeapOpensItsWindowWithTheLeap()
        {
            AddClip(enemy.animation, "Idle", 10, kThirtieth);
            AddClip(enemy.animation, LeapStrikeAction.kLeapClip, 74, kThirtieth);
            var leap = BeginAction<LeapStrikeAction>(enemy, hero);
            Frames.Run(10, kThirtieth);
            float[] at = RunStrike(leap, kThirtieth, 120, false);
            Assert.AreEqual(45f / 30f - 0.449f, leap.GetCueTime(), 1e-4f, "1.051 s");
            Assert.AreEqual(36f / 30f, at[0], kThirtieth + 1e-4f, "the window opens with the leap");
            Assert.AreEqual(at[2], at[1], 1e-4f, "and closes with the landing");
            Assert.AreEqual(0.3f, at[2] - at[0], kThirtieth + 1e-4f);
        }

        [TestCase(true, 1)]
        [TestCase(false, 2)]
        public void TestBlockedFirstBlowEndsTheRushCombo(bool blockFirst, int blows)
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            AddClip(enemy.animation, RushComboAction.kSecondAttackClip, 20);
            var rush = BeginAction<RushComboAction>(enemy, hero);
            Step(10);
            int windows = 0;
            bool wasOpen = false;
            Play(rush);
            for (int i = 0; i < 120; ++i)
            {
                if (rush.IsWindowOpen() && !wasOpen)
                    ++windows;
                wasOpen = rush.IsWindowOpen();
                if (blockFirst && rush.IsWindowOpen())
                {
                    Tap();
                    blockFirst = false;
                    continue;
                }
                Step(1);
            }
            Assert.AreEqual(blows, rush.GetBlows());
            Assert.AreEqual(blows, windows, "no second window after a block");
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position);
        }

        // A body keeps its clips on objects that have not woken before their first play. The first blow is
        // still timed from the clip's own frames (0.1 s each, the blow at frame 6): the window opens 0.35 s
        // before the blow and closes with it, where the default frame duration opened it at once.
        [TestCase(typeof(StrikeAction))]
        [TestCase(typeof(RushComboAction))]
        public void TestAClipNotYetPlayedTimesTheFirstWindow(System.Type move)
        {
            AddClip(enemy.animation, "Idle", 10);
            foreach (string clipName in new[] {StrikeAction.kAttackClip, RushComboAction.kSecondAttackClip})
            {
                GameObject holder = Make(clipName, enemy.animation.transform);
                holder.SetActive(false);
                CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
                clip.timelineAsset = Timeline(10, 0.1f);
                clip.playOnStart = false;
                clip.loop = false;
                enemy.animation.AddClip(clip);
                enemy.animation.RenameClip(clipName, clip);
            }
            enemy.animation.BuildClipTable();
            var strike = (StrikeAction)Make(move.Name).AddComponent(move);
            strike.hitFrame = 6;
            strike.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            float[] at = RunStrike(strike, kThirtieth, 60, false);
            Assert.IsFalse(strike.WasTappedTooSoon(), "no tap came, so none was too soon");
            Assert.AreEqual(at[2], at[1], 1e-4f, "the window closes in the frame of the blow");
            Assert.AreEqual(0.35f, at[2] - at[0], kThirtieth + 1e-4f);
        }

        // A move without its first target, or with a user of another kind, says so once and ends; the
        // battle can still finish it.
        [TestCase(typeof(StrikeAction), false)]
        [TestCase(typeof(RushComboAction), false)]
        [TestCase(typeof(FormLungeStrikeAction), true)]
        public void TestMoveWithoutWhatItNeedsLogsOnceAndEnds(System.Type move, bool withTarget)
        {
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 20);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(enemy, withTarget ? new List<BattleCharacter> {hero} : new List<BattleCharacter>(), controller,
                         null);
            LogCapture.Start();
            Play(action);
            Step(30);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            action.Finish();
            Assert.AreEqual(100, hero.stats.values.currentHP);
            Assert.IsFalse(BattleAction.running.Contains(action));
        }

        // Schedules a blow's cue as the moves do.
        class CueProbe : BattleAction
        {
            public void Cue(float strikeTime) { StartCue(strikeTime); }
        }

        // The audio manager refuses a clip whose start lies less than 0.1 s after the clip's last scheduled
        // start, so a second play of the cue clip tells where the cue was put: 0.449 s before the blow.
        [TestCase(-0.449f + 0.05f, false)]
        [TestCase(-0.449f + 0.15f, true)]
        public void TestTheCueIsSentToTheSoundManagerAheadOfTheBlow(float lead, bool admitted)
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            SoundManager sound = SoundManager.GetInstance();
            sound.AddClip(AudioClip.Create("Cue", 44100, 1, 44100, false, false), BattleAction.kDefaultCueSound);
            const float strikeTime = 1f;
            Make("Probe").AddComponent<CueProbe>().Cue(strikeTime);
            AudioSource second = sound.PlayClipByName(BattleAction.kDefaultCueSound, 1f, false, strikeTime + lead, 128,
                                                      SoundManager.EffectsGroup);
            Assert.AreEqual(admitted, second != null);
        }
    }
}
