// Frame timing read from the engine's time manager.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Time
    {
        // The scaled duration of the last frame in seconds.
        public static extern float deltaTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
