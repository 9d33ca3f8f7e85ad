// The base of managed wrappers that stand for a native object by its address rather than by an engine
// object: two wrappers of the same address are the same thing, and a zero address counts as null.
using System;

namespace NorvoEngine
{
    public class NativePointerReference
    {
        internal IntPtr nativePtr;

        public override bool Equals(object other) { return (other as NativePointerReference) == this; }

        public override int GetHashCode() { return unchecked((int)nativePtr.ToInt64()); }

        public static bool operator ==(NativePointerReference x, NativePointerReference y)
        {
            bool xNull = ReferenceEquals(x, null), yNull = ReferenceEquals(y, null);
            if (xNull && yNull)
                return true;
            if (yNull)
                return x.nativePtr == IntPtr.Zero;
            if (xNull)
                return y.nativePtr == IntPtr.Zero;
            return x.nativePtr == y.nativePtr;
        }

        public static bool operator !=(NativePointerReference x, NativePointerReference y) { return !(x == y); }

        public static implicit operator bool(NativePointerReference x) { return x != null; }
    }
}
