namespace Battle
{
    // Heals at each of the host's turn starts, at full HP and on an invulnerable host too. No icon.
    public class RegenerationEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName) { base.Apply(turns, iconName ?? ""); }

        protected override void OnTurn()
        {
            if (!host.stats)
                return;
            BattleSettings settings = EffectSupport.Settings();
            host.Heal(BattleSettings.PerTurnAmount(settings.regenAmount, settings.regenAmountIsPercent,
                                                   host.stats.GetMaxHP()));
            host.PlayIdle(false);
            EffectSupport.PlaySound(EffectLook.kRegenerationSound);
        }
    }
}
