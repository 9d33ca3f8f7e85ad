namespace Battle
{
    // One temporary change of a multiplier. Once applied, amount holds the part that really took effect
    // (the multipliers clamp), so undoing it takes back only that part.
    public class StatModifierInfo
    {
        public object source; // set by no battle operation
        public int statType; // a CharacterStatsType value; only attack (1) and defense (2) change anything
        public float amount;
        public int turnsLeft; // round changes until the change is undone

        public StatModifierInfo(int statType, float amount, int turnsLeft)
        {
            this.statType = statType;
            this.amount = amount;
            this.turnsLeft = turnsLeft;
        }
    }
}
