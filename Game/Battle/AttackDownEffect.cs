namespace Battle
{
    // A stat kind of status effect; AttackDownEffect and its opposite cancel each other on a host.
    public class AttackDownEffect : StatusEffect
    {
    }
}
