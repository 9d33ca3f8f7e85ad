// The older handheld utilities.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class iPhoneUtils
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vibrate();
    }
}
