namespace Battle
{
    // A performance whose climax gives every target the targets' negative status effects end.
    public class CleansePerformance : PerformanceAction
    {
        public override void PerformEffect()
        {
            foreach (BattleCharacter target in Reacting())
            {
                target.RemoveStatusEffects(true);
            }
        }
    }
}
