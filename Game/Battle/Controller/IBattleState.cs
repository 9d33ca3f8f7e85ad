namespace Battle
{
    // One battle phase, a plain object the controller switches to and never ticks. Enter gets an argument
    // array that is never null; a phase moves the battle on with SetState or ContinueTo, also from inside
    // its Enter. GetState is the number the phase class is meant to be registered under.
    public interface IBattleState
    {
        void Enter(BattleController controller, object[] args);
        void Exit();
        BattleState GetState();
    }
}
