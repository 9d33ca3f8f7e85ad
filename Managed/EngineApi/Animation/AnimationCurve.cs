// A keyframed function of time over the engine's native curve, which the constructor creates and the
// finaliser frees. It is also serialized as that native value.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AnimationCurve
    {
        internal IntPtr m_Ptr;

        // The keys in any order: the curve keeps them sorted by time.
        public AnimationCurve(params Keyframe[] keys) { Init(keys); }
        public AnimationCurve() { Init(null); }
        ~AnimationCurve() { Cleanup(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init(Keyframe[] keys);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float Evaluate(float time);

        // The number of keys.
        public extern int length { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Keyframe this[int index] { get { return GetKey_Internal(index); } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern Keyframe GetKey_Internal(int index);
    }
}
