using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Reading the text tables, lookups, switching and the language-changed broadcast.
    [TestFixture]
    public class LanguageTableTests : SceneFixture
    {
        TestLanguages languages;

        [SetUp]
        public void Install()
        {
            languages = new TestLanguages("Texts", "Menus");
            languages.settings.defaultLanguage = "en";
            languages.Table("EN", "Texts", "title", "  Title \n ", "quote", "&amp;lt;b&amp;gt; &amp;quot;x&amp;quot; &amp;apos;",
                            "twice", "&amp;amp;lt;");
            languages.Table("EN", "Menus", "start", "Start");
            languages.Table("DE", "Texts", "title", "Titel");
            languages.Install();
        }

        [TearDown]
        public void Restore() { TestLanguages.Restore(); }

        [Test]
        public void TextsAreTrimmedAndUnescapedOnce()
        {
            Assert.AreEqual("Title", Language.GetText("title"));
            Assert.AreEqual("<b> \"x\" '", Language.GetText("quote"));
            // The ampersand goes last: an escaped escape stays one escape.
            Assert.AreEqual("&lt;", Language.GetText("twice"));
            Assert.AreEqual("Start", Language.GetText("start", "Menus"));
        }

        [Test]
        public void AnEntryWithoutAttributesKeysTheEmptyText()
        {
            languages.RawTable("EN", "Texts", "<root><group><entry>bare</entry></group><entry key=\"a\">A</entry></root>");
            Language.ResetForTests();
            Assert.AreEqual("bare", Language.GetText(""));
            Assert.AreEqual("A", Language.GetText("a"));
            Assert.IsTrue(Language.HasText(""));
        }

        [Test]
        public void AMissingKeyGivesTheMarkedKeyWithoutALog()
        {
            LogCapture.Start();
            Assert.AreEqual("###nothing###", Language.GetText("nothing"));
            Assert.IsFalse(Language.HasText("nothing"));
            Assert.AreEqual("", LogCapture.Stop());
        }

        [Test]
        public void AnUnknownTableLogsAndGivesTheEmptyText()
        {
            LogCapture.Start();
            Assert.AreEqual("", Language.GetText("title", "Credits"));
            StringAssert.Contains("no text table \"Credits\"", LogCapture.Stop());
            Assert.IsFalse(Language.HasText("title", "Credits"));
        }

        [Test]
        public void AMissingTableFileGivesAnEmptyTable()
        {
            Assert.IsTrue(Language.SwitchLanguage("de"));
            Assert.AreEqual("Titel", Language.GetText("title"));
            Assert.AreEqual("###start###", Language.GetText("start", "Menus"));
        }

        [Test]
        public void AnUnavailableLanguageKeepsTheLoadedOne()
        {
            LogCapture.Start();
            Assert.IsFalse(Language.SwitchLanguage(LanguageCode.JA));
            StringAssert.Contains("cannot switch from EN to JA", LogCapture.Stop());
            Assert.AreEqual(LanguageCode.EN, Language.GetCurrentLanguage());
            Assert.AreEqual("Title", Language.GetText("title"));
        }

        public class LanguageListener : MonoBehaviour
        {
            public readonly List<LanguageCode> heard = new List<LanguageCode>();

            void OnLanguageChanged(LanguageCode code) { heard.Add(code); }
        }

        [Test]
        public void SwitchingToTheLoadedLanguageReloadsAndBroadcastsAgain()
        {
            Language.GetCurrentLanguage();
            LanguageListener child = Make("Child", Make("Root").transform).AddComponent<LanguageListener>();
            int loads = languages.loadedPaths.Count;
            Assert.IsTrue(Language.SwitchLanguage(LanguageCode.EN));
            Assert.IsTrue(Language.SwitchLanguage(LanguageCode.EN));
            CollectionAssert.AreEqual(new[] { LanguageCode.EN, LanguageCode.EN }, child.heard);
            Assert.AreEqual(loads + 4, languages.loadedPaths.Count, "both tables read on each switch");
        }

        [Test]
        public void AMalformedTableKeepsWhatWasReadAndTheLoadGoesOn()
        {
            languages.RawTable("DE", "Texts", "<texts><entry key=\"a\">A</entry><entry key=\"b\">B</oops></texts>");
            languages.Table("DE", "Menus", "start", "Los");
            Language.GetCurrentLanguage();
            LanguageListener listener = Make("Root").AddComponent<LanguageListener>();
            LogCapture.Start();
            Assert.IsTrue(Language.SwitchLanguage(LanguageCode.DE));
            StringAssert.Contains("table Texts of DE is malformed", LogCapture.Stop());
            Assert.AreEqual("A", Language.GetText("a"));
            Assert.AreEqual("Los", Language.GetText("start", "Menus"));
            CollectionAssert.AreEqual(new[] { LanguageCode.DE }, listener.heard);
            // The failed load is not remembered for the next start.
            Assert.AreEqual("EN", PlayerPrefs.GetString(Language.kPreferenceKey));
        }

        [Test]
        public void ArabicTextsComeBackReversedAndShaped()
        {
            // Arabic tables hold display order: alef beh is logical beh alef, shaped to final alef and
            // initial beh; Latin is upper-cased.
            languages.Table("AR", "Texts", "word", "\u0627\u0628", "latin", "ba");
            Language.ResetForTests();
            Assert.IsTrue(Language.SwitchLanguage(LanguageCode.AR));
            Assert.AreEqual("\uFE8E\uFE91", Language.GetText("word"));
            Assert.AreEqual("AB", Language.GetText("latin"));
        }

        [Test]
        public void ReverseTextReversesCharacters()
        {
            Assert.AreEqual("cba", Language.ReverseText("abc"));
            Assert.AreEqual("", Language.ReverseText(""));
        }
    }
}
