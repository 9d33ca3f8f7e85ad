namespace Battle
{
    // An enemy turn that runs the enemy's own special routine and waits for it: the toggling enemy's
    // delayed sound, then its first transition, the toggle on (ToggleShiftAction).
    public class SpecialRoutineActionC : ToggleShiftAction
    {
    }
}
