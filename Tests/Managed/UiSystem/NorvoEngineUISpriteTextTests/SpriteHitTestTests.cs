using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // An 8 x 8 sprite, opaque but for a transparent 3 x 3 block in its lower-left corner, over a 100 x 100
    // rect.
    [TestFixture]
    public class SpriteHitTestTests : SpriteGraphicFixture
    {
        Texture2D m_Texture;

        [SetUp]
        public void MakeCorneredSprite()
        {
            m_Texture = MakeTexture(8, 8);
            var pixels = new Color[64];
            for (int i = 0; i < 64; ++i)
                pixels[i] = (i % 8) < 3 && (i / 8) < 3 ? new Color(1, 1, 1, 0) : Color.white;
            m_Texture.SetPixels(pixels);
            m_Texture.Apply();
            m_Graphic.sprite = MakeSprite(m_Texture, Vector4.zero);
            m_Graphic.rectTransform.sizeDelta = new Vector2(100, 100);
        }

        // Overlay canvases put world space on screen pixels.
        Vector2 ScreenAt(float x, float y)
        {
            return RectTransformUtility.WorldToScreenPoint(null, m_Graphic.transform.TransformPoint(new Vector3(x, y, 0)));
        }

        bool HitAt(float x, float y) { return m_Graphic.AllowsRaycastAt(ScreenAt(x, y), null); }

        [Test]
        public void ATransparentCornerIsRefusedAndTheOpaqueMiddleAccepted()
        {
            m_Graphic.hitAlphaThreshold = 0.5f;
            Assert.IsFalse(HitAt(-45, -45), "the transparent corner");
            Assert.IsTrue(HitAt(0, 0), "the middle");
            Assert.IsFalse(HitAt(-80, -80), "outside the sprite reads the edge texel");
        }

        [Test]
        public void AtThresholdOneNoTexelIsRead()
        {
            m_Texture.Apply(false, true);
            LogCapture.Start();
            Assert.IsTrue(HitAt(-45, -45));
            StringAssert.DoesNotContain("not readable", LogCapture.Stop());
        }

        [Test]
        public void AnUnreadableTextureLogsTheEnginesMessageAndAcceptsEveryTime()
        {
            m_Texture.Apply(false, true);
            m_Graphic.hitAlphaThreshold = 0.5f;
            for (int attempt = 0; attempt < 2; ++attempt)
            {
                LogCapture.Start();
                Assert.IsTrue(HitAt(-45, -45), "attempt " + attempt);
                StringAssert.Contains("is not readable, the texture memory can not be accessed from scripts. You can make the " +
                                      "texture readable in the Texture Import Settings.", LogCapture.Stop(), "attempt " + attempt);
            }
        }

        // A 30 x 30 sprite with 10-pixel borders drawn over 60 x 60: borders stay in rect units, the inner
        // area maps onto the sprite's inner 10 pixels, a repeat's tiles onto its first.
        [TestCase(SpriteDrawMode.NineSlice, 30f, 15f)]
        [TestCase(SpriteDrawMode.NineSlice, 5f, 5f)]
        [TestCase(SpriteDrawMode.NineSlice, 55f, 25f)]
        [TestCase(SpriteDrawMode.Repeat, 35f, 15f)]
        [TestCase(SpriteDrawMode.Plain, 30f, 15f)]
        public void PointsMapIntoTheSpriteAsItIsDrawn(SpriteDrawMode mode, float local, float spritePixel)
        {
            m_Graphic.sprite = MakeSprite(30, 30, 10);
            m_Graphic.drawMode = mode;
            Vector2 mapped = m_Graphic.MapToSpritePixels(new Vector2(local, local), new Rect(0, 0, 60, 60));
            Assert.AreEqual(spritePixel, mapped.x, 1e-4f, "x");
            Assert.AreEqual(spritePixel, mapped.y, 1e-4f, "y");
        }
    }
}
