using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class BitmapFontTests : TextFixture
    {
        [Test]
        public void ACodePointPastTheTableDrawsGlyphZero()
        {
            sp2dBitmapFont font = MakeFont();
            Assert.AreSame(font.charTable[0], font.GetChar(0x400));
            Assert.AreEqual(7f, Measure(Settings("\u0400"), font).x, 1e-5f);
        }

        [Test]
        public void ADictionaryFontKeepsTheLaterGlyphOfARepeatedKeyAndFallsBackToZero()
        {
            sp2dBitmapFont font = MakeFont();
            font.usesDictionary = true;
            sp2dFontChar zero = Glyph(5, 5, 5), first = Glyph(1, 1, 1), later = Glyph(2, 2, 2);
            font.dictionaryKeys = new List<int> { 0, 0x627, 0x627 };
            font.dictionaryValues = new List<sp2dFontChar> { zero, first, later };
            Assert.AreSame(later, font.GetChar(0x627));
            Assert.AreSame(zero, font.GetChar(0x628));
        }

        [Test]
        public void SetDictionaryWritesBothLists()
        {
            sp2dBitmapFont font = MakeFont();
            var glyphs = new Dictionary<int, sp2dFontChar> { { 0, Glyph(1, 1, 1) }, { 65, Glyph(2, 2, 2) } };
            font.SetDictionary(glyphs);
            CollectionAssert.AreEqual(new[] { 0, 65 }, font.dictionaryKeys);
            Assert.AreSame(glyphs[65], font.dictionaryValues[1]);
        }

        [Test]
        public void TheEffectiveInstanceIsKeptWhileItsMaterialLives()
        {
            sp2dBitmapFont font = MakeFont();
            Assert.AreSame(font, font.GetEffectiveInstance());
            Assert.AreEqual(font.material, font.materialInstance);
            font.ResetPlatformData();
            Assert.IsNull(font.materialInstance);
            Assert.AreSame(font, font.GetEffectiveInstance());
        }

        [Test]
        public void AVariantThatDoesNotLoadLeavesNoFontWithALog()
        {
            sp2dBitmapFont font = MakeFont();
            font.hasPlatformVariants = true;
            font.platformNames = new[] { "2x" };
            font.platformResourceIds = new[] { "missing" };
            LogCapture.Start();
            Assert.IsNull(font.GetEffectiveInstance());
            StringAssert.Contains("could not be loaded", LogCapture.Stop());
        }
    }
}
