using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The colour shifter's shots, charge and burst and the boss part's throw: each window closes as its
    // flight arrives, a tap in it blocks, and an effect follows only an unblocked blow.
    [TestFixture]
    public class ChromaAndLayeredShotTests : ActionFixture
    {
        BattleCharacter hero;
        ChromaBC chroma;

        [SetUp]
        public void MakeFighters()
        {
            hero = MakeFighter("Hero", false);
            chroma = BuildCharacter<ChromaBC>("Chroma", true, 100);
            chroma.stats.values.attack = 10;
            chroma.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(chroma.animation, "Idle", 10);
            AddClip(chroma.animation, ChromaShotAction.kCastClip, 70);
            AddClip(chroma.animation, ChromaChargeAction.kChargeClip, 88);
            AddClip(chroma.animation, StrikeAction.kAttackClip, 60);
            AddClip(chroma.animation, ChromaBurstAction.kCastStartClip, 6);
            AddClip(chroma.animation, ChromaBurstAction.kCastLoopClip, 6);
            AddClip(chroma.animation, ChromaBurstAction.kCastEndClip, 30);
            foreach (string name in new[] {ChromaShotAction.kProjectilePrefab, ChromaBurstAction.kProjectilePrefab,
                                           LayeredThrowAction.kProjectilePrefab, ChromaStrikeAction.kEffectPrefab})
            {
                GameObject prefab = Make(name);
                prefab.SetActive(false);
                CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
                clip.timelineAsset = Timeline(10, kFrame);
                clip.playOnStart = false;
                clip.loop = false;
                pool.Preload(prefab, 1);
            }
            PooledPrefab<CastFocus>(ChromaBurstAction.kFocusPrefab, 1);
        }

        // Answers the seconds from the start to the window's opening and closing and whether the hero
        // was hit; taps once in the window when told to.
        float[] Run(BattleAction action, bool tap, int frames)
        {
            float start = Time.time, opened = -1f, closed = -1f;
            int hp = hero.stats.values.currentHP;
            Play(action);
            for (int i = 0; i < frames; ++i)
            {
                if (tap && action.IsWindowOpen())
                {
                    Tap();
                    tap = false;
                }
                else
                    Step(1);
                if (opened < 0f && action.IsWindowOpen())
                    opened = Time.time - start;
                if (opened >= 0f && closed < 0f && !action.IsWindowOpen())
                    closed = Time.time - start;
            }
            return new[] {opened, closed, hero.stats.values.currentHP < hp ? 1f : 0f};
        }

        // The blow's time after the start, measured on the clips of the fixture.
        [TestCase(typeof(ChromaShotAction), typeof(StunEffect), (47 + 10) * kFrame, false)]
        [TestCase(typeof(ChromaShotAction), typeof(StunEffect), (47 + 10) * kFrame, true)]
        [TestCase(typeof(ChromaChargeAction), typeof(BurnEffect), 88 * kFrame, false)]
        [TestCase(typeof(ChromaChargeAction), typeof(BurnEffect), 88 * kFrame, true)]
        [TestCase(typeof(ChromaBurstAction), typeof(DefenseDownEffect), (6 + 6 + 14 + 10) * kFrame, false)]
        [TestCase(typeof(ChromaBurstAction), typeof(DefenseDownEffect), (6 + 6 + 14 + 10) * kFrame, true)]
        public void TestShotWindowClosesOnArrivalAndItsEffectFollowsAnUnblockedBlow(System.Type move, System.Type effect,
                                                                                   float blowTime, bool tapped)
        {
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(chroma, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            float[] at = Run(action, tapped, 200);
            Assert.AreEqual(blowTime - 0.449f, action.GetCueTime(), 1e-4f);
            Assert.AreEqual(blowTime - 0.35f, at[0], 2f * kFrame + 1e-4f, "the window opens 0.35 s before arrival");
            if (!tapped)
                Assert.AreEqual(blowTime, at[1], 2f * kFrame + 1e-4f, "and closes as the flight arrives");
            Assert.AreEqual(1f, at[2], "the blow landed");
            Assert.AreEqual(tapped, action.WasHitBlocked());
            Assert.AreEqual(!tapped, hero.HasStatusEffect(effect));
            Assert.AreEqual(new Vector3(200f, 0f, 0f), chroma.transform.position, "the user is back");
            Assert.AreEqual("Idle", chroma.animation.CurrentClip.name);
        }

        [Test]
        public void TestBurstMarksItsTargetOnlyWhileItCasts()
        {
            var burst = BeginAction<ChromaBurstAction>(chroma, hero);
            Step(10);
            CastFocus focus = burst.GetCastFocus();
            Play(burst);
            Step(3);
            Assert.IsFalse(focus.gameObject.activeSelf, "not before the middle clip");
            Step(6);
            Assert.AreSame(hero, focus.GetTarget());
            Assert.IsTrue(focus.gameObject.activeSelf);
            Step(60);
            Assert.IsFalse(focus.gameObject.activeSelf, "cleared when the cast ends");
        }

        [Test]
        public void TestChromaStrikeOpensNoWindowAndDealsItsBlowAtFrame48()
        {
            var strike = BeginAction<ChromaStrikeAction>(chroma, hero);
            Step(10);
            float[] at = Run(strike, false, 80);
            Assert.Less(at[0], 0f, "no window");
            Assert.AreEqual(1f, at[2]);
            Assert.IsFalse(strike.WasHitBlocked());
        }

        [Test]
        public void TestLayeredThrowFliesAtItsSpeed()
        {
            LayeredBC part = BuildCharacter<LayeredBC>("Arm", true, 30);
            part.stats.values.attack = 10;
            part.transform.position = new Vector3(100f, 0f, 0f);
            AddClip(part.animation, "Idle", 10);
            AddClip(part.animation, KindClips.kPartMoveB, 10);
            var toss = BeginAction<LayeredThrowAction>(part, hero);
            Step(10);
            float flight = Vector3.Distance(part.GetCenter(), hero.GetCenter()) / 100f;
            float[] at = Run(toss, false, 60);
            Assert.AreEqual(flight - 0.449f, toss.GetCueTime(), 1e-4f);
            Assert.AreEqual(flight - 0.35f, at[0], kFrame + 1e-4f);
            Assert.AreEqual(flight, at[1], kFrame + 1e-4f);
            Assert.AreEqual(1f, at[2]);
        }

        [TestCase(typeof(ChromaShotAction))]
        [TestCase(typeof(ChromaBurstAction))]
        [TestCase(typeof(ChromaChargeAction))]
        [TestCase(typeof(ChromaStrikeAction))]
        [TestCase(typeof(LayeredThrowAction))]
        public void TestMoveByAnotherKindLogsOneErrorAndFinishes(System.Type move)
        {
            BattleCharacter plain = MakeFighter("Plain", true);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(plain, new List<BattleCharacter> {hero}, controller, null);
            LogCapture.Start();
            Play(action);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            action.Finish();
            Assert.AreEqual(0, BattleAction.running.Count);
            Assert.AreEqual(100, hero.stats.values.currentHP);
        }
    }
}
