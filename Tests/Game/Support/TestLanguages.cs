using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Text tables and settings held in memory for the localisation service, with a device language and
    // culture of the test's choosing. Install, then Restore after the test.
    public class TestLanguages
    {
        public readonly Dictionary<string, string> texts = new Dictionary<string, string>();
        public readonly Dictionary<string, Object> assets = new Dictionary<string, Object>();
        public readonly List<string> loadedPaths = new List<string>();
        public LanguageSettings settings;
        public Object settingsObject;
        public SystemLanguage systemLanguage = SystemLanguage.Unknown;
        public string cultureName = "iv";

        public TestLanguages(params string[] tableNames)
        {
            settings = ScriptableObject.CreateInstance<LanguageSettings>();
            settings.tableNames = tableNames;
            settingsObject = settings;
        }

        public static string Entry(string key, string text) { return "<entry key=\"" + key + "\">" + text + "</entry>"; }

        // A table of entries (key, text, key, text...) for a language.
        public TestLanguages Table(string code, string table, params string[] keysAndTexts)
        {
            var document = new System.Text.StringBuilder("<texts>");
            for (int i = 0; i + 1 < keysAndTexts.Length; i += 2)
                document.Append(Entry(keysAndTexts[i], keysAndTexts[i + 1]));
            document.Append("</texts>");
            texts[Language.kTablePrefix + code + Language.kSeparator + table] = document.ToString();
            return this;
        }

        public TestLanguages RawTable(string code, string table, string document)
        {
            texts[Language.kTablePrefix + code + Language.kSeparator + table] = document;
            return this;
        }

        public void Install()
        {
            PlayerPrefs.DeleteKey(Language.kPreferenceKey);
            Language.ResetForTests();
            LanguageSources.loadSettings = path => settingsObject;
            LanguageSources.loadText = path =>
            {
                loadedPaths.Add(path);
                string text;
                return texts.TryGetValue(path, out text) ? text : null;
            };
            LanguageSources.loadAsset = path =>
            {
                Object asset;
                return assets.TryGetValue(path, out asset) ? asset : null;
            };
            LanguageSources.systemLanguage = () => systemLanguage;
            LanguageSources.cultureName = () => cultureName;
        }

        public static void Restore()
        {
            LanguageSources.Reset();
            Language.ResetForTests();
            PlayerPrefs.DeleteKey(Language.kPreferenceKey);
        }
    }
}
