using NorvoEngine;

namespace Flow
{
    // What the sample controllers read: the desktop's mouse and keyboard axes, or on the handheld
    // players (platform identifiers 8 and 11) their on-screen sticks.
    public static class SampleControllerInput
    {
        public const string kMouseX = "Mouse X";
        public const string kMouseY = "Mouse Y";
        public const string kHorizontal = "Horizontal";
        public const string kVertical = "Vertical";
        public const string kJump = "Jump";
        const int kHandheldPlatform = 8;
        const int kOtherHandheldPlatform = 11;

        public static bool UsesDesktopInput()
        {
            int platform = (int)Application.platform;
            return platform != kHandheldPlatform && platform != kOtherHandheldPlatform;
        }

        // A missing stick reads as centred.
        public static Vector2 Deflection(OnScreenStick stick) { return stick ? stick.deflection : Vector2.zero; }
    }
}
