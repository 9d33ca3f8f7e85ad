using System;
using System.Globalization;

namespace Persistence.Cloud
{
    // Numbers in the native side's messages: written in the "C" locale, read in the invariant culture.
    static class NimbexMessageText
    {
        public static int Integer(string text)
        {
            return int.Parse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture);
        }

        public static float Real(string text)
        {
            return float.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
        }

        // At least `count` parts split at `separator`, or a FormatException.
        public static string[] Split(string message, char separator, int count)
        {
            if (message == null)
                throw new FormatException("the message is null");
            string[] parts = message.Split(separator);
            if (parts.Length < count)
                throw new FormatException("it has " + parts.Length + " parts, fewer than " + count);
            return parts;
        }

        public static bool IsMalformation(Exception e)
        {
            return e is FormatException || e is OverflowException || e is ArgumentOutOfRangeException ||
                   e is IndexOutOfRangeException;
        }
    }
}
