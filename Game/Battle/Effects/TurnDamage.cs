namespace Battle
{
    // The per-turn hit of burn, poison and the drains: nothing on an invulnerable host, a defeat when it ends at 0 HP.
    public static class TurnDamage
    {
        // The share of the host's maximum HP (percent, rounded up) a drain takes at each of its turns: the
        // game's data gives the drains no amount of their own, and a tenth keeps a three-turn drain below a
        // third of the bar.
        public const int kDrainPercent = 10;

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
