using NorvoEngine;
using World;

namespace Battle
{
    // A level played with its own inventory: what is won in it reaches the saved inventory through the
    // mirror handlers, and the saved inventory is the active one again when the level ends.
    public partial class ExplorationManager
    {
        InventoryState temporaryInventory;
        int mirroredCounterA;
        int mirroredCounterB;

        public InventoryState GetTemporaryInventory() { return temporaryInventory; }

        void UseTemporaryInventory()
        {
            temporaryInventory = InventoryState.CreateTemporary(GameProgress.GetInstance().GetInventory());
            mirroredCounterA = temporaryInventory.GetCurrency();
            mirroredCounterB = temporaryInventory.GetCurrencyCap();
            temporaryInventory.BadgeGained += OnTemporaryBadgeGained;
            temporaryInventory.CurrencyChanged += OnTemporaryCounterA;
            temporaryInventory.CurrencyCapChanged += OnTemporaryCounterB;
            temporaryInventory.MakeActive();
        }

        void EndTemporaryInventory()
        {
            if (temporaryInventory == null)
                return;
            temporaryInventory.BadgeGained -= OnTemporaryBadgeGained;
            temporaryInventory.CurrencyChanged -= OnTemporaryCounterA;
            temporaryInventory.CurrencyCapChanged -= OnTemporaryCounterB;
            temporaryInventory = null;
            GameProgress.GetInstance().GetInventory().MakeActive();
        }

        public void OnTemporaryBadgeGained(Badge badge)
        {
            InventoryState saved = GameProgress.GetInstance().GetInventory();
            if (!badge || saved.HasItem(badge))
                return;
            saved.AddItem(badge, true);
            Debug.Log("ExplorationManager: the badge " + badge.name + " is kept beyond this level");
        }

        // The temporary purse starts empty, so the saved one takes each change, not the value: copying the
        // value would drop what the saved purse held before the level.
        public void OnTemporaryCounterA(int value)
        {
            int change = value - mirroredCounterA;
            mirroredCounterA = value;
            if (change != 0)
                GameProgress.GetInstance().GetInventory().AddCurrency(change, true);
        }

        public void OnTemporaryCounterB(int value)
        {
            int change = value - mirroredCounterB;
            mirroredCounterB = value;
            if (change != 0)
                GameProgress.GetInstance().GetInventory().AddCurrencyCap(change, true);
        }
    }
}
