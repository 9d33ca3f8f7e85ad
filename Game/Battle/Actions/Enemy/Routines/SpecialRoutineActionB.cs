namespace Battle
{
    // An enemy turn that runs the enemy's own special routine and waits for it: the boss part's sound,
    // then its charge (LayeredChargeAction).
    public class SpecialRoutineActionB : LayeredChargeAction
    {
    }
}
