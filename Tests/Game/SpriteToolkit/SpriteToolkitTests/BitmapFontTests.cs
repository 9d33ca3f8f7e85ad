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

        // Variant ids "one" and "two" name the wrappers "sp2d/One" and "sp2d/Two".
        sp2dBitmapFont MakeVariantFont(out sp2dBitmapFont one, out sp2dBitmapFont two)
        {
            one = MakeFont();
            two = MakeFont();
            var wrappers = new Dictionary<string, Object>();
            foreach (var pair in new[] { new KeyValuePair<string, sp2dBitmapFont>("sp2d/One", one),
                                         new KeyValuePair<string, sp2dBitmapFont>("sp2d/Two", two) })
            {
                var wrapper = ScriptableObject.CreateInstance<sp2dResourceAsset>();
                wrapper.objectReference = pair.Value;
                wrappers[pair.Key] = wrapper;
            }
            sp2dSystemSettings.resourceLoader = (path, type) =>
            {
                Object found;
                return wrappers.TryGetValue(path, out found) ? found : null;
            };
            var first = new sp2dResourceTableEntry();
            first.resourceId = "one";
            first.resourceName = "One";
            var second = new sp2dResourceTableEntry();
            second.resourceId = "two";
            second.resourceName = "Two";
            sp2dSystemSettings.GetInstance().resourceTable = new[] { first, second };
            sp2dBitmapFont font = MakeFont();
            font.hasPlatformVariants = true;
            font.platformNames = new[] { "1x", "2x", "3x" };
            font.platformResourceIds = new[] { "one", "two", "" };
            return font;
        }

        [TestCase("2x", 1, TestName = "TheCurrentPlatformPicksItsFontVariant")]
        [TestCase("4x", 0, TestName = "AnUnknownPlatformTakesTheFirstFontVariant")]
        [TestCase("3x", 0, TestName = "AnEmptyFontIdTakesTheFirstVariant")]
        public void FontVariantsFollowThePlatform(string platform, int expected)
        {
            sp2dBitmapFont one, two;
            sp2dBitmapFont font = MakeVariantFont(out one, out two);
            sp2dSystemSettings.SetCurrentPlatform(platform);
            sp2dBitmapFont effective = font.GetEffectiveInstance();
            Assert.AreSame(expected == 0 ? one : two, effective);
            Assert.AreEqual(effective.material, effective.materialInstance);
            Assert.AreSame(effective, font.GetEffectiveInstance());
        }

        [Test]
        public void AnInstancingFontSharesItsCollectionsMaterialInstance()
        {
            sp2dBitmapFont font = MakeFont();
            sp2dSpriteCollectionData collection = MakeCollection("Glyphs", 1);
            collection.materials = new[] { font.material };
            font.instancesMaterial = true;
            font.sourceCollection = collection;
            sp2dBitmapFont effective = font.GetEffectiveInstance();
            Assert.IsNotNull(collection.materialInstances);
            Assert.AreEqual(collection.materialInstances[0], effective.materialInstance);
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
