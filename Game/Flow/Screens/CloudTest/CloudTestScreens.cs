using System;
using NorvoEngine;

namespace Flow
{
    // The cloud test screens belong to development builds only: in any other build they switch
    // themselves off before they draw or run anything.
    public static class CloudTestScreens
    {
        // Tests answer for the build they pretend to run in.
        internal static Func<bool> isDevelopmentBuild = () => Debug.isDebugBuild;

        public static bool Allowed { get { return isDevelopmentBuild(); } }

        // Where the routines' operations go.
        public static ICloudTestDocuments documents = new NimbexTestDocuments();
    }
}
