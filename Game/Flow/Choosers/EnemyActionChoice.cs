using System.Collections.Generic;
using Battle;

namespace Flow
{
    // What an enemy's chooser picked for one action of its turn: the action (none: the enemy does nothing
    // for that action) and its targets (never null).
    public class EnemyActionChoice
    {
        static readonly List<BattleCharacter> s_NoTargets = new List<BattleCharacter>();

        IAction action;
        List<BattleCharacter> targets;

        public EnemyActionChoice(IAction action, List<BattleCharacter> targets) { Hold(action, targets); }

        // The chooser's reused choice, holding another pick.
        internal void Hold(IAction action, List<BattleCharacter> targets)
        {
            this.action = action;
            this.targets = targets;
            if (this.targets == null)
            {
                s_NoTargets.Clear();
                this.targets = s_NoTargets;
            }
        }

        public IAction GetAction() { return action; }
        public List<BattleCharacter> GetTargets() { return targets; }
    }
}
