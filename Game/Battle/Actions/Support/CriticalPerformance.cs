namespace Battle
{
    // A performance whose climax gives every target a critical rise for effectTurns turns.
    public class CriticalPerformance : PerformanceAction
    {
        public override void PerformEffect()
        {
            foreach (BattleCharacter target in Reacting())
            {
                target.AddStatusEffect<CriticalUpEffect>(effectTurns, "");
            }
        }
    }
}
