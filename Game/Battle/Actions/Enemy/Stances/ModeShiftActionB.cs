namespace Battle
{
    // The mode shift on a prefab of its own, with that prefab's settings and clips.
    public class ModeShiftActionB : ModeShiftAction
    {
    }
}
