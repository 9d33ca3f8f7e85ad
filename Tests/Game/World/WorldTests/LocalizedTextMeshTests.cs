using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Per-language text and style on a text mesh: the English fallback values, switches at run time,
    // a missing style and the text rules.
    [TestFixture]
    public class LocalizedTextMeshTests : SceneFixture
    {
        TestLanguages languages;
        sp2dBitmapFont font;
        Material material;

        [SetUp]
        public void Install()
        {
            languages = new TestLanguages("Menu");
            languages.Table("EN", "Menu", "start", "Start game", "blank", "")
                .Table("DE", "Menu", "start", "Spiel starten", "blank", "");
            languages.settings.defaultLanguage = "EN";
            languages.Install();
            material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            font = Make("Font").AddComponent<sp2dBitmapFont>();
            font.charTable = new sp2dFontChar[256];
            for (int c = 0; c < font.charTable.Length; ++c)
            {
                var glyph = new sp2dFontChar();
                glyph.corner0 = new Vector3(0, 10, 0);
                glyph.corner1 = new Vector3(10, 0, 0);
                glyph.texCoord1 = new Vector3(1, 0, 0);
                glyph.advance = 10;
                font.charTable[c] = glyph;
            }
            font.lineHeight = 12;
            font.texelSize = new Vector2(1, 1);
            font.formatVersion = 1;
            font.material = material;
        }

        [TearDown]
        public void Restore()
        {
            TestLanguages.Restore();
            Object.DestroyImmediate(material);
        }

        static LanguageTextStyle Style(LanguageCode code, Vector3 scale, int wrapWidth, float spacing)
        {
            return new LanguageTextStyle {
                languageCode = code, scale = scale, wrapWidth = wrapWidth, spacing = spacing, lineSpacing = spacing,
                colour = new Color(0.5f, 0.25f, 1f, 1f),
            };
        }

        LocalizedTextMesh MakeLabel(string key, params LanguageTextStyle[] styles) { return MakeLabelIn("Menu", key, styles); }

        // An empty table stands for the language settings' first table.
        LocalizedTextMesh MakeLabelIn(string table, string key, params LanguageTextStyle[] styles)
        {
            GameObject holder = Make("Label " + key);
            holder.SetActive(false);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            sp2dTextMesh mesh = holder.AddComponent<sp2dTextMesh>();
            mesh.SetFont(font);
            mesh.SetText("before");
            LocalizedTextMesh label = holder.AddComponent<LocalizedTextMesh>();
            label.textKey = key;
            label.tableName = table;
            label.styles.AddRange(styles);
            holder.SetActive(true);
            Frames.Run(1);
            return label;
        }

        [Test]
        public void ALanguagesEmptyScaleAndWrapTakeTheEnglishStyles()
        {
            Language.SwitchLanguage(LanguageCode.DE);
            LocalizedTextMesh label = MakeLabel("start", Style(LanguageCode.EN, Vector3.one, 300, 2f),
                                                Style(LanguageCode.DE, Vector3.zero, 0, 4f));
            Assert.AreEqual(Vector3.one, label.textMesh.GetScale());
            Assert.AreEqual(300, label.textMesh.GetWrapWidth());
            Assert.AreEqual(4f, label.textMesh.GetCharacterSpacing());
            Assert.AreEqual("SPIEL STARTEN", label.textMesh.GetText());
            Assert.AreEqual(LanguageCode.DE, label.currentLanguage);
        }

        [Test]
        public void ASwitchRestylesAndRefillsEveryEnabledLabel()
        {
            LanguageTextStyle english = Style(LanguageCode.EN, Vector3.one, 300, 1f);
            LanguageTextStyle german = Style(LanguageCode.DE, new Vector3(2f, 2f, 1f), 200, 3f);
            LocalizedTextMesh first = MakeLabel("start", english, german);
            LocalizedTextMesh second = MakeLabel("start", english, german);
            LocalizedTextMesh disabled = MakeLabel("start", english, german);
            disabled.enabled = false;
            Assert.AreEqual("START GAME", first.textMesh.GetText());

            Language.SwitchLanguage(LanguageCode.DE);
            foreach (LocalizedTextMesh label in new[] { first, second })
            {
                Assert.AreEqual("SPIEL STARTEN", label.textMesh.GetText());
                Assert.AreEqual(new Vector3(2f, 2f, 1f), label.textMesh.GetScale());
                Assert.AreEqual(200, label.textMesh.GetWrapWidth());
            }
            Assert.AreEqual("START GAME", disabled.textMesh.GetText());
            Assert.AreEqual(LanguageCode.EN, disabled.currentLanguage);
        }

        [Test]
        public void ASwitchRefillsALabelWhoseKeyIsInTheDefaultTable()
        {
            LocalizedTextMesh label = MakeLabelIn("", "start", Style(LanguageCode.EN, Vector3.one, 300, 1f),
                                                  Style(LanguageCode.DE, Vector3.one, 300, 1f));
            Assert.AreEqual("START GAME", label.textMesh.GetText());
            Language.SwitchLanguage(LanguageCode.DE);
            Assert.AreEqual("SPIEL STARTEN", label.textMesh.GetText());
        }

        [Test]
        public void AMissingStyleLogsTheLanguageAndStillSetsTheText()
        {
            LogCapture.Start();
            LocalizedTextMesh label = MakeLabel("start", Style(LanguageCode.DE, new Vector3(3f, 3f, 1f), 100, 5f));
            string log = LogCapture.Stop();
            StringAssert.Contains("no style for language " + (int)LanguageCode.EN, log);
            Assert.AreNotEqual(new Vector3(3f, 3f, 1f), label.textMesh.GetScale());
            Assert.AreEqual("START GAME", label.textMesh.GetText());
        }

        [Test]
        public void TextRules()
        {
            LanguageTextStyle english = Style(LanguageCode.EN, Vector3.one, 300, 1f);
            Assert.AreEqual("before", MakeLabel("blank", english).textMesh.GetText(), "an empty text");

            LocalizedTextMesh kept = MakeLabel("start", english);
            kept.keepCase = true;
            kept.Refresh(true);
            Assert.AreEqual("Start game", kept.textMesh.GetText());

            LocalizedTextMesh styledOnly = MakeLabel("start", english);
            styledOnly.keepText = true;
            styledOnly.textMesh.SetText("mine");
            styledOnly.Refresh(true);
            Assert.AreEqual("mine", styledOnly.textMesh.GetText());
            Assert.AreSame(font, styledOnly.textMesh.GetFont(), "font index 0 keeps the font");
        }

        [Test]
        public void AFontIndexBeyondTheListStopsTheRefresh()
        {
            LanguageTextStyle odd = Style(LanguageCode.EN, new Vector3(2f, 2f, 1f), 300, 1f);
            odd.fontIndex = 39;
            LogCapture.Start();
            LocalizedTextMesh label = MakeLabel("start", odd);
            StringAssert.Contains("font index 39", LogCapture.Stop());
            Assert.AreEqual(Vector3.one, label.textMesh.GetScale());
        }
    }
}
