using System;
using System.Collections.Generic;

namespace Battle
{
    // One level of a level table: its experience range and the rewards it unlocks.
    [Serializable]
    public class LevelData
    {
        public List<LevelUpReward> rewards = new List<LevelUpReward>();
        public int level = 1;
        public int xpStart;      // total experience at which this level begins
        public int xpEnd = 100;  // total experience at which the next one begins
        public bool rewardsFlag = true; // the level-up screen may fill free cards from the stat-boost pools
        public int grade = 1;           // above 1 a spawned character shows its marker's higher-grade variant
    }
}
