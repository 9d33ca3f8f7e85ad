using System;
using System.Collections.Generic;
using System.Linq;
using NorvoEngine;

namespace Battle
{
    // Every item of the game with its numeric id (ids[i] is the id of items[i]). On waking it becomes
    // ItemTable.Instance, counts the badges and numbers the listed ones in display order.
    public class ItemTable : ScriptableObject
    {
        static ItemTable instance;

        public List<Item> items = new List<Item>();
        public List<int> ids = new List<int>();
        public int badgeCount;
        public int listedBadgeCount;

        public static ItemTable Instance { get { return instance; } }
        public static ItemTable GetInstance() { return instance; }

        void Awake()
        {
            instance = this;
            NumberBadges();
        }

        // Only items of exactly the class Badge count. Listed ones are numbered by sort order, then by
        // title compared ordinally, so the numbering is the same under every locale; unlisted badges keep
        // their index.
        void NumberBadges()
        {
            if (items == null)
                items = new List<Item>();
            if (ids == null)
                ids = new List<int>();
            badgeCount = 0;
            listedBadgeCount = 0;
            var listed = new List<Badge>();
            foreach (Item item in items)
            {
                if (!item || item.GetType() != typeof(Badge))
                    continue;
                ++badgeCount;
                if (!item.listed)
                    continue;
                ++listedBadgeCount;
                listed.Add((Badge)item);
            }
            // OrderBy is stable: badges equal in both keys keep their data order.
            int index = 0;
            foreach (Badge badge in listed.OrderBy(b => b.sortOrder).ThenBy(b => b.title, StringComparer.Ordinal))
                badge.SetCatalogueIndex(index++);
        }

        public Item GetItem(int id)
        {
            int index = ids.IndexOf(id);
            return index >= 0 && index < items.Count ? items[index] : null;
        }

        public Item FindByTitle(string text)
        {
            foreach (Item item in items)
                if (item && string.Equals(item.title, text, StringComparison.Ordinal))
                    return item;
            return null;
        }

        // -1, with an error, for an item the table does not hold.
        public int GetId(Item item)
        {
            int index = items.IndexOf(item);
            if (index >= 0 && index < ids.Count)
                return ids[index];
            Debug.LogError("ItemTable: " + (item ? item.name : "null") + " has no id in " + name);
            return -1;
        }

        public Item GetRandomItem() { return items.Count > 0 ? items[NorvoEngine.Random.Range(0, items.Count)] : null; }

        public int CountOfType(Type type, bool includeUnlisted)
        {
            int count = 0;
            foreach (Item item in items)
                if (item && item.GetType() == type && (item.listed || includeUnlisted))
                    ++count;
            return count;
        }

        public List<T> FindAllOfKind<T>() where T : Item
        {
            var found = new List<T>();
            foreach (Item item in items)
            {
                T kind = item as T;
                if (kind)
                    found.Add(kind);
            }
            return found;
        }

        public int GetBadgeCount() { return badgeCount; }
        public int GetListedBadgeCount() { return listedBadgeCount; }
    }
}
