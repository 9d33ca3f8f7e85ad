using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // State 9: the reward is split, then the battle is cleaned up. RewardFactor of the reward is shared
    // evenly (rounded down); the rest goes by the members' action counts (rounded down).
    public class VictoryState : BattlePhase
    {
        readonly Dictionary<Character, int> shares = new Dictionary<Character, int>();

        public override BattleState GetState() { return BattleState.Victory; }

        // Each member's share of the last victory's reward.
        public Dictionary<Character, int> Shares { get { return shares; } }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            SplitReward(controller.BattleReward, controller.RewardFactor, controller.ActionCounts, shares);
            Run(controller.CleanUpBattle());
        }

        public static void SplitReward(int reward, float evenFactor, Dictionary<Character, int> actionCounts,
                                       Dictionary<Character, int> shares)
        {
            shares.Clear();
            int members = actionCounts.Count;
            if (members == 0)
                return;
            int evenPart = Mathf.FloorToInt(reward * evenFactor);
            int each = evenPart / members;
            int rest = reward - evenPart;
            int actions = 0;
            foreach (int count in actionCounts.Values)
                actions += count;
            foreach (KeyValuePair<Character, int> entry in actionCounts)
            {
                int byActions = actions > 0 ? rest * entry.Value / actions : 0;
                shares[entry.Key] = each + byActions;
            }
        }
    }
}
