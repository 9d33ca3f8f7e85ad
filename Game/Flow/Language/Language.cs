using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using System.Xml;
using ArabicSupport;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace Flow
{
    // The game's localisation service: texts by key (and table) in the current language, read from XML
    // text tables in the resources. Starts on first use: the saved preference, else the device's
    // language, else the settings' default. Every load broadcasts the language-changed message to the
    // scene. Arabic texts come back reversed, shaped and upper-cased for the left-to-right text renderer.
    // Main thread only.
    public static class Language
    {
        public const string kSettingsPath = "Languages/LanguageSettings.asset";
        // Tables: kTablePrefix + code + kSeparator + table; per-language assets likewise under kAssetPrefix.
        public const string kTablePrefix = "Languages/";
        public const string kAssetPrefix = "LanguageAssets/";
        public const char kSeparator = '/';
        public const string kPreferenceKey = "Language";
        public const string kEntryElement = "entry";
        public const string kChangedMessage = "OnLanguageChanged";
        public const string kMissingMarker = "###";
        // The invariant culture's name: no language to parse.
        const string kExcludedCultureName = "iv";
        // The XML reader has decoded the document's own entities once; the tables escape these again.
        static readonly string[,] kUnescapes = { { "&quot;", "\"" }, { "&apos;", "'" }, { "&lt;", "<" }, { "&gt;", ">" },
                                                 { "&amp;", "&" } };

        static LanguageSettings settings;
        static List<string> availableLanguages = new List<string>();
        static LanguageCode currentLanguage = LanguageCode.NONE;
        static Dictionary<string, Dictionary<string, string>> tables;
        static bool started;
        static bool starting;

        static void EnsureStarted()
        {
            if (started || starting)
                return;
            starting = true;
            try
            {
                StartUp();
            }
            finally
            {
                starting = false;
                started = true;
            }
        }

        // Forgets everything, so the next call starts again (tests).
        public static void ResetForTests()
        {
            settings = null;
            availableLanguages = new List<string>();
            currentLanguage = LanguageCode.NONE;
            tables = null;
            started = false;
        }

        static void StartUp()
        {
            RefreshAvailableLanguages();
            LanguageSettings current = GetSettings();
            bool useSystemLanguage = current == null || current.useSystemLanguage;
            LanguageCode candidate = LanguageSettings.ParseLanguageCode(current != null ? current.defaultLanguage : "EN");
            string saved = PlayerPrefs.GetString(kPreferenceKey, "");
            if (saved.Length > 0 && availableLanguages.Contains(saved))
            {
                SwitchLanguage(saved);
                return;
            }
            if (useSystemLanguage)
            {
                LanguageCode code = MapSystemLanguage(LanguageSources.systemLanguage());
                if (code == LanguageCode.NONE)
                {
                    string culture = LanguageSources.cultureName() ?? "";
                    if (culture != kExcludedCultureName)
                        code = LanguageSettings.ParseLanguageCode(culture);
                }
                if (availableLanguages.Contains(code.ToString()))
                    candidate = code;
                else if (code == LanguageCode.PT && availableLanguages.Contains(LanguageCode.PT_BR.ToString()))
                    candidate = LanguageCode.PT_BR;
                else if (code == LanguageCode.EN && availableLanguages.Contains(LanguageCode.EN_US.ToString()))
                    candidate = LanguageCode.EN_US;
            }
            SwitchLanguage(candidate);
        }

        public static LanguageSettings GetSettings()
        {
            if (settings)
                return settings;
            string name = Path.GetFileNameWithoutExtension(kSettingsPath);
            Object loaded = LanguageSources.loadSettings(kTablePrefix + name);
            settings = loaded as LanguageSettings;
            if (loaded && !settings)
                Debug.LogError("Language: the settings at " + kTablePrefix + name + " are a " + loaded.GetType().Name +
                               ", not LanguageSettings");
            return settings;
        }

        static string[] TableNames()
        {
            LanguageSettings current = GetSettings();
            return current != null && current.tableNames != null ? current.tableNames : new string[0];
        }

        static string DefaultTable()
        {
            string[] names = TableNames();
            return names.Length > 0 ? names[0] : "";
        }

        static void RefreshAvailableLanguages()
        {
            availableLanguages = new List<string>();
            string[] names = TableNames();
            if (names.Length == 0)
            {
                Debug.Log("Language: the settings name no text tables");
                return;
            }
            foreach (LanguageCode code in LanguageSettings.AllCodes)
                if (TableExists(code.ToString(), names[0]))
                    availableLanguages.Add(code.ToString());
            Resources.UnloadUnusedAssets();
        }

        static string TablePath(string codeText, string table) { return kTablePrefix + codeText + kSeparator + table; }

        static bool TableExists(string codeText, string table) { return LanguageSources.loadText(TablePath(codeText, table)) != null; }

        static string LoadTableText(string table)
        {
            return LanguageSources.loadText(TablePath(currentLanguage.ToString(), table)) ?? "";
        }

        public static LanguageCode GetCurrentLanguage()
        {
            EnsureStarted();
            return currentLanguage;
        }

        public static List<string> GetAvailableLanguages()
        {
            EnsureStarted();
            return availableLanguages;
        }

        public static bool SwitchLanguage(string codeText) { return SwitchLanguage(LanguageSettings.ParseLanguageCode(codeText)); }

        public static bool SwitchLanguage(LanguageCode code)
        {
            EnsureStarted();
            if (availableLanguages.Contains(code.ToString()))
            {
                LoadLanguage(code);
                return true;
            }
            Debug.LogError("Language: cannot switch from " + currentLanguage + " to " + code + ": no tables");
            if (currentLanguage == LanguageCode.NONE)
            {
                if (availableLanguages.Count > 0)
                {
                    LoadLanguage(LanguageSettings.ParseLanguageCode(availableLanguages[0]));
                    Debug.LogError("Language: loaded " + currentLanguage + " instead");
                }
                else
                {
                    Debug.LogError("Language: no language has tables, " + code + " neither");
                    Debug.Break();
                }
            }
            return false;
        }

        // A table that fails to parse keeps the entries read before the fault; the other tables, the
        // texture refresh and the broadcast still run. The choice is saved only when every table loaded.
        static void LoadLanguage(LanguageCode code)
        {
            currentLanguage = code;
            tables = new Dictionary<string, Dictionary<string, string>>();
            bool loaded = true;
            foreach (string name in TableNames())
            {
                var table = new Dictionary<string, string>();
                tables[name] = table;
                string text = LoadTableText(name);
                if (text.Length > 0 && !ReadTable(name, text, table))
                    loaded = false;
            }
            if (loaded)
                PlayerPrefs.SetString(kPreferenceKey, code.ToString());
            foreach (LocalizedTexture texture in Object.FindObjectsOfType<LocalizedTexture>())
                texture.Refresh();
            BroadcastToRoots(kChangedMessage, new object[] { currentLanguage });
        }

        internal static bool ReadTable(string name, string text, Dictionary<string, string> table)
        {
            var readerSettings = new XmlReaderSettings();
            readerSettings.DtdProcessing = DtdProcessing.Prohibit;
            readerSettings.XmlResolver = null;
            try
            {
                using (XmlReader reader = XmlReader.Create(new StringReader(text), readerSettings))
                {
                    while (!reader.EOF)
                    {
                        if (reader.NodeType != XmlNodeType.Element || reader.Name != kEntryElement)
                        {
                            reader.Read();
                            continue;
                        }
                        string key = reader.MoveToFirstAttribute() ? reader.Value : "";
                        reader.MoveToElement();
                        // A repeated key keeps its last text.
                        table[key] = UnescapeText(reader.ReadElementContentAsString().Trim());
                    }
                }
                return true;
            }
            catch (XmlException fault)
            {
                Debug.LogError("Language: table " + name + " of " + currentLanguage + " is malformed: " + fault.Message);
                return false;
            }
        }

        public static string UnescapeText(string text)
        {
            if (string.IsNullOrEmpty(text))
                return text;
            for (int i = 0; i < kUnescapes.GetLength(0); ++i)
                text = text.Replace(kUnescapes[i, 0], kUnescapes[i, 1]);
            return text;
        }

        public static string GetText(string key) { return GetText(key, DefaultTableStarted()); }

        public static bool HasText(string key) { return HasText(key, DefaultTableStarted()); }

        static string DefaultTableStarted()
        {
            EnsureStarted();
            return DefaultTable();
        }

        public static string GetText(string key, string table)
        {
            EnsureStarted();
            Dictionary<string, string> entries;
            if (tables == null || table == null || !tables.TryGetValue(table, out entries))
            {
                Debug.LogError("Language: no text table \"" + table + "\" is loaded");
                return "";
            }
            string text;
            if (key == null || !entries.TryGetValue(key, out text))
                return kMissingMarker + key + kMissingMarker;
            return currentLanguage == LanguageCode.AR ? ShapeForDisplay(ReverseText(text)) : text;
        }

        static string ShapeArabic(string text) { return ArabicShaper.Shape(ReverseText(text), false, false); }

        // An Arabic text in reading order as the tables' Arabic texts come back: shaped into its joined
        // letter forms in drawing order for the left-to-right renderer, upper-cased.
        public static string ShapeForDisplay(string text)
        {
            return string.IsNullOrEmpty(text) ? text : ArabicShaper.Shape(text, false, false).ToUpper(CultureInfo.CurrentCulture);
        }

        public static bool HasText(string key, string table)
        {
            EnsureStarted();
            Dictionary<string, string> entries;
            return tables != null && table != null && key != null && tables.TryGetValue(table, out entries) &&
                   entries.ContainsKey(key);
        }

        public static Object LoadLanguageAsset(string name)
        {
            EnsureStarted();
            return LanguageSources.loadAsset(kAssetPrefix + currentLanguage + kSeparator + name);
        }

        public static string ReverseText(string text)
        {
            if (string.IsNullOrEmpty(text))
                return text;
            char[] characters = text.ToCharArray();
            Array.Reverse(characters);
            return new string(characters);
        }

        static void BroadcastToRoots(string message, object[] arguments)
        {
            if (arguments != null && arguments.Length > 1)
                Debug.LogError("Language: " + message + " takes one argument, not " + arguments.Length);
            foreach (GameObject root in Object.FindObjectsOfType<GameObject>())
            {
                if (!root || root.transform.parent != null)
                    continue;
                if (arguments != null && arguments.Length == 1)
                    root.BroadcastMessage(message, arguments[0], SendMessageOptions.DontRequireReceiver);
                else
                    root.BroadcastMessage(message, SendMessageOptions.DontRequireReceiver);
            }
        }

        static readonly string[] kDumpTables = { "Texts", "Menus", "Battle", "Story" };

        // Diagnostic: every Arabic text of the four main tables, shaped, as one log line.
        public static void DumpArabicTexts()
        {
            SwitchLanguage(LanguageCode.AR);
            var dump = new StringBuilder("\n");
            foreach (string name in kDumpTables)
            {
                Dictionary<string, string> entries;
                if (tables == null || !tables.TryGetValue(name, out entries))
                    continue;
                foreach (string text in entries.Values)
                    dump.Append(ShapeArabic(text));
            }
            Debug.Log(dump.ToString());
        }

        // The device's system language as a language code; NONE when it has none here.
        public static LanguageCode MapSystemLanguage(SystemLanguage language)
        {
            int index = (int)language;
            return index >= 0 && index < kSystemLanguageCodes.Length ? kSystemLanguageCodes[index] : LanguageCode.NONE;
        }

        // By the engine's system-language number (Afrikaans 0 .. Vietnamese 39).
        static readonly LanguageCode[] kSystemLanguageCodes = {
            LanguageCode.AF, LanguageCode.AR, LanguageCode.EU, LanguageCode.BE, LanguageCode.BG, LanguageCode.CA,
            LanguageCode.ZH, LanguageCode.CS, LanguageCode.DA, LanguageCode.NL, LanguageCode.EN, LanguageCode.ET,
            LanguageCode.FO, LanguageCode.FI, LanguageCode.FR, LanguageCode.DE, LanguageCode.EL, LanguageCode.HE,
            LanguageCode.HU, LanguageCode.IS, LanguageCode.ID, LanguageCode.IT, LanguageCode.JA, LanguageCode.KO,
            LanguageCode.LV, LanguageCode.LT, LanguageCode.NO, LanguageCode.PL, LanguageCode.PT, LanguageCode.RO,
            LanguageCode.RU, LanguageCode.SR, LanguageCode.SK, LanguageCode.SL, LanguageCode.ES, LanguageCode.SV,
            LanguageCode.TH, LanguageCode.TR, LanguageCode.UK, LanguageCode.VI
        };
    }
}
