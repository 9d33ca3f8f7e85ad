namespace Battle
{
    // The clip names of the character kinds. The standard ones are the defaults of CharacterClipNames,
    // the same text in every kind; the others belong to one kind each.
    public static class KindClips
    {
        static readonly CharacterClipNames kStandard = new CharacterClipNames();
        public static string StandardStanceIdle { get { return kStandard.stanceIdle; } }
        public static string StandardLowHealthIdle { get { return kStandard.lowHealthIdle; } }
        public static string StandardHurt { get { return kStandard.hurt; } }
        public static string StandardDefeat { get { return kStandard.defeat; } }

        public const string kStanceIdle = "StanceIdle";
        public const string kStanceWeakIdle = "StanceWeakIdle";
        public const string kStanceHurt = "StanceHurt";
        public const string kStanceDefeat = "StanceDefeat";

        public const string kShieldIdle = "ShieldIdle";
        public const string kShieldWeakIdle = "ShieldWeakIdle";
        public const string kShieldHurt = "ShieldHurt";
        public const string kShieldDefeat = "ShieldDefeat";

        public const string kToggledIdle = "ToggledIdle";
        public const string kToggleEnter = "ToggleEnter";
        public const string kToggleLeave = "ToggleLeave";
        public const string kToggleLeaveAlt = "ToggleLeaveAlt";

        public const string kFormIdle = "FormIdle";
        public const string kFormHurt = "FormHurt";
        public const string kFormDefeat = "FormDefeat";
        public const string kFormEnter = "FormEnter";

        public const string kAltIdle = "AltIdle";
        public const string kAltHurt = "AltHurt";
        public const string kAltImpairedHurt = "AltImpairedHurt";

        public const string kGuardedIdle = "GuardIdle";
        public const string kGuardedWeakIdle = "GuardWeakIdle";
        public const string kGuardedHurt = "GuardHurt";
        public const string kGuardedDefeat = "GuardDefeat";
        public const string kGuardDown = "GuardDown";
        public const string kGuardUp = "GuardUp";
        public const string kGuardHitEffectPrefab = "GuardHitEffect";

        public const string kGemRestore = "Restore";
        public const string kGemBreakEffectPrefab = "GemBreakEffect";

        public const string kPartIdle = "PartIdle";
        public const string kPartSyncedHurt = "PartSyncedHurt";
        public const string kPartChargedHurt = "PartChargedHurt";
        public const string kPartMoveA = "PartMoveA";
        public const string kPartMoveB = "PartMoveB";
        public const string kPartCharging = "PartCharging";
        public const string kPartChargedIdle = "PartChargedIdle";
        public const string kPartRelease = "PartRelease";
        public const string kPartVanish = "PartVanish";
        public const string kPartRevive = "PartRevive";
        public const string kChargeEffectPrefab = "ChargeEffect";
        public const string kChargeState = "Charge";
        public const string kReleaseState = "Release";

        public const string kBodyMove = "BodyMove";
        public const string kPartsMove = "PartsMove";
        public const string kPartsBodyDefeat = "PartBodyDefeat";

        public const string kShiftTo = "ShiftTo";
        public const string kShiftRandom = "ShiftRandom";
    }
}
