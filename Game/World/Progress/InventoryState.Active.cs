using System;
using System.Collections.Generic;
using Battle;

namespace World
{
    // Which inventory the game uses now: the saved one, or a level's temporary one that starts with the
    // saved items and keeps its own purse.
    public partial class InventoryState
    {
        public event Action<Badge> BadgeGained;

        static InventoryState active;

        // The inventory that items are used from; the saved one until another is made active.
        public static InventoryState GetActive() { return active ?? GameProgress.GetInstance().GetInventory(); }

        public void MakeActive() { active = this; }

        public bool IsActive() { return GetActive() == this; }

        // A state as in a new process.
        internal static void ResetActiveForTests() { active = null; }

        // Holds the saved inventory's items and the keys of the level; its purse starts empty with the saved
        // purse's size. Nothing of it is stored: a level's own inventory ends with the level.
        public static InventoryState CreateTemporary(InventoryState saved)
        {
            var temporary = new InventoryState();
            temporary.persistItems = false;
            temporary.persistCurrency = false;
            if (saved == null)
                return temporary;
            temporary.currencyCap = saved.currencyCap;
            foreach (Item item in saved.itemOrder)
            {
                temporary.items[item] = saved.items[item];
                temporary.itemOrder.Add(item);
            }
            return temporary;
        }

        void RaiseBadgeGained(Item item, bool wasHeld)
        {
            Badge badge = item as Badge;
            Action<Badge> handlers = BadgeGained;
            if (badge && !wasHeld && handlers != null && items.ContainsKey(item))
                handlers(badge);
        }
    }
}
