namespace Battle
{
    // The host cannot block while it lasts: its blows land unblocked whatever the tap, and the moves that
    // test for it open no window at all. No icon.
    public class NoBlockEffect : StatusEffect
    {
        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, iconName ?? "");
            if (host)
                host.combatFlags.blockingDisabled = true;
        }

        protected override void OnRemoved()
        {
            if (host)
                host.combatFlags.blockingDisabled = false;
        }
    }
}
