using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The moves that do not strike: stances, the grab, heals, drains, shields and the sent marker; what
    // each gives at which frame, and what it leaves alone.
    [TestFixture]
    public class SupportMoveTests : ActionFixture
    {
        BattleCharacter caster;

        [SetUp]
        public void MakeCaster()
        {
            caster = MakeFighter("Caster", true);
            AddClip(caster.animation, "Idle", 10);
        }

        static int Hp(BattleCharacter c) { return c.stats.values.currentHP; }

        [Test]
        public void TestTheEmptyActionEndsAtOnce()
        {
            var action = BeginAction<EmptyAction>(caster);
            System.Collections.IEnumerator run = action.Perform();
            Assert.IsFalse(run.MoveNext());
            action.Finish();
            Assert.IsEmpty(BattleAction.running);
        }

        [Test]
        public void TestTheGemStanceTakesItsFormAndPausesAfterTheClip()
        {
            FormBC gem = BuildCharacter<FormBC>("Gem", true, 50);
            AddClip(gem.animation, "Idle", 10);
            AddClip(gem.animation, GemStanceAction.kFormClip, 10);
            AddClip(gem.animation, GemStanceAction.kHoldClip, 10);
            var stance = BeginAction<GemStanceAction>(gem);
            bool done = false;
            controller.StartCoroutine(Then(stance.Perform(), () => done = true));
            Assert.IsTrue(gem.IsInForm());
            Step(11);
            Assert.IsTrue(gem.animation.IsPlayingClip(GemStanceAction.kHoldClip), "the hold clip follows");
            Assert.IsFalse(done, "a quarter second's pause");
            Step(6);
            Assert.IsTrue(done);
        }

        [Test]
        public void TestTheGemStanceOfAPlainFighterSaysSoAndEnds()
        {
            var stance = BeginAction<GemStanceAction>(caster);
            LogCapture.Start();
            Play(stance);
            Step(1);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("of the two-form kind", log);
        }

        static System.Collections.IEnumerator Then(System.Collections.IEnumerator run, Action done)
        {
            while (run.MoveNext())
                yield return run.Current;
            done();
        }

        [Test]
        public void TestTheGemGrabHoldsWithoutDamageAndWalksHome()
        {
            FormBC gem = BuildCharacter<FormBC>("Gem", true, 50);
            gem.movement = gem.gameObject.AddComponent<MovementControls>();
            gem.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(gem.animation, "Idle", 10);
            AddClip(gem.animation, GemGrabAction.kWindUpClip, 20);
            AddClip(gem.animation, GemGrabAction.kRushClip, 5);
            AddClip(gem.animation, GemGrabAction.kGrabClip, 10);
            gem.SetForm(true, true);
            BattleCharacter hero = MakeFighter("Hero", false);
            var grab = BeginAction<GemGrabAction>(gem, hero);
            bool done = false;
            controller.StartCoroutine(Then(grab.Perform(), () => done = true));
            Assert.IsFalse(gem.IsInForm());
            Step(17 + 20 + 12);
            Assert.AreEqual(2, hero.GetStatusEffects(typeof(StunEffect))[0].GetTurns());
            Assert.AreEqual(100, Hp(hero), "no damage");
            Step(200);
            Assert.IsTrue(done);
            Assert.AreEqual(200f, gem.transform.position.x, 0.5f, "back home");
        }

        [Test]
        public void TestTheAllyHealWithItsEffectHealsOnceAtTheEffectsFrame()
        {
            GameObject prefab = Make(HealAllyEffectAction.kEffectPrefab);
            prefab.SetActive(false);
            AddClip(prefab.AddComponent<CharacterAnimationController>(), "Sparkle", 12);
            pool.Preload(prefab, 1);
            AddClip(caster.animation, HealAllyEffectAction.kCastClip, 20);
            BattleCharacter ally = MakeFighter("Ally", true);
            ally.stats.values.currentHP = 50;
            int heals = 0;
            ally.Healed += amount => ++heals;
            var heal = BeginAction<HealAllyEffectAction>(caster, ally);
            Play(heal);
            Step(10 + 3);
            Assert.AreEqual(50, Hp(ally), "not before the effect's frame");
            Assert.AreEqual(ally.GetCenter(), heal.healEffect.transform.position);
            Step(10);
            Assert.AreEqual(60, Hp(ally));
            Assert.AreEqual(1, heals, "once, however long the effect runs past its frame");
            heal.Finish();
        }

        // The curse's drain lands at the cast frame with the effect on the target.
        [TestCase(typeof(DrainCurseAction), typeof(GreenDrainEffect), DrainCurseAction.kEffectLoopClip)]
        [TestCase(typeof(OrangeDrainCurseAction), typeof(OrangeDrainEffect), OrangeDrainCurseAction.kEffectCurseClip)]
        public void TestADrainCurseDrainsAtItsCastFrame(Type curseClass, Type drain, string effectClip)
        {
            GameObject prefab = Make(DrainCurseAction.kEffectPrefab);
            prefab.SetActive(false);
            AddClip(prefab.AddComponent<CharacterAnimationController>(), effectClip, 12);
            pool.Preload(prefab, 1);
            AddClip(caster.animation, DrainCurseAction.kCastClip, 20);
            BattleCharacter hero = MakeFighter("Hero", false);
            var curse = (DrainCurseAction)Make(curseClass.Name).AddComponent(curseClass);
            curse.Begin(caster, new List<BattleCharacter> {hero}, controller, null);
            Play(curse);
            Step(9);
            Assert.IsFalse(hero.HasStatusEffect(drain));
            Step(2);
            Assert.AreEqual(3, hero.GetStatusEffects(drain)[0].GetTurns());
            Assert.IsTrue(curse.effectObject.activeSelf);
            Assert.IsTrue(curse.effectAnimation.IsPlayingClip(effectClip));
            curse.Finish();
        }

        // An ally without a marker gets one as the move starts (a second is never added), and the
        // marker keeps the picture once it has arrived.
        [TestCase(true)]
        [TestCase(false)]
        public void TestTheSentMarkerFliesToTheAllyAndItsMarkerKeepsIt(bool allyHasMarker)
        {
            GameObject prefab = Make(AllyMarkAction.VisualPrefabFor(null));
            prefab.SetActive(false);
            CharacterAnimationController animation = prefab.AddComponent<CharacterAnimationController>();
            AddClip(animation, EffectMarker.kLoopClip, 10);
            AddClip(animation, AllyMarkAction.kTravelClip, 60);
            EffectMarkerVisual visual = prefab.AddComponent<EffectMarkerVisual>();
            visual.animation = animation;
            pool.Preload(prefab, 1);
            AddClip(caster.animation, AllyMarkAction.kSendClip, 20);
            BattleCharacter ally = MakeFighter("Ally", true);
            ally.transform.position = new Vector3(100f, 0f, 0f);
            if (allyHasMarker)
                ally.gameObject.AddComponent<EffectMarker>();
            var send = BeginAction<AllyMarkAction>(caster, ally);
            EffectMarkerVisual sent = send.visual;
            LogCapture.Start();
            Play(send);
            Step(62);
            string log = LogCapture.Stop();
            Assert.AreSame(ally, sent.GetOwner());
            Assert.AreEqual(100f + AllyMarkAction.kVisualOffset.x, sent.transform.position.x, 0.01f);
            Assert.AreEqual(0, ErrorLines(log), log);
            EffectMarker[] markers = ally.GetComponents<EffectMarker>();
            Assert.AreEqual(1, markers.Length, "one marker on the ally");
            Assert.AreSame(sent, markers[0].visual);
            Assert.IsTrue(sent.animation.IsPlayingClip(EffectMarker.kLoopClip));
            send.Finish();
            Step(1);
            Assert.IsTrue(sent.gameObject.activeSelf, "kept by the marker, not back in the pool");
        }

        [TestCase(typeof(MassHealAction))]
        [TestCase(typeof(MassDefenceAction))]
        public void TestAMassCastReachesEveryTargetAtItsCastFrame(Type castClass)
        {
            AddClip(caster.animation, MassHealAction.kCastClip, 30);
            BattleCharacter a = MakeFighter("A", true, 100), b = MakeFighter("B", true, 40);
            a.stats.values.currentHP = 10;
            b.stats.values.currentHP = 1;
            var cast = (BattleAction)Make(castClass.Name).AddComponent(castClass);
            cast.Begin(caster, new List<BattleCharacter> {a, b}, controller, null);
            Play(cast);
            Step(27);
            Assert.AreEqual(10, Hp(a));
            Assert.IsFalse(a.HasStatusEffect(typeof(DefenseDownEffect)));
            Step(2);
            bool heals = castClass == typeof(MassHealAction);
            Assert.AreEqual(heals ? 100 : 10, Hp(a), "-1 heals to full");
            Assert.AreEqual(heals ? 40 : 1, Hp(b));
            foreach (BattleCharacter target in new[] {a, b})
                Assert.AreEqual(!heals, target.HasStatusEffect(typeof(DefenseDownEffect)), target.name);
        }

        [TestCase(0f, 0f, true)]
        [TestCase(1f, 1f, true)]
        [TestCase(0.5f, 0.5f, true)]
        [TestCase(0.51f, 0.5f, false)]
        public void TestTheDrainRollTakesAtOrBelowItsChance(float roll, float chance, bool takes)
        {
            Assert.AreEqual(takes, DrainInflictAction.Rolls(roll, chance));
        }

        [Test]
        public void TestTheDrainInflictionAtFullChanceAlwaysDrains()
        {
            AddClip(caster.animation, DrainInflictAction.kCastClip, 30);
            for (int seed = 1; seed <= 5; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                BattleCharacter hero = MakeFighter("Hero" + seed, false);
                var drain = BeginAction<DrainInflictAction>(caster, hero);
                Play(drain);
                Step(31);
                Assert.IsTrue(hero.HasStatusEffect(typeof(OrangeDrainEffect)), "seed " + seed);
                drain.Finish();
            }
        }

        [Test]
        public void TestTheColourShiftersHealWaitsForItsFrame()
        {
            ChromaBC chroma = BuildCharacter<ChromaBC>("Chroma", true, 50);
            AddClip(chroma.animation, "Idle", 10);
            AddClip(chroma.animation, HealAllyAction.kHealClip, 30);
            BattleCharacter ally = MakeFighter("Ally", true);
            ally.stats.values.currentHP = 5;
            var heal = BeginAction<HealAllyAction>(chroma, ally);
            Play(heal);
            Step(22);
            Assert.AreEqual(5, Hp(ally));
            Step(2);
            Assert.AreEqual(100, Hp(ally));
            heal.Finish();
        }

        [Test]
        public void TestTheShieldWithItsDefaultTurnsOutlastsAnyNumberOfTurns()
        {
            AddClip(caster.animation, ShieldAction.kShieldClip, 25);
            BattleCharacter ally = MakeFighter("Ally", true);
            ally.tag = BattleCharacter.kEnemyTag;
            var shield = BeginAction<ShieldAction>(caster, ally);
            Play(shield);
            Step(18);
            Assert.IsFalse(ally.HasStatusEffect(typeof(ShieldEffect)));
            Step(2);
            Assert.IsTrue(ally.HasStatusEffect(typeof(ShieldEffect)));
            for (int turn = 0; turn < 10; ++turn)
                controller.RaiseEnemyTurnStarted();
            Assert.IsTrue(ally.HasStatusEffect(typeof(ShieldEffect)), "-1 turns do not run out");
        }

        static AudioClip Voice(string name) { return AudioClip.Create(name, 4410, 1, 44100, false, false); }

        [Test]
        public void TestTheRestoreNeverRepeatsAVoiceWhileTwoNamesAreLeft()
        {
            RestoreAction.ForgetLastVoice();
            var voices = new List<AudioClip> {Voice("A"), Voice("B")};
            string last = null;
            for (int seed = 1; seed <= 40; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                string picked = RestoreAction.PickVoice(voices).name;
                Assert.AreNotEqual(last, picked, "pick " + seed);
                last = picked;
            }
            Assert.IsNull(RestoreAction.PickVoice(new List<AudioClip>()));
        }

        [Test]
        public void TestTheRestoreHealsItsAmountAtItsFrameWithTheTargetsCheer()
        {
            AddClip(caster.animation, RestoreAction.kRestoreClip, 40);
            BattleCharacter ally = MakeFighter("Ally", true);
            AddClip(ally.animation, RestoreAction.kReactionClip, 5);
            ally.sounds.cheerSounds.Add(Voice("Cheer"));
            ally.stats.values.currentHP = 50;
            var restore = BeginAction<RestoreAction>(caster, ally);
            Play(restore);
            Step(29);
            Assert.AreEqual(50, Hp(ally));
            Step(2);
            Assert.AreEqual(60, Hp(ally));
            Assert.IsTrue(ally.animation.IsPlayingClip(RestoreAction.kReactionClip));
            Step(12);
            Assert.AreEqual(60, Hp(ally), "once");
            restore.Finish();
        }
    }
}
