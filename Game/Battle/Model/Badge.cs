using System.Collections.Generic;

namespace Battle
{
    // An equippable item whose effects a character carries out; numbered in display order by the item
    // table.
    public class Badge : Item
    {
        public List<BadgeEffect> effects = new List<BadgeEffect>();
        public int sortOrder;
        public int catalogueIndex;
        public bool isFlagged;
        // Which party members may wear it: a member accepts the kinds in its acceptedBadgeKinds.
        public int kind;

        public int GetCatalogueIndex() { return catalogueIndex; }

        public void SetCatalogueIndex(int index)
        {
            if (index != catalogueIndex)
                catalogueIndex = index;
        }

        public bool IsFlagged() { return isFlagged; }

        public void SetFlagged(bool flagged)
        {
            if (flagged != isFlagged)
                isFlagged = flagged;
        }
    }
}
