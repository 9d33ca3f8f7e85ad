using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Every item of the game with its numeric id (ids[i] is the id of items[i]). On waking it becomes
    // ItemTable.Instance, counts the badges and numbers the listed ones in display order.
    public class ItemTable : ScriptableObject
    {
        static ItemTable instance;
        static Comparison<Badge> badgeOrder;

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

        // Only items of exactly the class Badge count. Unlisted badges keep their index.
        void NumberBadges()
        {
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
            if (badgeOrder == null)
                badgeOrder = CompareBadges;
            // A stable sort: List.Sort is not, and equal keys must keep one order on every run.
            var sorted = new List<Badge>(listed);
            sorted.Sort((a, b) =>
            {
                int order = badgeOrder(a, b);
                return order != 0 ? order : listed.IndexOf(a).CompareTo(listed.IndexOf(b));
            });
            for (int i = 0; i < sorted.Count; ++i)
                sorted[i].SetCatalogueIndex(i);
        }

        // Titles compare ordinally, so the order is the same under every locale.
        static int CompareBadges(Badge a, Badge b)
        {
            int order = a.sortOrder.CompareTo(b.sortOrder);
            return order != 0 ? order : string.CompareOrdinal(a.title, b.title);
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
