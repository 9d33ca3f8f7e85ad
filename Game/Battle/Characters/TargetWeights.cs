using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // An enemy's target-weight table: extra weight per party-side character in the enemy's choice of whom
    // to strike. An entry lasts until its character's effects are cleared (a defeat clears them), so a
    // fallen character draws no more blows.
    public class TargetWeights : MonoBehaviour
    {
        readonly Dictionary<BattleCharacter, int> weights = new Dictionary<BattleCharacter, int>();
        readonly Dictionary<BattleCharacter, Action> watchers = new Dictionary<BattleCharacter, Action>();

        public void Add(BattleCharacter character, int amount)
        {
            if (!character)
                return;
            int held;
            if (weights.TryGetValue(character, out held))
            {
                weights[character] = held + amount;
                return;
            }
            weights[character] = amount;
            Action cleared = () => Forget(character);
            watchers[character] = cleared;
            character.EffectsCleared += cleared;
        }

        // 0 for a character without an entry.
        public int GetWeight(BattleCharacter character)
        {
            int held;
            return character && weights.TryGetValue(character, out held) ? held : 0;
        }

        void Forget(BattleCharacter character)
        {
            Action cleared;
            if (watchers.TryGetValue(character, out cleared) && character)
                character.EffectsCleared -= cleared;
            watchers.Remove(character);
            weights.Remove(character);
        }

        void OnDestroy()
        {
            foreach (BattleCharacter character in new List<BattleCharacter>(watchers.Keys))
                Forget(character);
        }
    }
}
