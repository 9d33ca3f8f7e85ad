using System;
using System.Globalization;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace Flow
{
    // Where the localisation service reads from: the resources, the device's language and the current
    // culture. Tests put doubles here and call Reset afterwards.
    public static class LanguageSources
    {
        public static Func<string, Object> loadSettings;
        // The text of a text asset at a resource path; null when there is none.
        public static Func<string, string> loadText;
        public static Func<string, Object> loadAsset;
        public static Func<SystemLanguage> systemLanguage;
        public static Func<string> cultureName;

        static LanguageSources() { Reset(); }

        public static void Reset()
        {
            loadSettings = path => Resources.Load(path, typeof(Object));
            loadText = path =>
            {
                var asset = Resources.Load(path, typeof(TextAsset)) as TextAsset;
                return asset ? asset.text : null;
            };
            loadAsset = path => Resources.Load(path);
            systemLanguage = () => Application.systemLanguage;
            cultureName = () => CultureInfo.CurrentCulture.TwoLetterISOLanguageName;
        }
    }
}
