namespace Battle
{
    // Raises the critical multiplier while it lasts; cancels and is cancelled by CriticalDownEffect.
    public class CriticalUpEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kCriticalUpIcon));
            EffectSupport.AddMultiplier(host, CharacterStatsType.Critical, EffectSupport.Settings().critUpDelta);
        }

        protected override void OnRemoved() { EffectSupport.AddMultiplier(host, CharacterStatsType.Critical, -EffectSupport.Settings().critUpDelta); }
    }
}
