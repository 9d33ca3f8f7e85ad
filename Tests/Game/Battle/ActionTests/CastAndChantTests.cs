using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The support chants and the single casts: what each gives, takes away or heals, and at which frame.
    [TestFixture]
    public class CastAndChantTests : ActionFixture
    {
        BattleCharacter caster;

        // Notes how often the loop clip had started when the chant acted.
        class CountingChant : ChantAction
        {
            public int loopStarts;
            public int loopsAtApply = -1;

            public override void ApplyChant() { loopsAtApply = loopStarts; }
        }

        [SetUp]
        public void MakeCaster()
        {
            caster = MakeFighter("Caster", false);
            AddClip(caster.animation, "Idle", 10);
        }

        static int Hp(BattleCharacter c) { return c.stats.values.currentHP; }

        [Test]
        public void TestTheVigourChantHealsEveryTargetToFullThenRaisesItsAttack()
        {
            BattleCharacter a = MakeFighter("A", false, 100);
            BattleCharacter b = MakeFighter("B", false, 50);
            a.stats.values.currentHP = 40;
            b.stats.values.currentHP = 1;
            var chant = BeginAction<VigourChantAction>(caster, a, b);
            chant.ApplyChant();
            Assert.AreEqual(100, Hp(a));
            Assert.AreEqual(50, Hp(b));
            Assert.IsTrue(a.HasStatusEffect(typeof(AttackUpEffect)));
            Assert.IsTrue(b.HasStatusEffect(typeof(AttackUpEffect)));
        }

        [TestCase(typeof(GuardChantAction), typeof(DefenseUpEffect))]
        [TestCase(typeof(FocusChantAction), typeof(CriticalUpEffect))]
        [TestCase(typeof(PowerChantAction), typeof(AttackUpEffect))]
        public void TestEachChantGivesItsEffectToEveryTarget(Type chantClass, Type effect)
        {
            BattleCharacter a = MakeFighter("A", false);
            BattleCharacter b = MakeFighter("B", false);
            var chant = (ChantAction)Make(chantClass.Name).AddComponent(chantClass);
            chant.Begin(caster, new List<BattleCharacter> {a, b}, controller, null);
            Assert.AreEqual(2, chant.turns);
            chant.ApplyChant();
            foreach (BattleCharacter target in new[] {a, b})
            {
                List<StatusEffect> given = target.GetStatusEffects(effect);
                Assert.AreEqual(1, given.Count, target.name);
            }
        }

        [Test]
        public void TestTheCleansingChantEndsOnlyHarmfulEffects()
        {
            BattleCharacter a = MakeFighter("A", false);
            a.AddStatusEffect(typeof(PoisonEffect), 3, "");
            a.AddStatusEffect(typeof(AttackUpEffect), 3, "");
            var chant = BeginAction<CleansingChantAction>(caster, a);
            chant.ApplyChant();
            Assert.IsFalse(a.HasStatusEffect(typeof(PoisonEffect)));
            Assert.IsTrue(a.HasStatusEffect(typeof(AttackUpEffect)));
        }

        [Test]
        public void TestTheLoopClipPlaysRepeatsTimesBeforeTheChantActs()
        {
            foreach (string clip in new[] {ChantAction.kStartClip, ChantAction.kChantClip, ChantAction.kSecondClip,
                                           ChantAction.kLoopClip, ChantAction.kCloseClip})
                AddClip(caster.animation, clip, 3);
            BattleCharacter ally = MakeFighter("Ally", false);
            var chant = BeginAction<CountingChant>(caster, ally);
            chant.repeats = 3;
            caster.animation.ClipStarted += c =>
            {
                if (c.CurrentClip != null && c.CurrentClip.name == ChantAction.kLoopClip)
                    ++chant.loopStarts;
            };
            bool ended = false;
            controller.StartCoroutine(Then(chant.Perform(), () => ended = true));
            Step(60);
            Assert.IsTrue(ended);
            Assert.AreEqual(3, chant.loopsAtApply);
            Assert.AreEqual(3, chant.GetLoopsPlayed());
            Assert.IsTrue(caster.animation.GetRepeat());
            chant.Finish();
        }

        static System.Collections.IEnumerator Then(System.Collections.IEnumerator run, Action done)
        {
            while (run.MoveNext())
                yield return run.Current;
            done();
        }

        // A cast clip of 30 frames; the status lands at the cast frame (28), not before.
        [TestCase(typeof(DefenseBreakCastAction), typeof(DefenseDownEffect))]
        [TestCase(typeof(BurnCastAction), typeof(BurnEffect))]
        public void TestACastGivesItsEffectAtItsCastFrame(Type castClass, Type effect)
        {
            AddClip(caster.animation, DefenseBreakCastAction.kCastClip, 30);
            BattleCharacter enemy = MakeFighter("Enemy", true);
            var cast = (BattleAction)Make(castClass.Name).AddComponent(castClass);
            cast.Begin(caster, new List<BattleCharacter> {enemy}, controller, null);
            Play(cast);
            Step(27);
            Assert.IsFalse(enemy.HasStatusEffect(effect));
            Step(2);
            Assert.AreEqual(3, enemy.GetStatusEffects(effect)[0].GetTurns());
        }

        // The status casts: at frame 10 of their clip (the cast clip, or the standard attack clip for the
        // burning one) the pooled effect plays on the target, just in front of it, and the status lands for
        // 3 turns; the move ends with the user's clip.
        [TestCase(typeof(StatusCastAction), StatusCastAction.kCastClip, typeof(PoisonEffect))]
        [TestCase(typeof(BurnCastActionB), BurnCastActionB.kAttackClip, typeof(BurnEffect))]
        public void TestAStatusCastPlaysItsEffectOnTheTargetAndGivesTheStatusAtFrame10(Type castClass, string clipName,
                                                                                       Type effect)
        {
            GameObject prefab = Make(StatusCastAction.kEffectPrefab);
            prefab.SetActive(false);
            AddClip(prefab.AddComponent<TimelineAnimation.CharacterAnimationController>(), "Cloud", 10);
            pool.Preload(prefab, 1);
            AddClip(caster.animation, clipName, 20);
            BattleCharacter enemy = MakeFighter("Enemy", true);
            enemy.animation.SetSortingOrder(4);
            enemy.transform.position = new Vector3(-90f, 30f, 0f);
            var cast = (StatusCastAction)Make(castClass.Name).AddComponent(castClass);
            cast.Begin(caster, new List<BattleCharacter> {enemy}, controller, null);
            bool ended = false;
            controller.StartCoroutine(Then(cast.Perform(), () => ended = true));
            Step(9);
            Assert.IsFalse(enemy.HasStatusEffect(effect));
            Assert.IsFalse(cast.effect.activeSelf);
            Step(2);
            Assert.AreEqual(3, enemy.GetStatusEffects(effect)[0].GetTurns());
            Assert.IsTrue(cast.effect.activeSelf);
            Assert.AreEqual(enemy.GetCenter().x, cast.effect.transform.position.x, 0.01f);
            Assert.AreEqual(5, cast.effectAnimation.GetSortingOrder());
            Assert.IsFalse(ended, "the user's clip plays on");
            Step(10);
            Assert.IsTrue(ended);
            cast.Finish();
        }

        // The plain healing cast heals by its amount at frame 28 of the cast clip.
        [Test]
        public void TestTheHealingCastHealsByItsAmountAtFrame28()
        {
            AddClip(caster.animation, DefenseBreakCastAction.kCastClip, 30);
            BattleCharacter ally = MakeFighter("Ally", false);
            ally.stats.values.currentHP = 50;
            var cast = BeginAction<HealingCastAction>(caster, ally);
            cast.healAmount = 15;
            Play(cast);
            Step(27);
            Assert.AreEqual(50, Hp(ally));
            Step(2);
            Assert.AreEqual(65, Hp(ally));
            cast.Finish();
        }

        [TestCase(1f, true)]
        [TestCase(0f, false)]
        public void TestTheBurnCastBurnsByItsChanceOverSeededRuns(float chance, bool burns)
        {
            AddClip(caster.animation, DefenseBreakCastAction.kCastClip, 30);
            for (int seed = 1; seed <= 5; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                BattleCharacter enemy = MakeFighter("Enemy" + seed, true);
                var cast = BeginAction<BurnCastAction>(caster, enemy);
                cast.chance = chance;
                Play(cast);
                Step(31);
                Assert.AreEqual(burns, enemy.HasStatusEffect(typeof(BurnEffect)), "seed " + seed);
                cast.Finish();
            }
        }

        [TestCase(1f, 1f, true)]   // the engine's random value may reach 1 itself
        [TestCase(1f, 0f, true)]
        [TestCase(0f, 0f, false)]
        [TestCase(0.5f, 0.49f, true)]
        [TestCase(0.5f, 0.5f, false)]
        public void TestBurnChanceAgainstARoll(float chance, float roll, bool burns)
        {
            Assert.AreEqual(burns, BurnCastAction.Burns(chance, roll));
        }

        [Test]
        public void TestTheCounterShieldCastShieldsAtItsFrameAndSaysNothingWithoutNames()
        {
            AddClip(caster.animation, CounterShieldCastAction.kCastClip, 25);
            BattleCharacter ally = MakeFighter("Ally", false);
            var cast = BeginAction<CounterShieldCastAction>(caster, ally);
            Play(cast);
            Step(18);
            Assert.IsFalse(ally.HasStatusEffect(typeof(CounterShieldEffect)));
            Step(2);
            Assert.IsTrue(ally.HasStatusEffect(typeof(CounterShieldEffect)));
            Assert.IsFalse(SoundManager.GetInstance().HasKey(CounterShieldCastAction.kVoicePrefix));
        }

        [Test]
        public void TestTheChromaHealNeedsAColourShifter()
        {
            BattleCharacter ally = MakeFighter("Ally", false);
            var cast = BeginAction<ChromaHealAction>(caster, ally);
            LogCapture.Start();
            Play(cast);
            Step(1);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("shifts colour", log);
        }
        // The colour shifter's heal: its pooled effect plays at the user while the user casts, and at frame 23
        // of the cast clip the first target, and no one else, gains the prefab's healAmount (14 here).
        [Test]
        public void TestTheChromaHealHealsItsFirstTargetAtFrameTwentyThree()
        {
            GameObject prefab = Make(ChromaHealAction.kEffectPrefab);
            prefab.SetActive(false);
            AddClip(prefab.AddComponent<TimelineAnimation.CharacterAnimationController>(), "Glow", 40);
            pool.Preload(prefab, 1);
            var shifter = BuildCharacter<ChromaBC>("Shifter", true, 100);
            shifter.stats.values.currentHP = 30;
            shifter.transform.position = new Vector3(200f, 10f, 0f);
            AddClip(shifter.animation, "Idle", 10);
            TimelineAnimation.CharacterAnimation clip = AddClip(shifter.animation, ChromaHealAction.kCastClip, 40);
            BattleCharacter first = MakeFighter("First", true), second = MakeFighter("Second", true);
            first.stats.values.currentHP = second.stats.values.currentHP = 50;
            var heal = Make("ChromaHeal").AddComponent<ChromaHealAction>();
            heal.healAmount = 14;
            heal.Begin(shifter, new List<BattleCharacter> {first, second}, controller, null);
            Assert.IsNotNull(heal.effect, "the effect comes from the pool");
            Assert.AreEqual(200f, heal.effect.transform.position.x, 0.01f);
            Play(heal);
            Step(1);
            Assert.IsTrue(heal.effect.gameObject.activeSelf, "the effect plays while the user casts");
            int healedAt = -1;
            for (int frame = 0; frame < 40 && healedAt < 0; ++frame)
            {
                Assert.AreEqual(50, Hp(first), "healed before frame 23, at frame " + clip.currentFrame);
                Step(1);
                if (Hp(first) != 50)
                    healedAt = clip.currentFrame;
            }
            Assert.AreEqual(23, healedAt, "the frame of the cast clip at which the heal came");
            Assert.AreEqual(64, Hp(first));
            Assert.AreEqual(50, Hp(second), "only the first target is healed");
            Assert.AreEqual(30, Hp(shifter), "the user is not healed");
            heal.Finish();
        }

        // The heal waits for the cast frame (10) of the user's clip, then for frame 5 of the heal effect,
        // which plays on the target just in front of it.
        [TestCase(typeof(HealCastAction))]
        [TestCase(typeof(HealCastActionB))]
        public void TestTheHealCastHealsAtTheEffectsFrameOnTheTarget(Type castClass)
        {
            GameObject prefab = Make(HealCastAction.kEffectPrefab);
            prefab.SetActive(false);
            var effectAnimation = prefab.AddComponent<TimelineAnimation.CharacterAnimationController>();
            AddClip(effectAnimation, "Glow", 10);
            pool.Preload(prefab, 1);
            AddClip(caster.animation, HealCastAction.kCastClip, 20);
            BattleCharacter ally = MakeFighter("Ally", false);
            ally.stats.values.currentHP = 50;
            ally.animation.SetSortingOrder(7);
            ally.transform.position = new Vector3(120f, 40f, 0f);
            var cast = (HealCastAction)Make(castClass.Name).AddComponent(castClass);
            cast.Begin(caster, new List<BattleCharacter> {ally}, controller, null);
            Assert.IsFalse(cast.healEffect.gameObject.activeSelf);
            Play(cast);
            Step(10);
            Assert.AreEqual(50, Hp(ally));
            Assert.IsTrue(cast.healEffect.gameObject.activeSelf);
            Assert.AreEqual(ally.GetCenter().x, cast.healEffect.position.x, 0.01f);
            Assert.AreEqual(8, cast.effectAnimation.GetSortingOrder());
            Step(2);
            Assert.AreEqual(50, Hp(ally), "before the effect's frame");
            Step(5);
            Assert.AreEqual(60, Hp(ally));
            cast.Finish();
        }

        // The pooled heal effect has one clip, its default, which its controller starts over as it ends
        // (or which loops by itself): the heal still ends after the effect's one play, and the pooled
        // effect gets its repeat back.
        [TestCase(false)]
        [TestCase(true)]
        public void TestTheHealEndsAfterOnePlayOfAnEffectThatStartsOver(bool clipLoops)
        {
            GameObject prefab = Make(HealCastAction.kEffectPrefab);
            prefab.SetActive(false);
            var effectAnimation = prefab.AddComponent<TimelineAnimation.CharacterAnimationController>();
            AddClip(effectAnimation, "Glow", 10).loop = clipLoops;
            pool.Preload(prefab, 1);
            AddClip(caster.animation, HealCastAction.kCastClip, 20);
            BattleCharacter ally = MakeFighter("Ally", false);
            ally.stats.values.currentHP = 50;
            var cast = BeginAction<HealCastAction>(caster, ally);
            Assert.IsTrue(cast.effectAnimation.GetRepeat());
            bool ended = false;
            controller.StartCoroutine(Then(cast.Perform(), () => ended = true));
            Step(40);
            Assert.IsTrue(ended, "the heal waits on its effect for ever");
            Assert.AreEqual(60, Hp(ally), "healed once");
            TimelineAnimation.CharacterAnimationController effect = cast.effectAnimation;
            cast.Finish();
            Assert.IsTrue(effect.GetRepeat(), "the pooled effect's repeat is given back");
        }
        // The wither at its cast frame: the target's attack falls by half for two round changes, with the
        // down arrow over it and its mark from the pool, and it loses 3 HP at each of the next three.
        [Test]
        public void TestTheWitherLowersTheAttackForTwoRoundsAndHarmsForThree()
        {
            var arrow = Make(StatModifier.kArrowPrefab);
            arrow.SetActive(false);
            arrow.AddComponent("MeshFilter");
            arrow.AddComponent("MeshRenderer");
            arrow.AddComponent<SpriteToolkit.sp2dSprite>();
            pool.Preload(arrow, 1);
            var badgePrefab = Make(WitherCastAction.kBadgePrefab);
            badgePrefab.SetActive(false);
            badgePrefab.AddComponent<TargetBadge>();
            pool.Preload(badgePrefab, 1);
            AddClip(caster.animation, DefenseBreakCastAction.kCastClip, 30);
            BattleCharacter member = MakeFighter("Member", false, 30);
            var cast = BeginAction<WitherCastAction>(caster, member);
            Play(cast);
            Step(19);
            Assert.IsNull(member.GetComponent<StatModifier>(), "nothing before the cast frame");
            Step(2);
            Assert.AreEqual(0.5f, member.stats.GetAttackMultiplier(), 1e-5f);
            Assert.IsTrue(member.GetComponent<StatModifier>().icons.ContainsKey(StatModifier.kAttack));
            TargetBadge badge = NorvoEngine.Object.FindObjectOfType<TargetBadge>();
            Assert.IsNotNull(badge, "the target is marked");
            Assert.AreSame(member, badge.GetTarget());
            int[] hpAfterRound = {27, 24, 21, 21};
            float[] attackAfterRound = {0.5f, 1f, 1f, 1f};
            for (int round = 0; round < hpAfterRound.Length; ++round)
            {
                controller.RaiseBattleBegun();
                Step(1);
                Assert.AreEqual(hpAfterRound[round], Hp(member), "round " + round);
                Assert.AreEqual(attackAfterRound[round], member.stats.GetAttackMultiplier(), 1e-5f, "round " + round);
            }
            Assert.IsNull(member.GetComponent<StatModifier>());
            Assert.IsNull(member.GetComponent<DamageOverTime>());
        }
    }
}
