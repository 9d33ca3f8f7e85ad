namespace Battle
{
    // The green drain a curse leaves on its target; its turns count down as every effect's do.
    public class GreenDrainEffect : StatusEffect
    {
    }
}
