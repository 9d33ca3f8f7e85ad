namespace Battle
{
    // How an enemy decides its moves in the enemy turn.
    public partial class BattleCharacter
    {
        public IEnemyBrain brain; // set by enemy kinds and tests; none: the first learned move

        public virtual IEnemyBrain GetBrain() { return brain ?? (brain = new FirstMoveBrain(this)); }

        // A stunned character (impaired) or one off the field (frozen, knocked out) lets its turn pass.
        public bool CannotAct() { return combatFlags.impaired || !combatFlags.active; }
    }
}
