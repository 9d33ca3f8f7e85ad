using System.Collections.Generic;
using Battle;

namespace World
{
    // Items are told apart by id, as the save tells them apart: every scene loads its own copy of the item
    // table, so the potion a chest gave in one level is another object than the potion of the next, and
    // the first may be gone with its scene. Compared without the engine's null test, so a held item whose
    // scene has been unloaded still matches its id. An item without an id (0) is only itself.
    public sealed class ItemIdComparer : IEqualityComparer<Item>
    {
        public static readonly ItemIdComparer Instance = new ItemIdComparer();

        public bool Equals(Item a, Item b)
        {
            if (ReferenceEquals(a, b))
                return true;
            if (ReferenceEquals(a, null) || ReferenceEquals(b, null))
                return false;
            return a.id != 0 && a.id == b.id;
        }

        public int GetHashCode(Item item) { return ReferenceEquals(item, null) ? 0 : item.id; }
    }
}
