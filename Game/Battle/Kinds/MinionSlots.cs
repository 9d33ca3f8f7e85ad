using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The minion-slot registry that TriadBC and ChromaBC share: every minion is registered in order, and
    // holds the first free slot of the preference list, or none when all are taken, until it is defeated.
    public static class MinionSlots
    {
        public static void Add(List<Transform> slots, List<BattleCharacter> minions,
                               Dictionary<Transform, BattleCharacter> table, BattleCharacter minion,
                               Action<BattleCharacter> onDefeated)
        {
            if (!minion)
            {
                Debug.LogError("Minion slots: a minion to add is missing");
                return;
            }
            minion.Defeated += onDefeated;
            minions.Add(minion);
            int n = slots != null ? slots.Count : 0;
            for (int i = 0; i < n; ++i)
            {
                Transform slot = slots[i];
                if (slot && !table.ContainsKey(slot))
                {
                    table[slot] = minion;
                    return;
                }
            }
        }

        public static void Release(List<BattleCharacter> minions, Dictionary<Transform, BattleCharacter> table,
                                   BattleCharacter minion, Action<BattleCharacter> onDefeated)
        {
            if (ReferenceEquals(minion, null))
                return;
            minion.Defeated -= onDefeated;
            minions.Remove(minion);
            Transform held = SlotOf(table, minion);
            if (held)
                table.Remove(held);
        }

        public static Transform SlotOf(Dictionary<Transform, BattleCharacter> table, BattleCharacter minion)
        {
            foreach (KeyValuePair<Transform, BattleCharacter> entry in table)
                if (entry.Value == minion)
                    return entry.Key;
            return null;
        }

        // A reset forgets every minion, also those still standing.
        public static void Clear(List<BattleCharacter> minions, Dictionary<Transform, BattleCharacter> table,
                                 Action<BattleCharacter> onDefeated)
        {
            foreach (BattleCharacter minion in minions)
                if (!ReferenceEquals(minion, null))
                    minion.Defeated -= onDefeated;
            minions.Clear();
            table.Clear();
        }
    }
}
