using System;
using System.Collections.Generic;

namespace Battle
{
    // A party member's saved badge slots: the badge id of each slot, -1 where the slot is empty.
    [Serializable]
    public class CharacterBadgesData
    {
        public List<int> badgeIds = new List<int>();
    }
}
