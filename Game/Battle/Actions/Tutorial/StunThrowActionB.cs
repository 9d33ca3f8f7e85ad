namespace Battle
{
    // The stunning throw on a prefab of its own, with that prefab's settings and clips.
    public class StunThrowActionB : StunThrowAction
    {
    }
}
