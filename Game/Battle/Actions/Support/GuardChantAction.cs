namespace Battle
{
    // Gives each target DefenseUpEffect for `turns` turns.
    public class GuardChantAction : ChantAction
    {
        public GuardChantAction() { turns = 2; }

        public override void ApplyChant() { ForEachTarget(t => t.AddStatusEffect(typeof(DefenseUpEffect), turns, "")); }
    }
}
