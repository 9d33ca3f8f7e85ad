namespace Battle
{
    // Heals each target to its full HP, then raises its attack for `turns` turns.
    public class VigourChantAction : ChantAction
    {
        public VigourChantAction() { turns = 2; }

        public override void ApplyChant()
        {
            ForEachTarget(t =>
            {
                t.Heal(-1);
                t.AddStatusEffect(typeof(AttackUpEffect), turns, "");
            });
        }
    }
}
