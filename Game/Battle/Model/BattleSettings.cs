using NorvoEngine;

namespace Battle
{
    // The battle tuning asset. Code reads BattleSettings.Instance each time it needs a value; the asset
    // that woke last is the live one. Amounts with their percent flag set are percentages of the
    // maximum HP, rounded up.
    public class BattleSettings : ScriptableObject
    {
        static BattleSettings instance;

        public string strikeCueSound = "StrikeCue";
        public bool settingFlagA = true;
        public bool settingFlagB = true;
        public int countA = 3;
        public int countB = 3;
        public int countC = 4; // mistimed taps in a row before the timing hint
        public int poisonDamage = 2;
        public bool poisonDamageIsPercent;
        public int burnDamage = 4;
        public bool burnDamageIsPercent;
        public int regenAmount = 5;
        public bool regenAmountIsPercent;
        public int burningTouchTurns = 2;
        public float attackUpDelta = 0.25f;
        public float attackDownDelta = -0.25f;
        public float defenseUpDelta = 0.5f;
        public float defenseDownDelta = -0.5f;
        public float critUpDelta = 1.0f;
        public float critDownDelta = -0.25f;
        public float enemyDefenseUpDelta = 0.5f;
        public float enemyDefenseDownDelta = -0.5f;
        public float counterPower = 1.5f;
        public float timingThreshold = 0.75f;
        public float strikeCueLead = -0.449f; // seconds, added to the time until the blow
        public float comboCueLead = -0.35f;   // seconds, the same for chained hits
        // The chance (0..1) that an enemy turns on the opponent that hurt it most.
        public float focusChance = 0.5f;

        public static BattleSettings Instance { get { return instance; } }

        void Awake() { instance = this; }

        // The per-turn amount of a status effect on a host of that maximum HP.
        public static int PerTurnAmount(int amount, bool isPercent, int maxHP)
        {
            return isPercent ? Mathf.CeilToInt(maxHP * amount / 100.0f) : amount;
        }
    }
}
