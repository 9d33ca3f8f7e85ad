using NorvoEngine;

namespace Battle
{
    // The look and sound of the status-effect kinds: icon sprite names, clip names of their sounds and
    // the overlay pulses (from colour, to colour, one swing in seconds).
    public static class EffectLook
    {
        public const string kAttackDownIcon = "IconAttackDown";
        public const string kAttackUpIcon = "IconAttackUp";
        public const string kDefenseDownIcon = "IconDefenseDown";
        public const string kDefenseUpIcon = "IconDefenseUp";
        public const string kCriticalDownIcon = "IconCriticalDown";
        public const string kCriticalUpIcon = "IconCriticalUp";
        public const string kBurnIcon = "IconBurn";
        public const string kPoisonIcon = "IconPoison";
        public const string kFrozenIcon = "IconFrozen";
        public const string kWardIcon = "IconWard";
        public const string kBurningTouchIcon = "IconBurningTouch";

        public const string kDebuffSound = "StatDown";
        public const string kBurnSound = "Burn";
        public const string kPoisonSound = "Poison";
        public const string kRegenerationSound = "Regenerate";
        public const string kFreezeSound = "Freeze";
        public const string kStunSound = "Stun";
        public const string kThrowSound = "ThrownAway";
        public const string kDrainSound = "Drain";

        public const float kPulseSeconds = 0.75f;
        public static readonly Color kBurnFrom = new Color(1.0f, 0.5803922f, 0.0f, 0.3f);
        public static readonly Color kBurnTo = new Color(1.0f, 0.5803922f, 0.0f, 0.6f);
        public static readonly Color kPoisonFrom = new Color(0.5372549f, 0.945098f, 0.2235294f, 0.3f);
        public static readonly Color kPoisonTo = new Color(0.5372549f, 0.945098f, 0.2235294f, 0.6f);
        public static readonly Color kGreenDrainFrom = new Color(0.2f, 0.8f, 0.4f, 0.3f);
        public static readonly Color kGreenDrainTo = new Color(0.2f, 0.8f, 0.4f, 0.6f);
        public static readonly Color kOrangeDrainFrom = new Color(1.0f, 0.45f, 0.1f, 0.3f);
        public static readonly Color kOrangeDrainTo = new Color(1.0f, 0.45f, 0.1f, 0.6f);
        public static readonly Color kFrozenFrom = new Color(0.7921569f, 0.9882353f, 0.9686275f, 0.3f);
        public static readonly Color kFrozenTo = new Color(0.7921569f, 0.9882353f, 0.9686275f, 0.6f);

        // Thrown out of the fight: 0.2 s to (x * -750, 350) off the home position, x the facing's x.
        public const float kThrowSeconds = 0.2f;
        public const float kThrowDistanceX = -750f;
        public const float kThrowHeight = 350f;
        // Where a knocked-away character lands when it comes back, beside its place.
        public const float kReturnOffset = 250f;
        public const string kPositionProperty = "position";
    }
}
