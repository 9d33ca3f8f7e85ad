// Invokes listener methods on a target without the listener list holding the target alive.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public class WeakListenerBindings
    {
        public WeakListenerBindings() { }

        // gchandle's target is a RuntimeMethodHandle[]; each method runs on inst with parameters.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void InvokeCallbacks(object inst, GCHandle gchandle, object[] parameters);
    }
}
