// Managed classes serialized as a native value of the engine: each instance holds the pointer to its
// native value, created by the constructor and freed by the finaliser.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AnimationCurve
    {
        internal IntPtr m_Ptr;

        public AnimationCurve() { Init(); }
        ~AnimationCurve() { Cleanup(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class RectOffset
    {
        internal IntPtr m_Ptr;

        public RectOffset() { Init(); }
        ~RectOffset() { Cleanup(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();
    }

    [StructLayout(LayoutKind.Sequential)]
    public class GUIStyle
    {
        internal IntPtr m_Ptr;
        // Raised by InternalOnAfterDeserialize, so tests see each call.
        internal int m_AfterDeserializeCount;

        public GUIStyle() { Init(); }
        ~GUIStyle() { Cleanup(); }

        public int AfterDeserializeCount { get { return m_AfterDeserializeCount; } }

        void InternalOnAfterDeserialize() { m_AfterDeserializeCount++; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();
    }
}

namespace NorvoTests
{
    // A style subclass: the after-deserialize hook lives on its base class.
    public class DerivedStyle : NorvoEngine.GUIStyle
    {
        public int extra = 7;
    }
}
