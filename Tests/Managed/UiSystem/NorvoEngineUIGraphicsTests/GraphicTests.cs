using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class GraphicTests : GraphicFixture
    {
        PlainGraphic m_Graphic;
        CountingEffect m_Effect;

        [SetUp]
        public void MakeGraphic()
        {
            m_Graphic = MakeGraphic<PlainGraphic>("Swatch", MakeCanvas().transform, 100, 50);
            m_Effect = m_Graphic.gameObject.AddComponent<CountingEffect>();
            Canvas.ForceUpdateCanvases();
            m_Effect.uploads = 0;
        }

        [Test]
        public void TheSameColourDirtiesNothingAndAlphaAloneDoes()
        {
            m_Graphic.color = Color.white;
            Assert.IsFalse(m_Graphic.verticesDirty);
            m_Graphic.color = new Color(1, 1, 1, 0.5f);
            Assert.IsTrue(m_Graphic.verticesDirty);
            Canvas.ForceUpdateCanvases();
            Assert.IsFalse(m_Graphic.verticesDirty, "the rebuild clears the flag");
            Assert.AreEqual(1, m_Effect.uploads);
        }

        [Test]
        public void ANullMaterialReadsTheDefaultCanvasMaterial()
        {
            m_Graphic.material = null;
            Assert.AreEqual(Canvas.GetDefaultCanvasMaterial(), m_Graphic.material);
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(Canvas.GetDefaultCanvasMaterial(), m_Graphic.canvasRenderer.GetMaterial());
        }

        [Test]
        public void TheBaseQuadRunsUpTheLeftEdgeThenDownTheRight()
        {
            m_Graphic.color = new Color(1, 0.5f, 0, 1);
            Canvas.ForceUpdateCanvases();
            Vector2[] corners = { new Vector2(-50, -25), new Vector2(-50, 25), new Vector2(50, 25), new Vector2(50, -25) };
            Vector2[] uvs = { new Vector2(0, 0), new Vector2(0, 1), new Vector2(1, 1), new Vector2(1, 0) };
            Assert.AreEqual(4, m_Effect.last.Count);
            for (int i = 0; i < 4; ++i)
            {
                Assert.AreEqual(corners[i].x, m_Effect.last[i].position.x, kTolerance, "x of corner " + i);
                Assert.AreEqual(corners[i].y, m_Effect.last[i].position.y, kTolerance, "y of corner " + i);
                Assert.AreEqual(0, m_Effect.last[i].position.z);
                Assert.AreEqual(uvs[i], m_Effect.last[i].uv0, "uv of corner " + i);
                Assert.AreEqual(new Color32(255, 127, 0, 255), m_Effect.last[i].color, "8-bit colour, truncated");
            }
        }

        [Test]
        public void ANegativeWidthUploadsAnEmptyListAndEffectsStillRun()
        {
            m_Graphic.rectTransform.sizeDelta = new Vector2(-10, 50);
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(1, m_Effect.uploads);
            Assert.AreEqual(0, m_Effect.last.Count);
        }

        [Test]
        public void ThreeChangesInAFrameMakeOneUpload()
        {
            m_Graphic.color = Color.red;
            m_Graphic.rectTransform.sizeDelta = new Vector2(80, 40);
            m_Graphic.color = Color.blue;
            m_Graphic.MarkVerticesDirty();
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(1, m_Effect.uploads);
            Assert.AreEqual(40, m_Effect.last[2].position.x, kTolerance, "the upload has the last size");
        }

        [Test]
        public void DisablingClearsTheRendererAndLeavesTheQueue()
        {
            Assert.IsNotNull(m_Graphic.canvasRenderer.GetMaterial());
            m_Graphic.color = Color.red;
            m_Graphic.enabled = false;
            Assert.IsNull(m_Graphic.canvasRenderer.GetMaterial());
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(0, m_Effect.uploads, "a disabled graphic is not rebuilt");
            m_Graphic.color = Color.green;
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(0, m_Effect.uploads, "a disabled graphic ignores dirty marks");
            m_Graphic.enabled = true;
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(1, m_Effect.uploads, "enabling marks everything");
            Assert.IsNotNull(m_Graphic.canvasRenderer.GetMaterial());
        }
    }
}
