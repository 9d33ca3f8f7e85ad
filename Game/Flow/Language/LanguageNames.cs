using System.Collections.Generic;

namespace Flow
{
    // Each offered language's name as written in that language.
    public static class LanguageNames
    {
        static readonly Dictionary<LanguageCode, string> names = new Dictionary<LanguageCode, string> {
            { LanguageCode.AR, "العربية" },   { LanguageCode.EN, "English" },  { LanguageCode.ES, "Español" },
            { LanguageCode.FR, "Français" },  { LanguageCode.IT, "Italiano" }, { LanguageCode.JA, "日本語" },
            { LanguageCode.KO, "한국어" },     { LanguageCode.PT, "Português" }, { LanguageCode.RU, "Русский" },
            { LanguageCode.TR, "Türkçe" },    { LanguageCode.ZH, "中文" },
        };

        // Null for a language without a name here.
        public static string Of(LanguageCode code)
        {
            string name;
            return names.TryGetValue(code, out name) ? name : null;
        }
    }
}
