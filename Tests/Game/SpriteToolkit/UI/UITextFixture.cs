using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // The UI fixture with text labels: a table font of ASCII glyphs 10 texels wide advancing 10, drawn at
    // a scale of 0.01, so a character is 0.1 world units wide; the language service on an English table.
    public class UITextFixture : UIFixture
    {
        protected const float kCharacterWidth = 0.1f;
        TestLanguages languages;
        protected sp2dBitmapFont font;

        [SetUp]
        public void StartText()
        {
            languages = new TestLanguages("Texts");
            languages.Table("EN", "Texts", "a", "a");
            languages.settings.defaultLanguage = "en";
            languages.Install();
            font = MakeFont();
        }

        [TearDown]
        public void StopText()
        {
            sp2dTextMeshUpdateQueue.FlushAll();
            TestLanguages.Restore();
        }

        sp2dBitmapFont MakeFont()
        {
            var made = Make("Font").AddComponent<sp2dBitmapFont>();
            made.charTable = new sp2dFontChar[128];
            for (int c = 0; c < made.charTable.Length; ++c)
            {
                var glyph = new sp2dFontChar();
                glyph.corner0 = new Vector3(0, 10, 0);
                glyph.corner1 = new Vector3(10, 0, 0);
                glyph.texCoord0 = new Vector3(0, 1, 0);
                glyph.texCoord1 = new Vector3(1, 0, 0);
                glyph.advance = 10;
                made.charTable[c] = glyph;
            }
            made.lineHeight = 12;
            made.texelSize = new Vector2(1, 1);
            made.formatVersion = 1;
            made.material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            return made;
        }

        protected sp2dTextMesh MakeLabel(string name, Transform parent, int anchor = sp2dTextAnchor.MiddleLeft)
        {
            GameObject holder = Make(name, parent);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var label = holder.AddComponent<sp2dTextMesh>();
            label.SetFont(font);
            label.SetScale(new Vector3(0.01f, 0.01f, 0.01f));
            label.SetAnchor(anchor);
            label.SetMaxCharacters(64);
            label.CommitAllPending();
            return label;
        }
    }
}
