namespace Battle
{
    // The per-turn hit of burn and poison: nothing on an invulnerable host, a defeat when it ends at 0 HP.
    public static class TurnDamage
    {
        public static void Deal(BattleCharacter host, int amount, bool isPercent)
        {
            if (!host || !host.stats)
                return;
            int damage = BattleSettings.PerTurnAmount(amount, isPercent, host.stats.GetMaxHP());
            if (host.combatFlags.invulnerable)
                damage = 0;
            host.TakeDamage(new DamageResult(damage, false), false);
            host.PlayIdle(false);
            if (host.stats.values.currentHP == 0)
                host.Defeat();
        }
    }
}
