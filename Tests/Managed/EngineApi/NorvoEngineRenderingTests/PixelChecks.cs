using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // What the active render target holds, and colour comparisons within the device's rounding.
    static class PixelChecks
    {
        public static Color32[] ReadActive(int size)
        {
            var read = new Texture2D(size, size, TextureFormat.ARGB32, false);
            read.ReadPixels(new Rect(0, 0, size, size), 0, 0, false);
            return read.GetPixels32();
        }

        // Red, green and blue within 3 of 255.
        public static void IsNear(Color32 expected, Color32 actual, string where)
        {
            const int tolerance = 3;
            where += string.Format(" ({0}, {1}, {2}, {3})", actual.r, actual.g, actual.b, actual.a);
            Assert.LessOrEqual(System.Math.Abs(expected.r - actual.r), tolerance, where + " r");
            Assert.LessOrEqual(System.Math.Abs(expected.g - actual.g), tolerance, where + " g");
            Assert.LessOrEqual(System.Math.Abs(expected.b - actual.b), tolerance, where + " b");
        }
    }
}
