using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The decision of an enemy kind without one of its own: its first learned move on a random living
    // party character (the game's seeded random).
    public class FirstMoveBrain : IEnemyBrain
    {
        readonly BattleCharacter enemy;

        public FirstMoveBrain(BattleCharacter enemy) { this.enemy = enemy; }

        public EnemyChoice Choose(List<BattleCharacter> party, BattleController controller, int move)
        {
            var living = new List<BattleCharacter>();
            if (party != null)
                foreach (BattleCharacter member in party)
                    if (member && member.stats && member.stats.values.currentHP != 0)
                        living.Add(member);
            IAction action = enemy && enemy.abilities.Count > 0 ? enemy.abilities[0] : null;
            if (action == null || living.Count == 0)
                return new EnemyChoice(null, null);
            return new EnemyChoice(action, new List<BattleCharacter> {living[Random.Range(0, living.Count)]});
        }
    }
}
