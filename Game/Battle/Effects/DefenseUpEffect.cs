namespace Battle
{
    // Raises the defense multiplier by its side's amount; cancels and is cancelled by DefenseDownEffect.
    public class DefenseUpEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }

        // Chosen again at removal, as DefenseDownEffect does.
        float SideDelta()
        {
            BattleSettings settings = EffectSupport.Settings();
            return host && host.IsEnemy() ? settings.enemyDefenseUpDelta : settings.defenseUpDelta;
        }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kDefenseUpIcon));
            EffectSupport.AddMultiplier(host, CharacterStatsType.Defense, SideDelta());
        }

        protected override void OnRemoved() { EffectSupport.AddMultiplier(host, CharacterStatsType.Defense, -SideDelta()); }
    }
}
