namespace Battle
{
    // Lowers the critical multiplier while it lasts; cancels and is cancelled by CriticalUpEffect.
    public class CriticalDownEffect : StatusEffect
    {

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kCriticalDownIcon));
            EffectSupport.AddMultiplier(host, CharacterStatsType.Critical, EffectSupport.Settings().critDownDelta);
            EffectSupport.PlaySound(EffectLook.kDebuffSound);
        }

        protected override void OnRemoved() { EffectSupport.AddMultiplier(host, CharacterStatsType.Critical, -EffectSupport.Settings().critDownDelta); }
    }
}
