namespace Battle
{
    // The party's shared points, 0 to MaxPartyPoints, and the class-wide ability-cost modifier.
    public partial class BattleController
    {
        // The counter hears the added amount and counts it in up to its own maximum.
        public void AddPartyPoints(int amount)
        {
            partyPoints += amount;
            if (partyPoints > MaxPartyPoints)
                partyPoints = MaxPartyPoints;
            if (hud && hud.pointCounter)
                hud.pointCounter.AddPoints(amount);
            RaisePoints();
        }

        public void SpendPartyPoints(int amount)
        {
            partyPoints -= amount;
            if (partyPoints < 0)
                partyPoints = 0;
            if (hud && hud.pointCounter)
                hud.pointCounter.SetPoints(partyPoints);
            RaisePoints();
        }

        void RaisePoints()
        {
            System.Action<int> handlers = PartyPointsChanged;
            if (handlers != null)
                handlers(partyPoints);
        }

        public void SetAbilityCostModifier(int value)
        {
            if (value == abilityCostModifier)
                return;
            abilityCostModifier = value;
            Ability.costModifier = value;
        }
    }
}
