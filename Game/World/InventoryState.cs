using System;
using Persistence;

namespace World
{
    // What the party carries: for now its one bounded currency counter and the counter's capacity, kept
    // within 0..cap. Every change raises an event so counters refresh, and is stored through the save
    // manager as integer entries (written out at once when the save flag is set).
    public class InventoryState
    {
        public const string kCurrencyKey = "inventory_currency";
        public const string kCurrencyCapKey = "inventory_currency_cap";
        const int kDefaultCap = 100;

        public event Action<int> CurrencyChanged;
        public event Action<int> CurrencyCapChanged;

        int currency;
        int currencyCap = kDefaultCap;
        bool persistCurrency = true;

        static InventoryState defaultInstance;

        public static InventoryState GetDefault()
        {
            if (defaultInstance == null)
                defaultInstance = new InventoryState();
            return defaultInstance;
        }

        public int GetCurrency() { return currency; }

        public int GetCurrencyCap() { return currencyCap; }

        public bool IsCurrencyFull() { return currency >= currencyCap; }

        public bool GetPersistCurrency() { return persistCurrency; }

        public void SetPersistCurrency(bool persist) { persistCurrency = persist; }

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

        // Back to an empty purse of the default size; no events, nothing saved.
        public void Reset()
        {
            currency = 0;
            currencyCap = kDefaultCap;
        }
    }
}
