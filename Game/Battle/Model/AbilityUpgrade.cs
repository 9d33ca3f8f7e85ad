using System;

namespace Battle
{
    // One upgrade tier of an ability; a character with L unlocked upgrades profits from every tier <= L.
    [Serializable]
    public class AbilityUpgrade
    {
        public int tier = 1;
        public int costDelta;
        public float floatBonus;
        public int intBonus;
        public string title = "";
        public string description = "";
        public string secondTitle = "";
        public string secondDescription = "";
    }
}
