using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Effects on a 100 x 50 plain graphic's quad, (-50, -25)-(50, 25), the counting effect after them.
    [TestFixture]
    public class VertexEffectTests : GraphicFixture
    {
        PlainGraphic m_Graphic;

        [SetUp]
        public void MakeGraphic()
        {
            Graphics.Start();
            m_Graphic = MakeGraphic<PlainGraphic>("Quad", MakeCanvas().transform, 100, 50);
        }

        List<UIVertex> Through<T>(out T effect) where T : VertexEffectBase
        {
            effect = m_Graphic.gameObject.AddComponent<T>();
            CountingEffect counter = m_Graphic.gameObject.AddComponent<CountingEffect>();
            Canvas.ForceUpdateCanvases();
            return counter.last;
        }

        [Test]
        public void AShadowPutsTheMovedCopyFirstAndTheQuadAfterIt()
        {
            DropShadowEffect shadow;
            List<UIVertex> vertices = Through(out shadow);
            Assert.AreEqual(8, vertices.Count);
            Assert.AreEqual(-49f, vertices[0].position.x, kTolerance, "the shadow at +(1, -1)");
            Assert.AreEqual(-26f, vertices[0].position.y, kTolerance);
            Assert.AreEqual(new Color32(0, 0, 0, 127), vertices[0].color, "half-transparent black over white");
            Assert.AreEqual(-50f, vertices[4].position.x, kTolerance, "the quad itself last");
            Assert.AreEqual(new Color32(255, 255, 255, 255), vertices[4].color);
        }

        [Test]
        public void AnOutlineIsFourShadowsAlongTheDiagonalsThenTheQuad()
        {
            OutlineEffect outline;
            List<UIVertex> vertices = Through(out outline);
            Assert.AreEqual(20, vertices.Count);
            float[] dx = { 1, 1, -1, -1 }, dy = { -1, 1, -1, 1 };
            for (int block = 0; block < 4; ++block)
            {
                Assert.AreEqual(-50f + dx[block], vertices[block * 4].position.x, kTolerance, "block " + block);
                Assert.AreEqual(-25f + dy[block], vertices[block * 4].position.y, kTolerance, "block " + block);
            }
            Assert.AreEqual(-50f, vertices[16].position.x, kTolerance);
        }

        [TestCase(255, 128)]
        [TestCase(0, 0)]
        public void TheShadowsAlphaIsMultipliedByTheVertexs(int vertexAlpha, int shadowAlpha)
        {
            m_Graphic.color = new Color(1, 1, 1, vertexAlpha / 255f);
            DropShadowEffect shadow = m_Graphic.gameObject.AddComponent<DropShadowEffect>();
            shadow.shadowColor = new Color(0, 0, 0, 128 / 255f);
            CountingEffect counter = m_Graphic.gameObject.AddComponent<CountingEffect>();
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(shadowAlpha, counter.last[0].color.a);
        }

        [Test]
        public void TheOffsetIsKeptWithinSixHundred()
        {
            DropShadowEffect shadow = m_Graphic.gameObject.AddComponent<DropShadowEffect>();
            shadow.shadowOffset = new Vector2(1000, -1000);
            Assert.AreEqual(new Vector2(600, -600), shadow.shadowOffset);
        }

        [Test]
        public void AnInactiveEffectLeavesTheVerticesAndSwitchingItRebuilds()
        {
            DropShadowEffect shadow;
            List<UIVertex> vertices = Through(out shadow);
            shadow.enabled = false;
            Assert.IsTrue(m_Graphic.verticesDirty, "switching off rebuilds at once");
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(4, vertices.Count);
        }

        [Test]
        public void PositionsGoIntoTheSecondUVs()
        {
            PositionToUvEffect effect;
            List<UIVertex> vertices = Through(out effect);
            Assert.AreEqual(new Vector2(50, 25), vertices[2].uv1);
        }
    }
}
