namespace Battle
{
    // A stat kind of status effect; CriticalDownEffect and its opposite cancel each other on a host.
    public class CriticalDownEffect : StatusEffect
    {
    }
}
