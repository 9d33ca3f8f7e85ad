namespace Battle
{
    // A stat kind of status effect; AttackUpEffect and its opposite cancel each other on a host.
    public class AttackUpEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }
    }
}
