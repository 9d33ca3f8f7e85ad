namespace Battle
{
    // Lowers the attack multiplier while it lasts; cancels and is cancelled by AttackUpEffect.
    // This is the "attack shift" (AttackShiftEffect) that specials and drains leave on their target:
    // one kind, so the opposed-kind rule and the icon hold for it too.
    public class AttackDownEffect : StatusEffect
    {

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kAttackDownIcon));
            EffectSupport.AddMultiplier(host, CharacterStatsType.Attack, EffectSupport.Settings().attackDownDelta);
            EffectSupport.PlaySound(EffectLook.kDebuffSound);
        }

        protected override void OnRemoved() { EffectSupport.AddMultiplier(host, CharacterStatsType.Attack, -EffectSupport.Settings().attackDownDelta); }
    }
}
