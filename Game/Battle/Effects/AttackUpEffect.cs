using NorvoEngine;

namespace Battle
{
    // Raises the attack multiplier while it lasts and may lower a raised guard that the host hits;
    // cancels and is cancelled by AttackDownEffect.
    public class AttackUpEffect : StatusEffect
    {
        public const float kDefaultGuardBreakChance = 0.25f;

        public float guardBreakChance = kDefaultGuardBreakChance; // 0..1 per hit on a raised guard

        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kAttackUpIcon));
            EffectSupport.AddMultiplier(host, CharacterStatsType.Attack, EffectSupport.Settings().attackUpDelta);
            if (host)
                host.TargetHit += LowerGuard;
        }

        protected override void OnRemoved()
        {
            EffectSupport.AddMultiplier(host, CharacterStatsType.Attack, -EffectSupport.Settings().attackUpDelta);
            host.TargetHit -= LowerGuard;
        }

        void LowerGuard(int amount, bool critical, BattleCharacter target)
        {
            GuardBC guard = target as GuardBC;
            if (guard && guard.guardUp && guardBreakChance >= NorvoEngine.Random.value)
                guard.StartGuardDown();
        }
    }
}
