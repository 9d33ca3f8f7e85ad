using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class GuardTests : KindFixture
    {
        const float kTolerance = 1e-5f;
        GuardBC guard;

        [SetUp]
        public void MakeGuard()
        {
            guard = MakeCharacter<GuardBC>("Guard", true);
            guard.ResetForBattle();
        }

        [Test]
        public void EveryBattleStartsGuarded()
        {
            Assert.IsTrue(guard.guardUp);
            Assert.AreEqual(1.5f, guard.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(KindClips.kGuardedHurt, guard.clipNames.impairedHurt);
        }

        [Test]
        public void AForcedLoweringWhenDownStillSubtractsAndRestartsTheCountdown()
        {
            guard.SetGuard(false, false);
            Assert.AreEqual(1.0f, guard.stats.GetDefenseMultiplier(), kTolerance);
            guard.SubscribeTurnTick();
            for (int i = 0; i < 3; ++i)
                controller.RaiseBattleBegun();
            Assert.AreEqual(-1, guard.GetReguardCountdown(), "it goes below 0 while down");
            guard.SetGuard(false, true);
            Assert.AreEqual(0.5f, guard.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(GuardBC.kReguardTurns, guard.GetReguardCountdown());
            guard.SubscribeTurnTick();
            controller.RaiseBattleBegun();
            Assert.AreEqual(GuardBC.kReguardTurns - 1, guard.GetReguardCountdown(), "subscribed once");
        }

        [Test]
        public void TheCountdownStandsWhileTheGuardIsUp()
        {
            guard.SubscribeTurnTick();
            controller.RaiseBattleBegun();
            Assert.AreEqual(0, guard.GetReguardCountdown());
        }

        [Test]
        public void ASecondHitReusesTheShownGuardHitEffect()
        {
            GameObject prefab = Make(KindClips.kGuardHitEffectPrefab);
            prefab.SetActive(false);
            CompositeAnimation effect = prefab.AddComponent<CompositeAnimation>();
            effect.timelineAsset = Timeline(10);
            effect.playOnStart = false;
            effect.loop = false;
            pool.Preload(prefab, 1);
            guard.PlayHurtReaction();
            CompositeAnimation first = guard.guardHitEffect;
            Assert.IsNotNull(first);
            Assert.IsTrue(guard.guardHitSequence != null);
            Step(3);
            guard.PlayHurtReaction();
            Assert.AreSame(first, guard.guardHitEffect, "not a second object from the pool");
            Assert.IsTrue(first.IsPlaying, "played again");
            Step(12);
            Assert.IsNull(guard.guardHitEffect, "back to the pool once it played out");
            Assert.IsFalse(first.gameObject.activeSelf);
        }

        [Test]
        public void AnAttackUpHitMayLowerTheGuard()
        {
            BattleCharacter hero = MakeCharacter<BattleCharacter>("Hero");
            hero.AddStatusEffect<AttackUpEffect>(3, "");
            ((AttackUpEffect)hero.GetStatusEffects(typeof(AttackUpEffect))[0]).guardBreakChance = 1f;
            guard.ReceiveAttack(new DamageResult(1, false), new System.Collections.Generic.List<BattleCharacter> {hero}, null, false);
            Assert.IsFalse(guard.guardUp);
        }
    }
}
