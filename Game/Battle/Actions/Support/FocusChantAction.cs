namespace Battle
{
    // Gives each target CriticalUpEffect for `turns` turns.
    public class FocusChantAction : ChantAction
    {
        public FocusChantAction() { turns = 2; }

        public override void ApplyChant() { ForEachTarget(t => t.AddStatusEffect(typeof(CriticalUpEffect), turns, "")); }
    }
}
