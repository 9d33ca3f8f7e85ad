// The handheld device: vibration, the display buffer's depth and the loading indicator's style.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public enum iOSActivityIndicatorStyle
    {
        DontShow = -1,
        WhiteLarge = 0,
        White = 1,
        Gray = 2,
    }

    public sealed class Handheld
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vibrate();

        public static extern bool use32BitDisplayBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static void SetActivityIndicatorStyle(iOSActivityIndicatorStyle style)
        {
            SetActivityIndicatorStyleImpl((int)style);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void SetActivityIndicatorStyleImpl(int style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetActivityIndicatorStyle();
    }
}
