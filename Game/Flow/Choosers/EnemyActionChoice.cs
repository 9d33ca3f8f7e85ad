using System.Collections.Generic;
using Battle;

namespace Flow
{
    // What an enemy's chooser picked for one action of its turn: the action (none: the enemy does nothing
    // for that action) and its targets (never null).
    public class EnemyActionChoice
    {
        readonly IAction action;
        readonly List<BattleCharacter> targets;

        public EnemyActionChoice(IAction action, List<BattleCharacter> targets)
        {
            this.action = action;
            this.targets = targets ?? new List<BattleCharacter>();
        }

        public IAction GetAction() { return action; }
        public List<BattleCharacter> GetTargets() { return targets; }
    }
}
