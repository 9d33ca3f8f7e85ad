using Battle;
using NorvoEngine;

namespace World
{
    // One thing a room shop sells: the item, how many units one purchase gives and the percent taken off.
    // A persistent offer is bought once: its id is then a resolved object of the level record.
    public class ShopOffer : ScriptableObject
    {
        public string id = "";
        public Item item;
        public int count = 1;
        public int price; // computed by the slot that shows the offer
        public int discount; // percent
        public bool persistent;
    }
}
