namespace Battle
{
    // One battle phase. The controller calls only Enter and Exit; a phase moves the battle on with
    // SetState or ContinueTo, also from inside its Enter.
    public interface IBattleState
    {
        void Enter(BattleController controller, object[] args);
        void Exit();
        BattleState State();
    }
}
