namespace Flow
{
    // The names of the enemies' action objects that the choosers look up (they must match the game data).
    // Several choosers share a name where they share the action.
    public static class EnemyActionNames
    {
        public const string kMarkAlly = "MarkAlly";             // 1
        public const string kAttack = "Attack";                 // 2
        public const string kStanceAttack = "StanceAttack";     // 3
        public const string kHeavyAttack = "HeavyAttack";       // 4
        public const string kQuickAttack = "QuickAttack";       // 5
        public const string kArm = "Arm";                       // 6
        public const string kArmedAttack = "ArmedAttack";       // 7
        public const string kShieldBash = "ShieldBash";         // 8
        public const string kRaiseShield = "RaiseShield";       // 9
        public const string kSpearThrust = "SpearThrust";       // 10
        public const string kHeal = "Heal";                     // 11
        public const string kStaffHit = "StaffHit";             // 12
        public const string kChargedBlast = "ChargedBlast";     // 13
        public const string kCharge = "Charge";                 // 14
        public const string kCounter = "Counter";               // 15
        public const string kFocus = "Focus";                   // 16
        public const string kBide = "Bide";                     // 17
        public const string kSummon = "Summon";                 // 18
        public const string kSpinAttack = "SpinAttack";         // 19
        public const string kVanish = "Vanish";                 // 20
        public const string kDoubleSlash = "DoubleSlash";       // 21
        public const string kSlash = "Slash";                   // 22
        public const string kRoar = "Roar";                     // 23
        public const string kClaw = "Claw";                     // 24
        public const string kBite = "Bite";                     // 25
        public const string kBossFollowUp = "BossFollowUp";     // 26
        public const string kBossSweep = "BossSweep";           // 27
        public const string kBossQuake = "BossQuake";           // 28
        public const string kBossCallGuards = "BossCallGuards"; // 29
        public const string kBossStrike = "BossStrike";         // 30
        public const string kBossBeam = "BossBeam";             // 31
        public const string kBossStorm = "BossStorm";           // 32
    }
}
