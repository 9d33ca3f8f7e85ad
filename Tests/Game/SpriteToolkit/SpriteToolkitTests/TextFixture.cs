using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A table font of ASCII glyphs 10 units wide and 10 high above the pen line, advancing 10, line
    // height 12, one unit a texel; glyph 0 advances 7. Text meshes on objects of the test; the language
    // service on English tables unless a test installs others.
    public class TextFixture : ToolkitFixture
    {
        protected TestLanguages languages;

        [SetUp]
        public void StartText()
        {
            languages = new TestLanguages("Texts");
            foreach (string code in new[] { "EN", "AR", "JA" })
                languages.Table(code, "Texts", "a", "a");
            languages.settings.defaultLanguage = "en";
            languages.Install();
            sp2dTextMeshUpdateQueue.FlushAll();
        }

        [TearDown]
        public void StopText() { TestLanguages.Restore(); }

        protected static sp2dFontChar Glyph(float advance, float width, float height)
        {
            var glyph = new sp2dFontChar();
            glyph.corner0 = new Vector3(0, height, 0);
            glyph.corner1 = new Vector3(width, 0, 0);
            glyph.texCoord0 = new Vector3(0, 1, 0);
            glyph.texCoord1 = new Vector3(1, 0, 0);
            glyph.advance = advance;
            return glyph;
        }

        protected sp2dBitmapFont MakeFont()
        {
            var font = Make("Font").AddComponent<sp2dBitmapFont>();
            font.charTable = new sp2dFontChar[128];
            for (int c = 0; c < font.charTable.Length; ++c)
                font.charTable[c] = c == 0 ? Glyph(7, 7, 10) : Glyph(10, 10, 10);
            font.charTable['\n'] = Glyph(0, 0, 0);
            font.lineHeight = 12;
            font.texelSize = new Vector2(1, 1);
            font.formatVersion = 1;
            font.material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            return font;
        }

        protected static sp2dTextMeshSettings Settings(string text)
        {
            var settings = new sp2dTextMeshSettings();
            settings.text = text;
            settings.upgradeVersion = 1;
            settings.maxCharacters = 32;
            return settings;
        }

        protected sp2dTextMesh MakeTextMesh(sp2dBitmapFont font, string text)
        {
            GameObject holder = Make("Text");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var mesh = holder.AddComponent<sp2dTextMesh>();
            mesh.SetFont(font);
            mesh.SetText(text);
            mesh.CommitAllPending();
            return mesh;
        }

        // Vertex arrays of a layout of the text in the font.
        protected class Layout
        {
            public Vector3[] positions;
            public Vector2[] uvs;
            public Vector2[] uv2s;
            public Color32[] colors;
            public int slots;
        }

        protected static Layout Fill(sp2dTextMeshSettings settings, sp2dBitmapFont font)
        {
            var layout = new Layout();
            int n = 4 * settings.maxCharacters;
            layout.positions = new Vector3[n];
            layout.uvs = new Vector2[n];
            layout.uv2s = new Vector2[n];
            layout.colors = new Color32[n];
            layout.slots = sp2dTextGeometry.FillTextData(layout.positions, layout.uvs, layout.uv2s, layout.colors, 0,
                                                         sp2dTextGeometry.SetParams(settings, font, settings.text));
            return layout;
        }

        protected static Vector2 Measure(sp2dTextMeshSettings settings, sp2dBitmapFont font)
        {
            return sp2dTextGeometry.MeasureText(settings.text, sp2dTextGeometry.SetParams(settings, font, settings.text));
        }
    }
}
