using System.Collections.Generic;

namespace Battle
{
    // Every badge of the game: the badges of the item table.
    public static class BadgeList
    {
        public static List<Badge> GetAll()
        {
            ItemTable table = ItemTable.Instance;
            return table ? table.FindAllOfKind<Badge>() : new List<Badge>();
        }
    }
}
