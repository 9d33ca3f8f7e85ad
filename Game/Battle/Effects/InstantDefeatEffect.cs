namespace Battle
{
    // Takes the host to 0 HP at once, unless it keeps its body; the battle flow defeats it. No icon.
    public class InstantDefeatEffect : StatusEffect
    {
        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, "");
            if (host && host.stats && !host.combatFlags.keepsBody)
                host.TakeDamage(new DamageResult(host.stats.values.currentHP, false), false);
        }
    }
}
