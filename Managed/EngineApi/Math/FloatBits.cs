// The 32-bit pattern of a float read as a signed integer: the hash of every float-based value type.
// Unlike Single.GetHashCode it tells +0 from -0 and keeps each NaN's payload.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Explicit)]
    internal struct FloatBits
    {
        [FieldOffset(0)] float m_Float;
        [FieldOffset(0)] int m_Int;

        public static int Of(float value)
        {
            FloatBits bits = new FloatBits();
            bits.m_Float = value;
            return bits.m_Int;
        }
    }
}
