using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Reveals of a 40 x 40 sprite (UVs 0..1) over a 100 x 100 rect, (-50, -50)-(50, 50).
    [TestFixture]
    public class SpriteRevealTests : SpriteGraphicFixture
    {
        [SetUp]
        public void MakeReveal()
        {
            m_Graphic.sprite = MakeSprite(40, 40);
            m_Graphic.drawMode = SpriteDrawMode.Reveal;
            m_Graphic.rectTransform.sizeDelta = new Vector2(100, 100);
        }

        List<UIVertex> Reveal(RevealShape shape, int origin, float amount)
        {
            m_Graphic.revealShape = shape;
            m_Graphic.revealOrigin = origin;
            m_Graphic.revealAmount = amount;
            return Rebuilt();
        }

        static void AssertCorners(List<UIVertex> vertices, int first, params float[] xy)
        {
            for (int i = 0; i < xy.Length / 2; ++i)
            {
                Assert.AreEqual(xy[2 * i], vertices[first + i].position.x, 1e-3f, "x of corner " + i);
                Assert.AreEqual(xy[2 * i + 1], vertices[first + i].position.y, 1e-3f, "y of corner " + i);
            }
        }

        static readonly RevealShape[] kShapes = { RevealShape.HorizontalBar, RevealShape.VerticalBar, RevealShape.QuarterSweep,
                                                   RevealShape.HalfSweep, RevealShape.FullSweep };

        [Test]
        public void AlmostNothingRevealedDrawsNothingAndAllOfItOneQuad()
        {
            foreach (RevealShape shape in kShapes)
            {
                Assert.AreEqual(0, Reveal(shape, 0, 0.0005f).Count, shape + " at 0.0005");
                Assert.AreEqual(4, Reveal(shape, 0, 1f).Count, shape + " at 1");
            }
        }

        // Quadrant 0 alone, cut to the triangle from the centre between straight down and the bottom-left
        // corner: its top-left corner collapses onto the bottom-left one.
        [Test]
        public void AnEighthOfAFullSweepIsTheTriangleLeftOfStraightDown()
        {
            List<UIVertex> vertices = Reveal(RevealShape.FullSweep, 0, 0.125f);
            Assert.AreEqual(4, vertices.Count);
            AssertCorners(vertices, 0, -50, -50, -50, -50, 0, 0, 0, -50);
        }

        [Test]
        public void HalfAFullSweepIsTheLeftHalf()
        {
            List<UIVertex> vertices = Reveal(RevealShape.FullSweep, 0, 0.5f);
            Assert.AreEqual(8, vertices.Count, "quadrants 0 and 1 whole");
            AssertCorners(vertices, 0, -50, -50, -50, 0, 0, 0, 0, -50);
            AssertCorners(vertices, 4, -50, 0, -50, 50, 0, 50, 0, 0);
        }

        // Around the middle of the bottom edge: the left half only, as the triangle bottom-left corner,
        // top-left corner, middle of the bottom edge.
        [Test]
        public void AQuarterOfAHalfSweepIsTheLeftTriangle()
        {
            List<UIVertex> vertices = Reveal(RevealShape.HalfSweep, 0, 0.25f);
            Assert.AreEqual(4, vertices.Count);
            AssertCorners(vertices, 0, -50, -50, -50, 50, -50, 50, 0, -50);
        }

        // tan 22.5 degrees: the ray leaves the top edge 0.414 of the way along, UVs cut the same.
        [Test]
        public void AQuarterSweepCutsTheTopEdgeAtTheTangent()
        {
            List<UIVertex> vertices = Reveal(RevealShape.QuarterSweep, 0, 0.25f);
            Assert.AreEqual(4, vertices.Count);
            float cut = (float)System.Math.Tan(System.Math.PI / 8);
            AssertCorners(vertices, 0, -50, -50, -50, 50, -50 + 100 * cut, 50, -50 + 100 * cut, 50);
            Assert.AreEqual(cut, vertices[2].uv0.x, 1e-4f, "the sprite's matching wedge");
        }

        [Test]
        public void ABarFromTheRightShowsTheRightShareOfTheSprite()
        {
            List<UIVertex> vertices = Reveal(RevealShape.HorizontalBar, 1, 0.3f);
            Assert.AreEqual(4, vertices.Count);
            AssertCorners(vertices, 0, 20, -50, 20, 50, 50, 50, 50, -50);
            Assert.AreEqual(0.7f, vertices[0].uv0.x, 1e-4f);
            Assert.AreEqual(1f, vertices[2].uv0.x, 1e-4f);
            List<UIVertex> fromTwo = Reveal(RevealShape.HorizontalBar, 2, 0.3f);
            Assert.AreEqual(-20f, fromTwo[2].position.x, 1e-3f, "origin 2 grows from the left as 0 does");
        }

        // Set at run time (loading would repair it), an origin outside its shape's range counts as 0.
        [Test]
        public void AnOriginOutOfRangeSetAtRunTimeCountsAsZero()
        {
            List<UIVertex> expected = new List<UIVertex>(Reveal(RevealShape.QuarterSweep, 0, 0.25f));
            List<UIVertex> vertices = Reveal(RevealShape.QuarterSweep, 7, 0.25f);
            Assert.AreEqual(expected.Count, vertices.Count);
            for (int i = 0; i < vertices.Count; ++i)
                Assert.AreEqual(expected[i].position, vertices[i].position, "corner " + i);
        }
    }
}
