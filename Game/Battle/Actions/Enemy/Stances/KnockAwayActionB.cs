namespace Battle
{
    // The knock-away on a prefab of its own, with that prefab's settings and clips.
    public class KnockAwayActionB : KnockAwayAction
    {
    }
}
