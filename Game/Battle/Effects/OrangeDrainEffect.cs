namespace Battle
{
    // The drain an enemy leaves on a party member it hit with a draining leap; its turns count down as
    // every effect's do.
    public class OrangeDrainEffect : StatusEffect
    {
    }
}
