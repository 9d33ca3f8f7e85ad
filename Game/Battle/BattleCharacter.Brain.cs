namespace Battle
{
    // How an enemy decides its moves in the enemy turn.
    public partial class BattleCharacter
    {
        public IEnemyBrain brain; // set by enemy kinds and tests; none: the first learned move

        public virtual IEnemyBrain GetBrain() { return brain ?? (brain = new FirstMoveBrain(this)); }

        // Either flag keeps an enemy from acting in its turn (enemy kinds switch them).
        public bool CannotAct() { return combatFlags.modeA || combatFlags.modeB; }
    }
}
