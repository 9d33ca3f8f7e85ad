namespace Battle
{
    // An enemy that charges up between its shots: its charged flag chooses the form of its charged moves.
    // Every battle starts uncharged.
    public class ChargingEnemyBC : BattleCharacter
    {
        public bool charged;

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            charged = false;
        }

        public bool IsCharged() { return charged; }
        public void SetCharged(bool value) { charged = value; }
    }
}
