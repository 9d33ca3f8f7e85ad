namespace Battle
{
    // A stat kind of status effect; DefenseDownEffect and its opposite cancel each other on a host.
    public class DefenseDownEffect : StatusEffect
    {
    }
}
