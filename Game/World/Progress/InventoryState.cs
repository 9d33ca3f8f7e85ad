using System;
using System.Collections.Generic;
using Persistence;

namespace World
{
    // What the party carries: item stacks in order of first acquisition, keys per KeyType, and one
    // bounded currency counter with its capacity. Every change raises an event so counters and menus
    // refresh, and is stored through the save manager as integer entries (written out at once when the
    // save flag is set). Key changes are mirrored into the current level's record of GameProgress, so
    // keys belong to the level they were found in. Main thread only.
    public partial class InventoryState
    {
        public const string kCurrencyKey = "inventory_currency";
        public const string kCurrencyCapKey = "inventory_currency_cap";
        const int kDefaultCap = 100;

        public event Action<int> CurrencyChanged;
        public event Action<int> CurrencyCapChanged;
        public event Action Changed;

        int currency;
        int currencyCap = kDefaultCap;
        bool persistItems = true;
        bool persistCurrency = true;
        bool mirrorKeysToProgress = true;

        static InventoryState defaultInstance;

        public InventoryState() { Reset(); }

        public static InventoryState GetDefault()
        {
            if (defaultInstance == null)
                defaultInstance = new InventoryState();
            return defaultInstance;
        }

        // A state as in a new process.
        internal static void ResetDefaultForTests() { defaultInstance = null; }

        public int GetCurrency() { return currency; }

        public int GetCurrencyCap() { return currencyCap; }

        public bool IsCurrencyFull() { return currency >= currencyCap; }

        public bool GetPersistItems() { return persistItems; }
        public void SetPersistItems(bool persist) { persistItems = persist; }
        public bool GetPersistCurrency() { return persistCurrency; }
        public void SetPersistCurrency(bool persist) { persistCurrency = persist; }
        public bool GetMirrorKeysToProgress() { return mirrorKeysToProgress; }
        public void SetMirrorKeysToProgress(bool mirror) { mirrorKeysToProgress = mirror; }

        public void SetCurrency(int value, bool save) { StoreCurrency(value, save); }

        public void AddCurrency(int amount, bool save) { StoreCurrency(currency + amount, save); }

        public void SpendCurrency(int amount, bool save) { StoreCurrency(currency - amount, save); }

        void StoreCurrency(int value, bool save)
        {
            ApplyCurrency(value);
            if (persistCurrency)
                SaveUtility.SetInt(kCurrencyKey, currency, save);
        }

        // An unchanged value raises nothing; any other is clamped to 0..cap and announced.
        void ApplyCurrency(int value)
        {
            if (value == currency)
                return;
            currency = Math.Max(0, Math.Min(value, currencyCap));
            Action<int> handlers = CurrencyChanged;
            if (handlers != null)
                handlers(currency);
        }

        public void SetCurrencyCap(int cap, bool save)
        {
            currencyCap = cap;
            if (cap < currency)
                ApplyCurrency(cap);
            if (persistCurrency)
            {
                SaveUtility.SetInt(kCurrencyKey, currency, false);
                SaveUtility.SetInt(kCurrencyCapKey, currencyCap, save);
            }
            Action<int> handlers = CurrencyCapChanged;
            if (handlers != null)
                handlers(currencyCap);
        }

        public void AddCurrencyCap(int amount, bool save) { SetCurrencyCap(currencyCap + amount, save); }

        // An empty purse of the default size, no items, every key type at 0; no events, nothing saved.
        public void Reset()
        {
            currency = 0;
            heldCurrency = 0;
            currencyCap = kDefaultCap;
            items.Clear();
            itemOrder.Clear();
            keys.Clear();
            foreach (KeyType type in Enum.GetValues(typeof(KeyType)))
                keys[type] = 0;
        }

        void RaiseChanged()
        {
            Action handlers = Changed;
            if (handlers != null)
                handlers();
        }
    }
}
