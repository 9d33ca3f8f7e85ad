using System;

namespace Battle
{
    // One reward a character can receive at a level; its id is unique within the level table and is
    // what the saved progress stores.
    [Serializable]
    public class LevelUpReward
    {
        public Ability ability;        // types 1 and 2
        public AbilityUpgrade upgrade; // type 2
        public Item item;              // type 4
        public LevelUpRewardType type;
        public bool automatic; // granted with its level, without an offer
        public bool excluded;  // never offered
        public bool shownAlone; // the level-up screen shows it by itself, on the middle card
        public bool offered;    // the level-up screen always offers it with its level
        public int id;
        public CharacterStatsType statKind; // types 0 and 7
        public int amount;                  // types 0 and 7
        public int count = 1;               // type 4
        public int secondAmount;            // types 5 and 6
        public string note = "";
        public int order;

        public LevelUpReward(int id) { this.id = id; }
    }
}
