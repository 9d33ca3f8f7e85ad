using System;

namespace Battle
{
    // The stored stat values of one combatant; other parts read and write current HP directly.
    [Serializable]
    public class CharacterStatsData
    {
        public int maxHP = 30;
        public int attack = 5;
        public int defense = 3;
        public int critical = 2;
        public int currentHP = 30;
    }
}
