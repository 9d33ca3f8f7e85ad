namespace Battle
{
    // A performance whose climax gives every target an attack rise for effectTurns turns.
    public class AttackPerformance : PerformanceAction
    {
        public override void PerformEffect()
        {
            foreach (BattleCharacter target in Reacting())
            {
                target.AddStatusEffect<AttackUpEffect>(effectTurns, "");
            }
        }
    }
}
