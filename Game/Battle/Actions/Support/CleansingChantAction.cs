namespace Battle
{
    // Ends every harmful status effect on each target.
    public class CleansingChantAction : ChantAction
    {
        public CleansingChantAction() { turns = 2; }

        public override void ApplyChant() { ForEachTarget(t => t.RemoveStatusEffects(true)); }
    }
}
