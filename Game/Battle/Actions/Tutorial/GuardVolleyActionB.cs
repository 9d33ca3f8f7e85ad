namespace Battle
{
    // The guard volley on a prefab of its own; the tutorial's variant of the move.
    public class GuardVolleyActionB : GuardVolleyAction
    {
    }
}
