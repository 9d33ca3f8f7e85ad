using System.Collections.Generic;
using Battle;
using Persistence;

namespace World
{
    // Reading the stored counts back at start-up. Keys are not read here: they live in the level records
    // of GameProgress (SetKeys restores them).
    public partial class InventoryState
    {
        // More of one item than any stack could hold; without a stack limit a larger count is cut to it.
        public const int kMaxItemCount = 9999;

        // Takes the stored currency, cap and the count of every known item, in the order of knownItems.
        // Values no game could store are brought into range and reported in one error line. Raises no
        // events and writes nothing: the stored entries stay as they are until the next save.
        public void LoadSaved(IEnumerable<Item> knownItems)
        {
            var problems = new List<string>();
            Reset();
            if (persistCurrency)
                LoadCurrency(problems);
            if (persistItems && knownItems != null)
                foreach (Item item in knownItems)
                    if (item && !items.ContainsKey(item))
                        LoadCount(item, problems);
            if (problems.Count > 0)
                NorvoEngine.Debug.LogError("InventoryState: the saved inventory is inconsistent, kept what fits: " +
                                           string.Join("; ", problems.ToArray()));
        }

        void LoadCurrency(List<string> problems)
        {
            if (SaveUtility.HasKey(kCurrencyCapKey))
            {
                int cap = SaveUtility.GetInt(kCurrencyCapKey, kDefaultCap);
                if (cap < 0)
                    problems.Add("a currency cap of " + cap);
                else
                    currencyCap = cap;
            }
            if (!SaveUtility.HasKey(kCurrencyKey))
                return;
            int stored = SaveUtility.GetInt(kCurrencyKey, 0);
            currency = System.Math.Max(0, System.Math.Min(stored, currencyCap));
            if (currency != stored)
                problems.Add("a currency of " + stored + " with a cap of " + currencyCap);
            // A battle that held coins when the game closed was not won.
            currency = System.Math.Max(0, currency - System.Math.Max(0, SaveUtility.GetInt(kHeldCurrencyKey, 0)));
        }

        void LoadCount(Item item, List<string> problems)
        {
            int stored = SaveUtility.GetInt(CountKey(item), 0);
            if (stored == 0)
                return;
            int count = Limit(item, System.Math.Min(stored, kMaxItemCount));
            if (stored < 0 || count != stored)
                problems.Add(stored + " of item " + item.id);
            if (stored < 0 || count <= 0)
                return;
            items[item] = count;
            itemOrder.Add(item);
        }
    }
}
