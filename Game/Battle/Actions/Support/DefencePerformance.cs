namespace Battle
{
    // A performance whose climax gives every target a defence rise for effectTurns turns.
    public class DefencePerformance : PerformanceAction
    {
        public override void PerformEffect()
        {
            foreach (BattleCharacter target in Reacting())
            {
                target.AddStatusEffect<DefenseUpEffect>(effectTurns, "");
            }
        }
    }
}
