using System;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class TileWeldOrderTests
    {
        static int Compare3D(Vector3 a, Vector3 b)
        {
            return new sp2dVertexOrder3D { vertices = new[] { a, b } }.Compare(0, 1);
        }

        [Test]
        public void PositionsCompareAxisByAxisWithADeadBand()
        {
            Assert.AreEqual(1, Compare3D(new Vector3(0.02f, 5, 5), new Vector3(0, -5, -5)));
            Assert.AreEqual(0, Compare3D(new Vector3(0.01f, 0, 0), Vector3.zero));
            Assert.AreEqual(-1, Compare3D(new Vector3(0, 0, 0), new Vector3(0, 0.5f, -9)));
            Assert.AreEqual(1, Compare3D(new Vector3(float.NaN, 0, 1), new Vector3(3, 0, 0)));
            var points = new[] { new Vector2(0.005f, float.NaN), new Vector2(0, 1) };
            Assert.AreEqual(0, new sp2dVertexOrder2D { points = points }.Compare(0, 1));
        }

        [Test]
        public void CornersCompareByTheFirstDifference()
        {
            var triples = new sp2dCornerOrder { corners = new[] { 1, 2, 9, 1, 5, 6 }, k = 3 };
            Assert.AreEqual(-3, triples.Compare(0, 3));
            Assert.AreEqual(3, triples.Compare(3, 0));
            Assert.AreEqual(0, new sp2dCornerOrder { corners = new[] { 4, 7, 4, 7 }, k = 2 }.Compare(0, 2));
        }

        [TestCase(-1, 0)]
        [TestCase(0, 2)]
        public void AnIndexOutsideTheArrayRaises(int a, int b)
        {
            Assert.Throws<IndexOutOfRangeException>(
                () => new sp2dVertexOrder3D { vertices = new Vector3[2] }.Compare(a, b));
            Assert.Throws<IndexOutOfRangeException>(
                () => new sp2dVertexOrder2D { points = new Vector2[2] }.Compare(a, b));
            Assert.Throws<IndexOutOfRangeException>(
                () => new sp2dCornerOrder { corners = new int[3], k = 2 }.Compare(a == -1 ? -1 : 0, 2));
        }

        [Test]
        public void TrianglesAndEdgesPairedInAnyWindingBothDrop()
        {
            Assert.AreEqual(new[] { 0, 5, 6 }, sp2dTileCollision3D.DropPairedTriangles(new[] { 3, 1, 2, 0, 5, 6, 2, 3, 1 }));
            Assert.AreEqual(new[] { 9, 1 }, sp2dTileCollision2D.DropPairedSegments(new[] { 4, 7, 9, 1, 7, 4 }));
        }

        // Points 0.008 apart chain through the dead band; the weld must finish and map every index.
        [Test]
        public void ClusteredPointsWeldWithoutAnError()
        {
            var vertices = new Vector3[200];
            var indices = new int[200];
            var random = new System.Random(7);
            for (int i = 0; i < vertices.Length; ++i)
            {
                int slot = random.Next(vertices.Length);
                vertices[i] = new Vector3(slot * 0.008f, (slot % 3) * 0.004f, 0);
                indices[i] = i;
            }
            Vector3[] welded = sp2dTileCollision3D.MergePoints(vertices, ref indices);
            Assert.Greater(welded.Length, 0);
            Assert.Less(welded.Length, vertices.Length);
            foreach (int index in indices)
                Assert.That(index, Is.InRange(0, welded.Length - 1));
        }
    }
}
