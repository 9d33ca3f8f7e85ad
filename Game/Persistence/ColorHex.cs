using System.Globalization;
using NorvoEngine;

namespace Persistence
{
    // Colours as six hexadecimal digits of red, green and blue; alpha is not written and reads as opaque.
    public static class ColorHex
    {
        public static string ToHex(Color32 color) { return color.r.ToString("X2") + color.g.ToString("X2") + color.b.ToString("X2"); }

        // Text that is too short or not hexadecimal is logged and reads as black.
        public static Color FromHex(string hex)
        {
            byte r, g, b;
            if (hex == null || hex.Length < 6 || !Pair(hex, 0, out r) || !Pair(hex, 2, out g) || !Pair(hex, 4, out b))
            {
                Debug.LogError("ColorHex: \"" + hex + "\" is not a colour of six hexadecimal digits");
                return new Color(0.0f, 0.0f, 0.0f, 1.0f);
            }
            return new Color32(r, g, b, 255);
        }

        static bool Pair(string hex, int start, out byte value)
        {
            return byte.TryParse(hex.Substring(start, 2).Trim(), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture,
                                 out value);
        }
    }
}
