using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Fonts made by scripts: their character table, glyph records, names and rebuild callback.
    [TestFixture]
    public class FontTests : SceneFixture
    {
        static CharacterInfo Glyph(int index, float width)
        {
            var info = new CharacterInfo();
            info.index = index;
            info.uv = new Rect(0.25f, 0.5f, 0.125f, 0.25f);
            info.vert = new Rect(1, -2, 8, -10);
            info.width = width;
            info.flipped = true;
            return info;
        }

        [Test]
        public void ANewFontIsStaticEmptyAndNamed()
        {
            var font = new Font("Scripted");
            Assert.AreEqual("Scripted", font.name);
            Assert.IsFalse(font.dynamic);
            Assert.AreEqual(0, font.characterInfo.Length);
            Assert.IsFalse(font.HasCharacter('A'));
            Assert.AreEqual("", new Font().name);
        }

        [Test]
        public void TheCharacterTableRoundTripsAndAnswersGlyphQueries()
        {
            var font = new Font();
            font.characterInfo = new[] { Glyph('A', 9), Glyph('B', 7) };
            CharacterInfo[] table = font.characterInfo;
            Assert.AreEqual(2, table.Length);
            Assert.AreEqual('B', table[1].index);
            Assert.AreEqual(new Rect(0.25f, 0.5f, 0.125f, 0.25f), table[1].uv);
            Assert.AreEqual(new Rect(1, -2, 8, -10), table[1].vert);
            Assert.AreEqual(7, table[1].width);
            Assert.IsTrue(table[1].flipped);

            Assert.IsTrue(font.HasCharacter('A'));
            CharacterInfo info;
            Assert.IsTrue(font.GetCharacterInfo('A', out info));
            Assert.AreEqual('A', info.index);
            Assert.AreEqual(9, info.width);
            Assert.AreEqual(new Rect(1, -2, 8, -10), info.vert);
            Assert.AreEqual(new Rect(0.25f, 0.5f, 0.125f, 0.25f), info.uv);
            Assert.IsTrue(info.flipped);
        }

        [Test]
        public void AMissingCharacterLeavesTheRecordAsItWas()
        {
            var font = new Font();
            font.characterInfo = new[] { Glyph('A', 9) };
            CharacterInfo info = Glyph(5, 3);
            Assert.IsFalse(font.GetCharacterInfo('Z', out info, 0, FontStyle.Normal));
            Assert.AreEqual(5, info.index);
            Assert.AreEqual(3, info.width);
            font.RequestCharactersInTexture("AZ");
            Assert.IsFalse(font.HasCharacter('Z'), "a static font cannot add glyphs");
        }

        [Test]
        public void TheMaterialIsStoredAndOnlyDynamicFontsTakeNames()
        {
            var font = new Font();
            LogCapture.Start();
            font.fontNames = new[] { "Liberation Sans", "DejaVu Sans" };
            StringAssert.Contains("Font.names can only be set for dynamic fonts.", LogCapture.Stop());
            Assert.AreEqual(0, font.fontNames.Length);
            Assert.IsNull(font.material);
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            font.material = material;
            Assert.AreEqual(material, font.material);
            font.material = null;
            Assert.IsNull(font.material);
        }

        [Test]
        public void TheRebuildNotificationCallsWhatIsAddedAndNothingWithoutIt()
        {
            var font = new Font();
            MethodInfo notify = typeof(Font).GetMethod("InvokeTextureRebuilt_Internal",
                                                       BindingFlags.Static | BindingFlags.NonPublic);
            notify.Invoke(null, new object[] { font });
            int calls = 0;
            Font.FontTextureRebuildCallback counter = () => ++calls;
            font.textureRebuildCallback += counter;
            notify.Invoke(null, new object[] { font });
            font.textureRebuildCallback -= counter;
            notify.Invoke(null, new object[] { font });
            Assert.AreEqual(1, calls);

            // The plain accessors reach the same field the event combines into.
            font.set_textureRebuildCallback(counter);
            Assert.AreEqual(counter, font.get_textureRebuildCallback());
            notify.Invoke(null, new object[] { font });
            Assert.AreEqual(2, calls);
            font.textureRebuildCallback += counter;
            notify.Invoke(null, new object[] { font });
            Assert.AreEqual(4, calls);
            font.set_textureRebuildCallback(null);
            notify.Invoke(null, new object[] { font });
            Assert.AreEqual(4, calls);
        }

        [Test]
        public void ADynamicFontThatOutgrowsItsTextureTellsScripts()
        {
            var font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            if (font == null)
                Assert.Ignore("no built-in font in this data folder");
            Assert.IsTrue(font.dynamic);
            int rebuilt = 0;
            Font.FontTextureRebuildCallback counter = () => ++rebuilt;
            font.textureRebuildCallback += counter;
            try
            {
                font.RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 160);
                CharacterInfo info;
                Assert.IsTrue(font.GetCharacterInfo('Q', out info, 160));
                Assert.AreEqual('Q', info.index);
                Assert.AreEqual(160, info.size);
                Assert.Greater(info.width, 0);
            }
            finally
            {
                font.textureRebuildCallback -= counter;
            }
            Assert.AreEqual(1, rebuilt, "one notification for the whole request");
        }

        [Test]
        public void VertexCountsAllowFourPerCharacterAndFourMore()
        {
            Assert.AreEqual(4, Font.MaxVertexCountForString(""));
            Assert.AreEqual(44, Font.MaxVertexCountForString("0123456789"));
        }

        [Test]
        public void ATextMeshTakesAFontAndAGoneFontRaises()
        {
            var text = (TextMesh)Make("text").AddComponent(typeof(TextMesh));
            var font = new Font("Mesh font");
            text.font = font;
            Assert.AreEqual(font, text.font);
            text.font = null;
            Assert.IsNull(text.font);

            Object.DestroyImmediate(font);
            Assert.Throws<System.NullReferenceException>(() => { bool unused = font.dynamic; });
        }
    }
}
