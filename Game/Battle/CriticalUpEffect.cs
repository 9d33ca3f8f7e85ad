namespace Battle
{
    // A stat kind of status effect; CriticalUpEffect and its opposite cancel each other on a host.
    public class CriticalUpEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }
    }
}
