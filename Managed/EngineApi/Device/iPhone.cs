// Device facts of the handheld and the flag that keeps a file out of the device backup.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class iPhone
    {
        public static extern iPhoneGeneration generation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string vendorIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string advertisingIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool advertisingTrackingEnabled { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNoBackupFlag(string path);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetNoBackupFlag(string path);
    }
}
