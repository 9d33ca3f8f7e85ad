namespace Battle
{
    // The green drain a curse, or a rushing enemy's unblocked last blow, leaves on its target; its turns
    // count down as every effect's do.
    public class GreenDrainEffect : StatusEffect
    {
    }
}
