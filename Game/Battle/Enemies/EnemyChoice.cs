using System.Collections.Generic;

namespace Battle
{
    // What an enemy's decision object chose for one move; action may be null.
    public class EnemyChoice
    {
        public IAction action;
        public List<BattleCharacter> targets = new List<BattleCharacter>();

        public EnemyChoice(IAction action, List<BattleCharacter> targets)
        {
            this.action = action;
            if (targets != null)
                this.targets = targets;
        }
    }
}
