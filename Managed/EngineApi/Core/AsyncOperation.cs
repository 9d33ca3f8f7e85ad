// Asynchronous work the engine does for a script (a level load, an unload, a request), which a
// coroutine can yield on. The engine makes these without constructor and hands over one reference
// to the native operation, which the finaliser gives back.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class AsyncOperation : YieldInstruction
    {
        internal IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void InternalDestroy();

        // An operation already given back (or never given one) has nothing to release.
        ~AsyncOperation()
        {
            if (m_Ptr != IntPtr.Zero)
                InternalDestroy();
        }

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // 0 to 1.
        public extern float progress { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Negative values are reported and taken as 0.
        public extern int priority
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool allowSceneActivation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
