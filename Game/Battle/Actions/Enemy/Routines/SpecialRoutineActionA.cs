namespace Battle
{
    // An enemy turn that runs the enemy's own special routine and waits for it: the two-form enemy's
    // change of form (FormShiftAction), then its sound.
    public class SpecialRoutineActionA : FormShiftAction
    {
    }
}
