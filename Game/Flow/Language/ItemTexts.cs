using Battle;

namespace Flow
{
    // What the item widgets show of an item: its localised name when it has a name key, else its
    // stored name in capitals; the description likewise.
    public static class ItemTexts
    {
        // The item's name key is its first further text, its stored description the second, and the
        // characters it is for the third, as digits ("13": characters 1 and 3).
        public static string NameKey(Item item) { return item.textA ?? ""; }
        public static string StoredDescription(Item item) { return item.textB ?? ""; }

        public static string Title(Item item, bool upperCaseLocalised)
        {
            string key = NameKey(item);
            if (key.Length == 0)
                return (item.title ?? "").ToUpper();
            string text = Language.GetText(key, ItemInfoPanel.kItemTable);
            return upperCaseLocalised ? text.ToUpper() : text;
        }

        public static string Description(Item item)
        {
            string key = item.descriptionKey ?? "";
            return key.Length == 0 ? StoredDescription(item) : Language.GetText(key, ItemInfoPanel.kItemTable);
        }

        public static bool IsFor(Item item, int character)
        {
            return character >= 1 && character <= 9 && (item.textC ?? "").IndexOf((char)('0' + character)) >= 0;
        }
    }
}
