// A colour as four bytes; read as one little-endian word r is the low byte. Equality and hash are
// the runtime's defaults for a four-byte value.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct Color32
    {
        // Also the text of Color.ToString(format).
        internal const string kFormat = "RGBA({0}, {1}, {2}, {3})";

        public byte r;
        public byte g;
        public byte b;
        public byte a;

        public Color32(byte r, byte g, byte b, byte a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        // Truncates toward zero: a channel loses up to one step of 1/255. NaN clamps as 0.
        public static implicit operator Color32(Color c)
        {
            return new Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        }

        static byte ToByte(float channel)
        {
            float clamped = Mathf.Clamp01(channel);
            if (!(clamped > 0f))
                return 0;
            return (byte)(float)(clamped * 255f);
        }

        public static implicit operator Color(Color32 c) { return new Color(c.r / 255f, c.g / 255f, c.b / 255f, c.a / 255f); }

        public static Color32 Lerp(Color32 a, Color32 b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Color32(LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
                               LerpChannel(a.a, b.a, t));
        }

        static byte LerpChannel(byte from, byte to, float t)
        {
            return (byte)(float)(from + (float)((float)(to - from) * t));
        }

        public override string ToString() { return StringFormatHelper.Format(kFormat, new object[] { r, g, b, a }); }

        public string ToString(string format)
        {
            return StringFormatHelper.Format(kFormat, new object[] { r.ToString(format), g.ToString(format),
                                                                     b.ToString(format), a.ToString(format) });
        }
    }
}
