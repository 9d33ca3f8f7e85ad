using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Which language the service starts in: saved preference, device language, culture, default.
    [TestFixture]
    public class LanguageStartTests
    {
        [TearDown]
        public void Restore() { TestLanguages.Restore(); }

        static TestLanguages WithTables(params string[] codes)
        {
            var languages = new TestLanguages("Texts");
            foreach (string code in codes)
                languages.Table(code, "Texts", "title", code + " title");
            languages.settings.defaultLanguage = "fr";
            return languages;
        }

        [TestCase("DE", SystemLanguage.English, "iv", true, new[] { "EN", "DE", "FR" }, LanguageCode.DE,
                  TestName = "ASavedPreferenceWins")]
        [TestCase("IT", SystemLanguage.German, "iv", true, new[] { "DE", "FR" }, LanguageCode.DE,
                  TestName = "APreferenceForALanguageNoLongerThereIsIgnored")]
        [TestCase("", SystemLanguage.Portuguese, "iv", true, new[] { "PT_BR", "FR" }, LanguageCode.PT_BR,
                  TestName = "PortugueseWithoutTablesFallsToBrazilian")]
        [TestCase("", SystemLanguage.English, "iv", true, new[] { "EN_US", "FR" }, LanguageCode.EN_US,
                  TestName = "EnglishWithoutTablesFallsToAmerican")]
        [TestCase("", SystemLanguage.Unknown, "de", true, new[] { "DE", "FR" }, LanguageCode.DE,
                  TestName = "AnUnknownDeviceLanguageFallsToTheCulture")]
        [TestCase("", SystemLanguage.Unknown, "iv", true, new[] { "DE", "FR" }, LanguageCode.FR,
                  TestName = "TheExcludedCultureLeavesTheDefault")]
        [TestCase("", SystemLanguage.German, "iv", false, new[] { "DE", "FR" }, LanguageCode.FR,
                  TestName = "WithoutTheSystemFlagTheDefaultIsUsed")]
        [TestCase("DE", SystemLanguage.English, "iv", false, new[] { "EN", "DE", "FR" }, LanguageCode.DE,
                  TestName = "WithoutTheSystemFlagThePreferenceStillWins")]
        public void StartsIn(string saved, SystemLanguage device, string culture, bool useSystem, string[] codes,
                             LanguageCode expected)
        {
            TestLanguages languages = WithTables(codes);
            languages.systemLanguage = device;
            languages.cultureName = culture;
            languages.settings.useSystemLanguage = useSystem;
            languages.Install();
            if (saved.Length > 0)
                PlayerPrefs.SetString(Language.kPreferenceKey, saved);
            LogCapture.Start();
            Assert.AreEqual(expected, Language.GetCurrentLanguage());
            LogCapture.Stop();
            Assert.AreEqual(expected.ToString(), PlayerPrefs.GetString(Language.kPreferenceKey));
        }

        [Test]
        public void AvailableLanguagesFollowTheFirstTableInCodeOrder()
        {
            TestLanguages languages = WithTables("FR", "DE", "AR");
            languages.Install();
            CollectionAssert.AreEqual(new[] { "AR", "DE", "FR" }, Language.GetAvailableLanguages());
        }

        [Test]
        public void WithoutAnyTablesTheLanguageStaysNoneAndLookupsGiveTheEmptyText()
        {
            var languages = new TestLanguages("Texts");
            languages.Install();
            LogCapture.Start();
            Assert.AreEqual(LanguageCode.NONE, Language.GetCurrentLanguage());
            Assert.AreEqual("", Language.GetText("title"));
            string log = LogCapture.Stop();
            StringAssert.Contains("no language has tables", log);
            StringAssert.Contains("no text table", log);
        }

        [Test]
        public void AnUnavailableDefaultLoadsTheFirstAvailableWithAnError()
        {
            TestLanguages languages = WithTables("DE", "EN");
            languages.settings.defaultLanguage = "it";
            languages.Install();
            LogCapture.Start();
            Assert.AreEqual(LanguageCode.DE, Language.GetCurrentLanguage());
            StringAssert.Contains("loaded DE instead", LogCapture.Stop());
        }

        // "it" and "id" upper-case to themselves whatever the culture.
        [TestCase("it", LanguageCode.IT)]
        [TestCase("id", LanguageCode.ID)]
        [TestCase("pt_br", LanguageCode.PT_BR)]
        public void CodeTextsParseInvariantly(string text, LanguageCode expected)
        {
            System.Globalization.CultureInfo before = System.Threading.Thread.CurrentThread.CurrentCulture;
            System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("tr-TR");
            try
            {
                Assert.AreEqual(expected, LanguageSettings.ParseLanguageCode(text));
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = before;
            }
        }

        [Test]
        public void AnUnknownCodeTextIsEnglishWithAnError()
        {
            LogCapture.Start();
            Assert.AreEqual(LanguageCode.EN, LanguageSettings.ParseLanguageCode("xx"));
            StringAssert.Contains("unknown language code \"XX\"", LogCapture.Stop());
        }

        [TestCase(SystemLanguage.Afrikaans, LanguageCode.AF)]
        [TestCase(SystemLanguage.Chinese, LanguageCode.ZH)]
        [TestCase(SystemLanguage.SerboCroatian, LanguageCode.SR)]
        [TestCase(SystemLanguage.Vietnamese, LanguageCode.VI)]
        [TestCase(SystemLanguage.Unknown, LanguageCode.NONE)]
        public void SystemLanguagesMapToCodes(SystemLanguage language, LanguageCode expected)
        {
            Assert.AreEqual(expected, Language.MapSystemLanguage(language));
        }

        [Test]
        public void SettingsOfAnotherTypeAreRefusedWithAnError()
        {
            TestLanguages languages = WithTables("FR");
            languages.settingsObject = ScriptableObject.CreateInstance<RecordSet>();
            languages.Install();
            LogCapture.Start();
            Assert.AreEqual(LanguageCode.NONE, Language.GetCurrentLanguage());
            StringAssert.Contains("not LanguageSettings", LogCapture.Stop());
        }
    }
}
