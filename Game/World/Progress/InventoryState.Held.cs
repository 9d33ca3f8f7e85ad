using System;
using Persistence;

namespace World
{
    // Currency credited by a battle still being fought. It is in the purse (the HUD counts it as it
    // arrives) and in the purse's stored value, and its sum is stored beside it, so that a battle that
    // ends unwon gives it back and a game closed during a battle gives it back at the next start: the
    // enemies of a battle fought again pay again, and only a won battle keeps what they paid.
    public partial class InventoryState
    {
        public const string kHeldCurrencyKey = "inventory_currency_held";

        int heldCurrency;

        public int GetHeldCurrency() { return heldCurrency; }

        // As AddCurrency; the part of amount that the cap lets into the purse is held.
        public void HoldCurrency(int amount, bool save)
        {
            int before = currency;
            StoreCurrency(currency + amount, false);
            StoreHeld(heldCurrency + currency - before, save);
        }

        // The held currency becomes the purse's own.
        public void KeepHeldCurrency(bool save) { StoreHeld(0, save); }

        // The held currency leaves the purse.
        public void ReturnHeldCurrency(bool save)
        {
            int held = heldCurrency;
            heldCurrency = 0;
            if (held > 0)
                StoreCurrency(currency - held, false);
            StoreHeld(0, save);
        }

        // At start-up, after the purse is restored: what a battle held when the game closed leaves it.
        public void ReturnStoredHeldCurrency(bool save)
        {
            heldCurrency = persistCurrency ? Math.Max(0, SaveUtility.GetInt(kHeldCurrencyKey, 0)) : 0;
            ReturnHeldCurrency(save);
        }

        void StoreHeld(int value, bool save)
        {
            heldCurrency = Math.Max(0, value);
            if (!persistCurrency)
                return;
            if (heldCurrency > 0)
                SaveUtility.SetInt(kHeldCurrencyKey, heldCurrency, save);
            else if (SaveUtility.HasKey(kHeldCurrencyKey))
                SaveUtility.DeleteKey(kHeldCurrencyKey, save);
            else if (save)
                SaveUtility.Save();
        }
    }
}
