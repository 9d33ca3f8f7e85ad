using NorvoEngine;

namespace SpriteToolkit
{
    // The inline style codes after a '^': ^cRGBA, ^CRRGGBBAA, ^gRGBARGBA, ^GRRGGBBAARRGGBBAA, ^digit (the
    // gradient), read while FillTextData walks the text.
    public static partial class sp2dTextGeometry
    {
        public static Color32 styleTopColor = new Color32(255, 255, 255, 255);
        public static Color32 styleBottomColor = new Color32(255, 255, 255, 255);
        public static float gradientOffset;
        public static int styleGradientCount = 1;
        public static Color32 errorColor = new Color32(255, 0, 255, 255);

        // 0..255, or -1 when either is no hexadecimal digit.
        public static int HexPairValue(char high, char low)
        {
            int h = HexNibble(high), l = HexNibble(low);
            return h < 0 || l < 0 ? -1 : h * 16 + l;
        }

        // A one-digit channel: d x 17, so f gives 255; -1 for no hexadecimal digit.
        public static int HexDigitValue(char digit)
        {
            int d = HexNibble(digit);
            return d < 0 ? -1 : d * 17;
        }

        static int HexNibble(char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        }

        // Writes target only on success; true on an error.
        public static bool ParseColor(string digits, bool twoDigits, ref Color32 target)
        {
            int[] channels = new int[4];
            for (int c = 0; c < 4; ++c)
            {
                channels[c] = twoDigits ? HexPairValue(digits[2 * c], digits[2 * c + 1]) : HexDigitValue(digits[c]);
                if (channels[c] < 0)
                    return true;
            }
            target = new Color32((byte)channels[0], (byte)channels[1], (byte)channels[2], (byte)channels[3]);
            return false;
        }

        // Sets the style colours from a code's argument; a short or malformed one gives the error colour.
        // Returns the characters the argument takes, whether it was well formed or not.
        public static int ApplyColorCode(string argument, bool twoColors, bool twoDigits)
        {
            int digits = twoDigits ? 8 : 4;
            int length = digits * (twoColors ? 2 : 1);
            bool error = argument.Length < length;
            if (!error)
            {
                error = ParseColor(argument.Substring(0, digits), twoDigits, ref styleTopColor);
                if (!error && twoColors)
                    error = ParseColor(argument.Substring(digits, digits), twoDigits, ref styleBottomColor);
                else if (!error)
                    styleBottomColor = styleTopColor;
            }
            if (error)
                styleTopColor = styleBottomColor = errorColor;
            return length;
        }

        public static void SetGradientFromDigit(char digit)
        {
            gradientOffset = (digit - '0') / (float)Mathf.Max(styleGradientCount, 1);
        }

        // The characters a code takes after its '^'.
        public static int HandleStyleCode(string rest)
        {
            if (string.IsNullOrEmpty(rest))
                return 0;
            string argument = rest.Substring(1);
            switch (rest[0])
            {
            case 'c': return ApplyColorCode(argument, false, false) + 1;
            case 'C': return ApplyColorCode(argument, false, true) + 1;
            case 'g': return ApplyColorCode(argument, true, false) + 1;
            case 'G': return ApplyColorCode(argument, true, true) + 1;
            }
            if (rest[0] >= '0' && rest[0] <= '9')
            {
                SetGradientFromDigit(rest[0]);
                return 1;
            }
            return 0;
        }
    }
}
