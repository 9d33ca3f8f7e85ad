using NorvoEngine;

namespace Flow
{
    // The cloud test screens belong to development builds only: in any other build they switch
    // themselves off before they draw or run anything.
    public static class CloudTestScreens
    {
        // Tests run in a player whose build settings are not a development build's.
        internal static bool allowedForTests;

        public static bool Allowed { get { return allowedForTests || Debug.isDebugBuild; } }

        // Where the routines' operations go.
        public static ICloudTestDocuments documents = new NimbexTestDocuments();
    }
}
