using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class ColorBlockTests
    {
        static Color Of(ColorBlock block, int state)
        {
            switch (state)
            {
                case 0: return block.idleColor;
                case 1: return block.hoveredColor;
                case 2: return block.pushedColor;
                default: return block.unavailableColor;
            }
        }

        [TestCase(0, 255, 255, 255, 255)]
        [TestCase(1, 245, 245, 245, 255)]
        [TestCase(2, 200, 200, 200, 255)]
        [TestCase(3, 200, 200, 200, 128)]
        public void DefaultsAreTheEightBitColoursDividedBy255(int state, int r, int g, int b, int a)
        {
            Color colour = Of(ColorBlock.defaults, state);
            Assert.AreEqual(r / 255f, colour.r, 1e-6f);
            Assert.AreEqual(g / 255f, colour.g, 1e-6f);
            Assert.AreEqual(b / 255f, colour.b, 1e-6f);
            Assert.AreEqual(a / 255f, colour.a, 1e-6f);
        }

        [Test]
        public void DefaultsMultiplyByOneAndFadeInATenthOfASecondAndAreANewValueEachTime()
        {
            ColorBlock block = ColorBlock.defaults;
            Assert.AreEqual(1.0f, block.tintMultiplier);
            Assert.AreEqual(0.1f, block.fadeTime);
            block.fadeTime = 3f;
            Assert.AreEqual(0.1f, ColorBlock.defaults.fadeTime);
        }

        [Test]
        public void ValuesOutsideTheUsualRangesAreStoredAsSet()
        {
            ColorBlock block = ColorBlock.defaults;
            block.pushedColor = new Color(2f, -1f, 0.5f, 7f);
            block.tintMultiplier = -2f;
            block.fadeTime = -0.5f;
            Assert.AreEqual(new Color(2f, -1f, 0.5f, 7f), block.pushedColor);
            Assert.AreEqual(-2f, block.tintMultiplier);
            Assert.AreEqual(-0.5f, block.fadeTime);
        }
    }
}
