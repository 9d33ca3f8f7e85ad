using System.Globalization;
using NorvoEngine;

namespace World
{
    // The chapter map's completion texts: a whole percent, gold once complete.
    static class MapColors
    {
        public static readonly Color Gold = new Color(251f / 255f, 185f / 255f, 23f / 255f, 1f);
        public const string kPercentFormat = "{0}%";

        public static string Percent(float completion)
        {
            int whole = Mathf.Clamp(Mathf.RoundToInt(completion * 100f), 0, 100);
            return string.Format(CultureInfo.InvariantCulture, kPercentFormat, whole);
        }

        public static Color For(float completion) { return completion >= 1f ? Gold : Color.white; }
    }
}
