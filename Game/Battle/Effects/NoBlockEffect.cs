namespace Battle
{
    // The host cannot block while it lasts (its blocking is disabled); it can again once the effect ends.
    public class NoBlockEffect : StatusEffect
    {
        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, iconName ?? "");
            if (host)
                host.combatFlags.impaired = true;
        }

        protected override void OnRemoved()
        {
            if (host)
                host.combatFlags.impaired = false;
        }
    }
}
