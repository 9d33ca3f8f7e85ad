namespace Battle
{
    // An enemy turn that runs the enemy's own special routine and waits for it: the two-form enemy's
    // second change of form (FormShiftActionB), the same steps as SpecialRoutineActionA.
    public class SpecialRoutineActionE : FormShiftActionB
    {
    }
}
