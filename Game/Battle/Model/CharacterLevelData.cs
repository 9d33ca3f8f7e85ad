using System;
using System.Collections.Generic;

namespace Battle
{
    // A party member's saved progress: level, total experience and the rewards offered and taken.
    [Serializable]
    public class CharacterLevelData
    {
        public const int kStatKinds = 4;

        public List<int> available = new List<int>(); // offered, not yet taken
        public List<int> taken = new List<int>();
        public int level = 1;
        public int xp; // total, not within the level
        public int rewardCounter = 1;
        public int[] statBoostsTaken = new int[kStatKinds]; // stat-boost rewards taken, by stat kind
    }
}
