using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The per-language texture swap on materials, renderers and the refused target types.
    [TestFixture]
    public class LocalizedTextureTests : SceneFixture
    {
        TestLanguages languages;
        Texture2D english, german;

        [SetUp]
        public void Install()
        {
            languages = new TestLanguages("Texts");
            languages.Table("EN", "Texts", "a", "A").Table("DE", "Texts", "a", "B");
            languages.settings.defaultLanguage = "en";
            languages.Install();
            // The start-up unloads unused assets: the test's own stay out of that.
            english = new Texture2D(2, 2);
            english.name = "sign";
            english.hideFlags = HideFlags.DontSave;
            german = new Texture2D(2, 2);
            german.name = "sign";
            german.hideFlags = HideFlags.DontSave;
            languages.assets[Language.kAssetPrefix + "DE/sign"] = german;
        }

        [TearDown]
        public void Restore() { TestLanguages.Restore(); }

        [Test]
        public void AGuiTextureTargetTakesTheLanguagesTextureOnSwitch()
        {
            var element = Make("Sign").AddComponent<GUITexture>();
            element.texture = english;
            var localized = Make("Localizer").AddComponent<LocalizedTexture>();
            localized.target = element;
            Language.SwitchLanguage(LanguageCode.EN);
            Assert.AreEqual(english, element.texture, "no English asset: unchanged");
            Language.SwitchLanguage(LanguageCode.DE);
            Assert.AreEqual(german, element.texture);
        }

        [Test]
        public void ASubtypeOfARendererIsRefusedWithAnError()
        {
            var localized = Make("Sign").AddComponent<LocalizedTexture>();
            localized.target = Make("Skinned").AddComponent<SkinnedMeshRenderer>();
            LogCapture.Start();
            localized.Refresh();
            StringAssert.Contains("cannot localise a SkinnedMeshRenderer", LogCapture.Stop());
        }

        [Test]
        public void NoTargetIsLogged()
        {
            var localized = Make("Sign").AddComponent<LocalizedTexture>();
            LogCapture.Start();
            localized.Refresh();
            StringAssert.Contains("no target", LogCapture.Stop());
        }
    }
}
