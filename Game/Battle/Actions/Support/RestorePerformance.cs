namespace Battle
{
    // A performance whose climax gives every target a full heal and an attack rise for effectTurns turns.
    public class RestorePerformance : PerformanceAction
    {
        public override void PerformEffect()
        {
            foreach (BattleCharacter target in Reacting())
            {
                target.Heal(-1);
                target.AddStatusEffect<AttackUpEffect>(effectTurns, "");
            }
        }
    }
}
