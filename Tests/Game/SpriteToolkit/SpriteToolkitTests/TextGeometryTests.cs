using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Measuring, anchoring, wrapping and the inline style codes of the text layout.
    [TestFixture]
    public class TextGeometryTests : TextFixture
    {
        static readonly Color32 kRed = new Color32(255, 0, 0, 255);

        [Test]
        public void TwoLettersMeasureTwentyByOneLine()
        {
            AreNear(new Vector2(20, -12), Measure(Settings("ab"), MakeFont()), 1e-5f, "size");
        }

        [TestCase(sp2dTextAnchor.LowerLeft, 12f, 0f)]
        [TestCase(sp2dTextAnchor.UpperLeft, -12f, -24f)]
        [TestCase(sp2dTextAnchor.MiddleLeft, 0f, -12f)]
        public void AnchorsPlaceThePenLines(int anchor, float firstLine, float secondLine)
        {
            sp2dTextMeshSettings settings = Settings("ab\ncd");
            settings.anchor = anchor;
            Layout layout = Fill(settings, MakeFont());
            Assert.AreEqual(4, layout.slots);
            // The lower vertices of a glyph sit on its pen line.
            Assert.AreEqual(firstLine, layout.positions[2].y, 1e-5f, "first line");
            Assert.AreEqual(secondLine, layout.positions[4 * 2 + 2].y, 1e-5f, "second line");
        }

        [TestCase(1, -3.75f)]
        [TestCase(2, -4.5f)]
        public void CentredAnchorsSnapToTexelsFromVersionTwo(int version, float expected)
        {
            sp2dBitmapFont font = MakeFont();
            font.formatVersion = version;
            font.texelSize = new Vector2(1.5f, 1.5f);
            sp2dTextMeshSettings settings = Settings("a");
            settings.anchor = sp2dTextAnchor.UpperCenter;
            Assert.AreEqual(expected, sp2dTextGeometry.XAnchorOffset(7.5f, sp2dTextGeometry.SetParams(settings, font, "a")),
                            1e-5f);
        }

        [TestCase(LanguageCode.EN, "abc def", 50, "abc \ndef", TestName = "WrapBreaksAfterTheLastSpace")]
        [TestCase(LanguageCode.EN, "abcdefgh", 50, "abcde\nfgh", TestName = "AnOverLongWordBreaksWhereItStopsFitting")]
        [TestCase(LanguageCode.EN, "a bcd", 30, "a \nbcd", TestName = "EnglishBreaksAtTheSpace")]
        [TestCase(LanguageCode.JA, "a bcd", 30, "a b\ncd", TestName = "JapaneseBreaksAnywhere")]
        [TestCase(LanguageCode.AR, "abc de", 30, " de\nabc", TestName = "ArabicPutsTheLogicalStartOnTop")]
        public void Wraps(LanguageCode language, string text, int width, string expected)
        {
            Assert.IsTrue(Language.SwitchLanguage(language));
            sp2dTextMesh mesh = MakeTextMesh(MakeFont(), "");
            mesh.SetFormatting(true);
            mesh.SetWrapWidth(width);
            Assert.AreEqual(expected, mesh.FormatText(text));
        }

        // Two Arabic lines, beh alef then teh alef in reading order, stored as the content build writes an
        // Arabic table (each line reversed in its place), come back from the service and through a
        // wrapping text mesh with the first line on top: final alef and initial beh, then final alef and
        // initial teh.
        [Test]
        public void ATwoLineArabicTextShowsItsFirstLineOnTop()
        {
            languages.Table("AR", "Texts", "two", "\u0627\u0628\n\u0627\u062A");
            Language.ResetForTests();
            Assert.IsTrue(Language.SwitchLanguage(LanguageCode.AR));
            sp2dBitmapFont font = MakeFont();
            var glyphs = new sp2dFontChar[0x10000];
            for (int c = 0; c < glyphs.Length; ++c)
                glyphs[c] = c < font.charTable.Length ? font.charTable[c] : Glyph(10, 10, 10);
            font.charTable = glyphs;
            sp2dTextMesh mesh = MakeTextMesh(font, "");
            mesh.SetFormatting(true);
            mesh.SetWrapWidth(1000);
            Assert.AreEqual("\uFE8E\uFE91\n\uFE8E\uFE97", mesh.FormatText(Language.GetText("two")));
        }

        [Test]
        public void WithoutFormattingTheTextStaysAsItIs()
        {
            sp2dTextMesh mesh = MakeTextMesh(MakeFont(), "");
            mesh.SetWrapWidth(10);
            Assert.AreEqual("abc def", mesh.FormatText("abc def"));
        }

        static Layout Styled(string text, sp2dBitmapFont font)
        {
            sp2dTextMeshSettings settings = Settings(text);
            settings.inlineStyles = true;
            return Fill(settings, font);
        }

        [TestCase("^cf00fa", 1, 255, 0, 0, 255, TestName = "AShortColourCode")]
        [TestCase("^Cff000080a", 1, 255, 0, 0, 128, TestName = "ALongColourCode")]
        [TestCase("^cxyzwa", 1, 255, 0, 255, 255, TestName = "ABadColourCodeGivesTheErrorColour")]
        [TestCase("^cfa", 0, 255, 0, 255, 255, TestName = "AShortArgumentGivesTheErrorColourAndTakesItsLength")]
        public void ColourCodesColourTheFollowingLetter(string text, int slots, int r, int g, int b, int a)
        {
            Layout layout = Styled(text, MakeFont());
            var expected = new Color32((byte)r, (byte)g, (byte)b, (byte)a);
            Assert.AreEqual(slots, layout.slots);
            Assert.AreEqual(expected, sp2dTextGeometry.styleTopColor);
            for (int v = 0; v < 4 * slots; ++v)
                Assert.AreEqual(expected, layout.colors[v], "vertex " + v);
        }

        [Test]
        public void AGradientCodeColoursTopAndBottom()
        {
            Layout layout = Styled("^gf00f00ffa", MakeFont());
            Assert.AreEqual(kRed, layout.colors[0]);
            Assert.AreEqual(kRed, layout.colors[1]);
            Assert.AreEqual(new Color32(0, 0, 255, 255), layout.colors[2]);
            Assert.AreEqual(new Color32(0, 0, 255, 255), layout.colors[3]);
        }

        [Test]
        public void TwoCaretsDrawOneAndATrailingCaretIsMeasuredButNotDrawn()
        {
            sp2dTextMeshSettings settings = Settings("a^^b^");
            settings.inlineStyles = true;
            sp2dBitmapFont font = MakeFont();
            font.charTable['^'] = Glyph(10, 4, 4);
            Layout layout = Fill(settings, font);
            Assert.AreEqual(3, layout.slots);
            Assert.AreEqual(14f, layout.positions[4 * 1 + 1].x, 1e-5f, "the caret's own glyph in slot 1");
            Assert.AreEqual(40f, Measure(settings, font).x, 1e-5f);
        }

        [Test]
        public void ADigitCodeSelectsTheGradientAndIsMeasured()
        {
            sp2dBitmapFont font = MakeFont();
            font.hasGradientTexture = true;
            font.gradientCount = 4;
            sp2dTextMeshSettings settings = Settings("^1a");
            settings.inlineStyles = true;
            Layout layout = Fill(settings, font);
            Assert.AreEqual(1, layout.slots);
            Assert.AreEqual(0.25f, sp2dTextGeometry.gradientOffset, 1e-6f);
            Assert.AreEqual(0.25f, layout.uv2s[0].x, 1e-6f);
            Assert.AreEqual(20f, Measure(settings, font).x, 1e-5f);
        }

        [Test]
        public void LayoutStopsAtTheSlotLimit()
        {
            sp2dTextMeshSettings settings = Settings("abcdef");
            settings.maxCharacters = 3;
            Layout layout = Fill(settings, MakeFont());
            Assert.AreEqual(3, layout.slots);
            Assert.AreEqual(30f, Measure(settings, MakeFont()).x, 1e-5f);
        }

        [Test]
        public void SpacingKerningAndScaleWidenTheText()
        {
            sp2dBitmapFont font = MakeFont();
            var pair = new sp2dFontKerningPair();
            pair.first = 'a';
            pair.second = 'b';
            pair.amount = -3;
            font.kerningPairs = new[] { pair };
            sp2dTextMeshSettings settings = Settings("ab");
            settings.kerningEnabled = true;
            settings.characterSpacing = 1;
            settings.scale = new Vector3(2, 1, 1);
            Assert.AreEqual((10 + 1) * 2 * 2 - 3 * 2, Measure(settings, font).x, 1e-5f);
        }

        [Test]
        public void IndicesMakeTwoTrianglesASlot()
        {
            sp2dTextMeshSettings settings = Settings("");
            settings.maxCharacters = 2;
            var indices = new int[12];
            sp2dTextGeometry.SetTextMeshIndices(indices, 0, 4, sp2dTextGeometry.SetParams(settings, MakeFont(), ""));
            CollectionAssert.AreEqual(new[] { 4, 5, 7, 6, 4, 7, 8, 9, 11, 10, 8, 11 }, indices);
        }
    }
}
