namespace Battle
{
    // The charged shot of a prefab of its own: the same sequence.
    public class ChargedShotVariantAction : ChargedShotAction
    {
    }
}
