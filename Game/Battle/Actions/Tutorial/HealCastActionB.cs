namespace Battle
{
    // The heal cast on a prefab of its own, with that prefab's settings and clips.
    public class HealCastActionB : HealCastAction
    {
    }
}
