namespace Battle
{
    // Gives each target AttackUpEffect for `turns` turns.
    public class PowerChantAction : ChantAction
    {
        public PowerChantAction() { turns = 2; }

        public override void ApplyChant() { ForEachTarget(t => t.AddStatusEffect(typeof(AttackUpEffect), turns, "")); }
    }
}
