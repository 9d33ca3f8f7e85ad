namespace Battle
{
    // The outcome of one hit; blocks and shields change it in place before it reaches the defender.
    public class DamageResult
    {
        public int amount;
        public bool critical;

        public DamageResult(int amount, bool critical)
        {
            this.amount = amount;
            this.critical = critical;
        }
    }
}
