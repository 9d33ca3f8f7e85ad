using System;
using System.Globalization;
using NorvoEngine;

namespace Flow
{
    // The localisation settings asset: the text tables (the first is the default table and decides which
    // languages exist), the language used when nothing else applies, and whether the device's language
    // is consulted.
    public class LanguageSettings : ScriptableObject
    {
        public string[] tableNames = new string[0];
        public string defaultLanguage = "EN";
        public bool useSystemLanguage = true;

        static readonly LanguageCode[] allCodes = (LanguageCode[])Enum.GetValues(typeof(LanguageCode));

        public static LanguageCode[] AllCodes { get { return allCodes; } }

        // The code whose name is the text upper-cased; English, with an error, when none is. Invariant
        // upper-casing: "it" and "id" stay themselves under Turkish rules.
        public static LanguageCode ParseLanguageCode(string text)
        {
            string upper = (text ?? "").ToUpper(CultureInfo.InvariantCulture);
            foreach (LanguageCode code in allCodes)
                if (code.ToString() == upper)
                    return code;
            Debug.LogError("Language: unknown language code \"" + upper + "\", using English");
            return LanguageCode.EN;
        }
    }
}
