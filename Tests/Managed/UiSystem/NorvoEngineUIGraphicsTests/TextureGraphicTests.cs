using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class TextureGraphicTests : GraphicFixture
    {
        TextureGraphic m_Graphic;
        CountingEffect m_Effect;

        [SetUp]
        public void MakeGraphic()
        {
            // Graphics fetch the white texture when enabled; it exists once there is a device.
            Graphics.Start();
            m_Graphic = MakeGraphic<TextureGraphic>("Picture", MakeCanvas().transform, 200, 100);
            m_Effect = m_Graphic.gameObject.AddComponent<CountingEffect>();
            Canvas.ForceUpdateCanvases();
            m_Effect.uploads = 0;
        }

        [TearDown]
        public void DropTexture()
        {
            if (m_Graphic.texture != null)
                Object.DestroyImmediate(m_Graphic.texture);
        }

        // The built-in white texture is 4 x 4 texels: the region (0.25, 0.5, 0.5, 0.25) is 2 x 1 of them,
        // the odd height padded to 2, so the quad covers the rect's full width and its lower half.
        [Test]
        public void WithoutATextureTheWhiteTextureIsDrawnAndTheUVsAreTheRegions()
        {
            Graphics.StartOrIgnore();
            Assert.IsNotNull(Texture2D.whiteTexture);
            Assert.AreEqual(Texture2D.whiteTexture, m_Graphic.drawTexture);
            m_Graphic.uvRegion = new Rect(0.25f, 0.5f, 0.5f, 0.25f);
            Canvas.ForceUpdateCanvases();
            Vector2[] uvs = { new Vector2(0.25f, 0.5f), new Vector2(0.25f, 0.75f), new Vector2(0.75f, 0.75f), new Vector2(0.75f, 0.5f) };
            Assert.AreEqual(4, m_Effect.last.Count);
            for (int i = 0; i < 4; ++i)
                Assert.AreEqual(uvs[i], m_Effect.last[i].uv0, "uv of corner " + i);
            Assert.AreEqual(100, m_Effect.last[2].position.x, kTolerance);
            Assert.AreEqual(0, m_Effect.last[2].position.y, kTolerance);
        }

        [Test]
        public void AWholeTextureSpansTheRectFromCornerToCorner()
        {
            m_Graphic.texture = new Texture2D(64, 32);
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(1, m_Effect.uploads);
            Assert.AreEqual(-100, m_Effect.last[0].position.x, kTolerance);
            Assert.AreEqual(-50, m_Effect.last[0].position.y, kTolerance);
            Assert.AreEqual(100, m_Effect.last[2].position.x, kTolerance);
            Assert.AreEqual(50, m_Effect.last[2].position.y, kTolerance);
            Assert.AreEqual(new Vector2(1, 1), m_Effect.last[2].uv0);
        }

        [Test]
        public void AnOddRegionCoversItsShareOfTheNextEvenSizeFromTheLeft()
        {
            m_Graphic.texture = new Texture2D(63, 32);
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(-100, m_Effect.last[0].position.x, kTolerance, "from the rect's left edge");
            Assert.AreEqual(-100 + 200 * 63f / 64f, m_Effect.last[2].position.x, kTolerance, "63/64 of the width");
            Assert.AreEqual(50, m_Effect.last[2].position.y, kTolerance, "an even height spans it all");
        }

        [Test]
        public void ARegionRoundingToNoTexelsDrawsNothing()
        {
            m_Graphic.texture = new Texture2D(8, 8);
            m_Graphic.uvRegion = new Rect(0, 0, 0.05f, 1);
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(0, m_Effect.last.Count);
        }

        [Test]
        public void SnappingToNativeSizeTakesTheRegionsTexelsAndCollapsesTheAnchors()
        {
            m_Graphic.texture = new Texture2D(128, 128);
            m_Graphic.uvRegion = new Rect(0.5f, 0, 0.5f, 1);
            RectTransform rect = m_Graphic.rectTransform;
            rect.anchorMin = new Vector2(0.25f, 0.25f);
            rect.anchorMax = new Vector2(0.75f, 0.75f);
            m_Graphic.SnapToNativeSize();
            Assert.AreEqual(new Vector2(64, 128), rect.sizeDelta);
            Assert.AreEqual(new Vector2(0.25f, 0.25f), rect.anchorMax);
        }

        [Test]
        public void TheSameRegionAsksForNoRebuildAndATextureForBoth()
        {
            Canvas.ForceUpdateCanvases();
            m_Graphic.uvRegion = new Rect(0, 0, 1, 1);
            Assert.IsFalse(m_Graphic.verticesDirty);
            m_Graphic.texture = new Texture2D(4, 4);
            Assert.IsTrue(m_Graphic.verticesDirty);
            Assert.IsTrue(m_Graphic.materialDirty);
        }
    }
}
