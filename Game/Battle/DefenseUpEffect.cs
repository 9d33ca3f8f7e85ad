namespace Battle
{
    // A stat kind of status effect; DefenseUpEffect and its opposite cancel each other on a host.
    public class DefenseUpEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }
    }
}
