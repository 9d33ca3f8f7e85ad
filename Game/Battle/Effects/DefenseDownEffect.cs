namespace Battle
{
    // Lowers the defense multiplier by its side's amount; cancels and is cancelled by DefenseUpEffect.
    // This is the "defence shift" (DefenceShiftEffect) that meter shots, homing shots and mass casts
    // leave on their target: one kind, so the opposed-kind rule and the icon hold for it too.
    public class DefenseDownEffect : StatusEffect
    {
        // Chosen again at removal: a host whose tag changed in between gives back the other side's amount.
        float SideDelta()
        {
            BattleSettings settings = EffectSupport.Settings();
            return host && host.IsEnemy() ? settings.enemyDefenseDownDelta : settings.defenseDownDelta;
        }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kDefenseDownIcon));
            EffectSupport.AddMultiplier(host, CharacterStatsType.Defense, SideDelta());
            EffectSupport.PlaySound(EffectLook.kDebuffSound);
        }

        protected override void OnRemoved() { EffectSupport.AddMultiplier(host, CharacterStatsType.Defense, -SideDelta()); }
    }
}
