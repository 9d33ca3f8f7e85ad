using Flow;

namespace Battle
{
    // How an enemy decides its moves in the enemy turn.
    public partial class BattleCharacter
    {
        EnemyActionChooser chooser;

        // The chooser on the character's object, cached; an enemy without one of its own gets the base
        // chooser, which picks random actions.
        public virtual EnemyActionChooser GetBrain()
        {
            if (chooser)
                return chooser;
            chooser = GetComponent<EnemyActionChooser>();
            if (!chooser)
                chooser = gameObject.AddComponent<EnemyActionChooser>();
            return chooser;
        }

        // A stunned character (impaired) or one off the field (frozen, knocked out) lets its turn pass.
        public bool CannotAct() { return combatFlags.impaired || !combatFlags.active; }
    }
}
