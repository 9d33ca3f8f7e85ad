namespace Battle
{
    // The shaking strike on a prefab of its own, with that prefab's settings and clips.
    public class ShakeStrikeActionB : ShakeStrikeAction
    {
    }
}
