namespace Battle
{
    // The drain a rushing enemy's combo leaves on a party member whose last blow it did not block; its
    // turns count down as every effect's do.
    public class GreenDrainEffect : StatusEffect
    {
    }
}
