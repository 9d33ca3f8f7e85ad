using System;
using System.Collections.Generic;
using Battle;
using Persistence;

namespace World
{
    // Item stacks: a count of at least 1 per held item, limited to the item's stack limit. Counts are
    // stored under the count prefix and the item's id, seen markers under the seen prefix.
    public partial class InventoryState
    {
        // The prefixes earlier versions used too, so their imported entries read as counts and markers.
        public static readonly string kItemCountPrefix = SaveNames.ImportedIndexPrefixes[0];
        public static readonly string kItemSeenPrefix = SaveNames.ImportedIndexPrefixes[1];

        public event Action<Item, int> ItemCountChanged;
        public event Action<Item, int> ItemAdded;
        public event Action<Item, int> ItemRemoved;

        readonly Dictionary<Item, int> items = new Dictionary<Item, int>(ItemIdComparer.Instance);
        readonly List<Item> itemOrder = new List<Item>();

        static readonly Comparison<Item> bySortNumberThenName = CompareSortedKind;

        // The most of one item a stack can hold; -1 for no limit.
        public static int MaxCountOf(Item item) { return item.valueA; }

        static int Limit(Item item, int count)
        {
            int max = MaxCountOf(item);
            return max >= 0 && count > max ? max : count;
        }

        public void AddItem(Item item, bool save) { Add(item, 1, save); }

        // An item not held yet is only added for a positive amount.
        public void AddItems(Item item, int amount, bool save) { Add(item, amount, save); }

        void Add(Item item, int amount, bool save)
        {
            if (!item)
                return;
            int count;
            bool held = items.TryGetValue(item, out count);
            if (!held && amount <= 0)
                return;
            count = Math.Max(0, Limit(item, count + amount));
            if (count == 0)
            {
                // A stack limit of 0: nothing can be held.
                Drop(item, save);
            }
            else
            {
                if (!held)
                    itemOrder.Add(item);
                else
                    TakeInPlaceOfHeld(item);
                items[item] = count;
                if (persistItems)
                    SaveUtility.SetInt(CountKey(item), count, save);
            }
            RaiseItem(ItemAdded, item, amount);
            RaiseItem(ItemCountChanged, item, count);
            RaiseBadgeGained(item, held);
        }

        public bool RemoveItem(Item item, bool save) { return RemoveItems(item, 1, save); }

        public bool RemoveItems(Item item, int amount, bool save)
        {
            int count;
            if (!item || !items.TryGetValue(item, out count))
                return false;
            count = Math.Max(0, count - amount);
            if (count > 0)
            {
                items[item] = count;
                if (persistItems)
                    SaveUtility.SetInt(CountKey(item), count, save);
            }
            else
            {
                Drop(item, save);
            }
            RaiseItem(ItemRemoved, item, amount);
            RaiseItem(ItemCountChanged, item, count);
            return true;
        }

        void Drop(Item item, bool save)
        {
            items.Remove(item);
            itemOrder.RemoveAll(held => ItemIdComparer.Instance.Equals(held, item));
            if (persistItems)
                SaveUtility.DeleteKey(CountKey(item), save);
        }

        // A level's own copies of the items take the place of the held ones with their ids, so what was
        // carried out of the scene before is listed and counted with the objects of this one.
        public void AdoptItems(IEnumerable<Item> live)
        {
            if (live == null)
                return;
            foreach (Item item in live)
                if (item && items.ContainsKey(item))
                    TakeInPlaceOfHeld(item);
        }

        // The dictionary keeps the key it was first given: the held object is swapped for this one, in
        // the dictionary and in the acquisition order alike.
        void TakeInPlaceOfHeld(Item item)
        {
            int index = itemOrder.FindIndex(held => ItemIdComparer.Instance.Equals(held, item));
            if (index < 0 || ReferenceEquals(itemOrder[index], item))
                return;
            int count = items[item];
            items.Remove(item);
            items[item] = count;
            itemOrder[index] = item;
        }

        public int GetItemCount(Item item)
        {
            int count;
            return item && items.TryGetValue(item, out count) ? count : 0;
        }

        public bool HasItem(Item item) { return GetItemCount(item) > 0; }

        // One unit of a held item used up (a battle command); false when none is held.
        public bool UseItem(Item item)
        {
            if (!HasItem(item))
            {
                NorvoEngine.Debug.LogError("InventoryState: no " + (item ? item.name : "item") + " to use");
                return false;
            }
            return RemoveItems(item, 1, true);
        }

        public bool HasItemNamed(string name)
        {
            foreach (Item item in itemOrder)
                if (item && item.name == name)
                    return true;
            return false;
        }

        public List<Item> GetItemOrder() { return itemOrder; }

        // The kinds are told apart by exact class, in acquisition order. The sorted kind is the items used
        // as actions, which the command menu's bag lists in their sort order (their kind number).
        public List<Item> GetItemsOfSortedKind() { return OfClass(typeof(ItemDescriptor)); }
        public List<Item> GetBadges() { return OfClass(typeof(Badge)); }
        public List<Item> GetItemsOfThirdKind() { return OfClass(typeof(ItemVariant)); }

        public List<Item> GetItemsOfSortedKindSorted()
        {
            List<Item> sorted = GetItemsOfSortedKind();
            sorted.Sort(bySortNumberThenName);
            return sorted;
        }

        List<Item> OfClass(Type kind)
        {
            var found = new List<Item>();
            foreach (Item item in itemOrder)
                if (item && item.GetType() == kind)
                    found.Add(item);
            return found;
        }

        static int CompareSortedKind(Item a, Item b)
        {
            int bySort = ((ItemDescriptor)a).kind.CompareTo(((ItemDescriptor)b).kind);
            return bySort != 0 ? bySort : string.CompareOrdinal(a.name, b.name);
        }

        public void MarkItemSeen(Item item, bool save)
        {
            if (item && !IsItemSeen(item))
                SaveUtility.SetInt(SeenKey(item), 1, save);
        }

        public bool IsItemSeen(Item item) { return item && SaveUtility.GetInt(SeenKey(item), 0) == 1; }

        static string CountKey(Item item) { return kItemCountPrefix + item.id; }
        static string SeenKey(Item item) { return kItemSeenPrefix + item.id; }

        static void RaiseItem(Action<Item, int> handlers, Item item, int amount)
        {
            if (handlers != null)
                handlers(item, amount);
        }
    }
}
