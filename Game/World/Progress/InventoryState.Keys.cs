using System;
using System.Collections.Generic;

namespace World
{
    // The keys the party holds, per type; every type is always listed, at 0 when none is held.
    public partial class InventoryState
    {
        public event Action<KeyType, int> KeyCountChanged;

        readonly Dictionary<KeyType, int> keys = new Dictionary<KeyType, int>();

        public void AddKeys(KeyType type, int amount, bool save)
        {
            int count = GetKeyCount(type) + amount;
            keys[type] = count;
            if (mirrorKeysToProgress)
                GameProgress.GetInstance().AddKeys(type, amount, save);
            RaiseKeyCount(type, count);
            RaiseChanged();
        }

        // Without a key nothing is used, but the count is still announced.
        public void UseKey(KeyType type, bool save)
        {
            int count = GetKeyCount(type);
            if (count >= 1)
            {
                count -= 1;
                keys[type] = count;
                if (mirrorKeysToProgress)
                    GameProgress.GetInstance().RemoveKey(type, save);
            }
            RaiseKeyCount(type, count);
            RaiseChanged();
        }

        // Restores a level's keys (from GameProgress.GetKeyCounts): no mirroring, no save, no Changed.
        public void SetKeys(Dictionary<KeyType, int> counts)
        {
            if (counts == null)
                return;
            foreach (KeyValuePair<KeyType, int> entry in counts)
            {
                keys[entry.Key] = entry.Value;
                RaiseKeyCount(entry.Key, entry.Value);
            }
        }

        public void ClearKeys()
        {
            keys.Clear();
            RaiseChanged();
        }

        public int GetKeyCount(KeyType type)
        {
            int count;
            return keys.TryGetValue(type, out count) ? count : 0;
        }

        public Dictionary<KeyType, int> GetKeys() { return keys; }

        void RaiseKeyCount(KeyType type, int count)
        {
            Action<KeyType, int> handlers = KeyCountChanged;
            if (handlers != null)
                handlers(type, count);
        }
    }
}
