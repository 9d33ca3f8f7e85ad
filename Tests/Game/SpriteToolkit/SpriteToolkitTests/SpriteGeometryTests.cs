using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class SpriteGeometryTests
    {
        const float kTolerance = 1e-4f;

        // A quad of width × height units with its lower-left corner on the origin, texel size 1.
        static sp2dSpriteDefinition Tile(float width, float height)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = "tile";
            definition.positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(width, 0, 0),
                                                   new Vector3(0, height, 0), new Vector3(width, height, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            var centre = new Vector3(width / 2, height / 2, 0);
            definition.bounds = new Vector3[] { centre, new Vector3(width, height, 0) };
            definition.untrimmedBounds = new Vector3[] { centre, new Vector3(width, height, 0) };
            definition.texelSize = new Vector2(1, 1);
            return definition;
        }

        static sp2dSpriteDefinition Triangle()
        {
            sp2dSpriteDefinition definition = Tile(1, 1);
            definition.positions = new Vector3[] { Vector3.zero, Vector3.right, Vector3.up };
            definition.indices = new int[] { 0, 1, 2 };
            return definition;
        }

        static void AreNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, kTolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, kTolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, kTolerance, what + " z");
        }

        static void AreNear(Vector2 expected, Vector2 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, kTolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, kTolerance, what + " y");
        }

        [TestCase(4, 16, 8)]
        [TestCase(8, 33, 0)]
        [TestCase(0, 0, 17)]
        [TestCase(9, 0, 0)]
        [TestCase(-1, 0, 0)]
        public void AnchorOffsetsAreWholePixels(int anchor, float x, float y)
        {
            AreNear(new Vector2(x, y), sp2dSpriteGeometry.GetAnchorOffset(anchor, 33, 17), "offset");
        }

        [Test]
        public void ColoursArePremultipliedInFloatsAndClamped()
        {
            var colors = new Color32[4];
            sp2dSpriteGeometry.SetSpriteColors(colors, 1, 2, new Color(1, 0.5f, 0.25f, 0.5f), true);
            Assert.AreEqual(new Color32(127, 63, 31, 127), colors[1]);
            Assert.AreEqual(colors[1], colors[2]);
            Assert.AreEqual(new Color32(0, 0, 0, 0), colors[0], "outside the range");
            Assert.AreEqual(new Color32(0, 0, 0, 0), colors[3], "outside the range");
            sp2dSpriteGeometry.SetSpriteColors(colors, 0, 1, new Color(2, -1, 0.5f, 1), false);
            Assert.AreEqual(new Color32(255, 0, 127, 255), colors[0]);
        }

        [Test]
        public void PlainGeometryIsScaledAndIndicesShifted()
        {
            sp2dSpriteDefinition definition = Tile(2, 1);
            var positions = new Vector3[6];
            var uvs = new Vector2[6];
            sp2dSpriteGeometry.SetSpriteGeometry(positions, uvs, null, null, 2, definition, new Vector3(2, -1, 1));
            AreNear(new Vector3(4, -1, 0), positions[5], "scaled corner");
            AreNear(new Vector2(1, 1), uvs[5], "uv");
            var indices = new int[6];
            sp2dSpriteGeometry.SetSpriteIndices(indices, 0, 10, definition);
            CollectionAssert.AreEqual(new int[] { 10, 13, 11, 12, 13, 10 }, indices);
        }

        [Test]
        public void ClippingTheWholeSpriteReproducesItsQuad()
        {
            sp2dSpriteDefinition definition = Tile(2, 1);
            var positions = new Vector3[4];
            var uvs = new Vector2[4];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetClippedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                        Vector3.one, Vector2.zero, Vector2.one, 0.25f, 0.5f);
            for (int i = 0; i < 4; ++i)
            {
                AreNear(definition.positions[i], positions[i], "corner " + i);
                AreNear(definition.uvs[i], uvs[i], "uv " + i);
            }
            AreNear(new Vector3(1, 0.5f, 0.25f), centre, "centre");
            AreNear(new Vector3(1, 0.5f, 0.5f), extents, "extents");
        }

        [Test]
        public void ClippingAwayATrimmedHalfCollapsesTheQuad()
        {
            // Drawn pixels only in the right half of the untrimmed rectangle.
            sp2dSpriteDefinition definition = Tile(1, 1);
            definition.untrimmedBounds = new Vector3[] { new Vector3(0, 0.5f, 0), new Vector3(2, 1, 0) };
            var positions = new Vector3[4];
            var uvs = new Vector2[4];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetClippedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                        Vector3.one, Vector2.zero, new Vector2(0.5f, 1), 0, 0);
            Assert.AreEqual(0f, positions[1].x - positions[0].x, kTolerance);
            Assert.AreEqual(0f, extents.x, kTolerance);
        }

        [Test]
        public void AQuarterTurnedRegionSwapsTheClipAxes()
        {
            sp2dSpriteDefinition definition = Tile(1, 1);
            definition.atlasRotation = 1;
            var positions = new Vector3[4];
            var uvs = new Vector2[4];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetClippedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                        Vector3.one, Vector2.zero, new Vector2(0.5f, 1), 0, 0);
            AreNear(new Vector2(0, 0), uvs[0], "uv 0");
            AreNear(new Vector2(0, 0.5f), uvs[1], "uv 1");
            AreNear(new Vector2(1, 0), uvs[2], "uv 2");
        }

        [Test]
        public void ClippedAndSlicedRoutinesIgnoreAnythingButAQuad()
        {
            sp2dSpriteDefinition definition = Triangle();
            int vertices, indices;
            sp2dSpriteGeometry.GetClippedSpriteGeometryCounts(out vertices, out indices, definition);
            Assert.AreEqual(0, vertices + indices, "clipped counts");
            sp2dSpriteGeometry.GetSlicedSpriteGeometryCounts(out vertices, out indices, definition, false);
            Assert.AreEqual(0, vertices + indices, "sliced counts");
            var positions = new Vector3[0];
            var uvs = new Vector2[0];
            var indexArray = new int[0];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetClippedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                        Vector3.one, Vector2.zero, Vector2.one, 1, 1);
            Assert.AreEqual(Vector3.zero, centre);
            sp2dSpriteGeometry.SetSlicedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                       Vector3.one, new Vector2(5, 5), Vector2.zero, Vector2.zero, 0,
                                                       1, 1);
            Assert.AreEqual(Vector3.zero, extents);
            sp2dSpriteGeometry.SetClippedSpriteIndices(indexArray, 0, 0, definition);
            sp2dSpriteGeometry.SetSlicedSpriteIndices(indexArray, 0, 0, definition, false);
        }

        [Test]
        public void SlicedCountsAndTableCoverEveryCellOnce()
        {
            sp2dSpriteDefinition definition = Tile(1, 1);
            int vertices, indices;
            sp2dSpriteGeometry.GetSlicedSpriteGeometryCounts(out vertices, out indices, definition, false);
            Assert.AreEqual(new int[] { 16, 54 }, new int[] { vertices, indices });
            sp2dSpriteGeometry.GetSlicedSpriteGeometryCounts(out vertices, out indices, definition, true);
            Assert.AreEqual(48, indices);
            var table = new int[54];
            sp2dSpriteGeometry.SetSlicedSpriteIndices(table, 0, 0, definition, false);
            // The last six are the centre cell, over grid vertices 5, 6, 9, 10.
            CollectionAssert.AreEquivalent(new int[] { 5, 10, 6, 9, 10, 5 }, new int[] { table[48], table[49], table[50],
                                                                                      table[51], table[52], table[53] });
            var border = new int[48];
            sp2dSpriteGeometry.SetSlicedSpriteIndices(border, 0, 100, definition, true);
            for (int i = 0; i < 48; ++i)
                Assert.AreEqual(table[i] + 100, border[i], "entry " + i);
        }

        [Test]
        public void SlicedTrianglesFaceLikeThePlainQuad()
        {
            sp2dSpriteDefinition definition = Tile(1, 1);
            var positions = new Vector3[16];
            var uvs = new Vector2[16];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetSlicedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                       Vector3.one, new Vector2(10, 10), new Vector2(0.2f, 0.2f),
                                                       new Vector2(0.2f, 0.2f), 0, 0, 0);
            var table = new int[54];
            sp2dSpriteGeometry.SetSlicedSpriteIndices(table, 0, 0, definition, false);
            for (int i = 0; i < 54; i += 3)
            {
                Vector3 normal = Vector3.Cross(positions[table[i + 1]] - positions[table[i]],
                                               positions[table[i + 2]] - positions[table[i]]);
                Assert.Less(normal.z, 0f, "triangle " + i / 3 + " faces -z like the quad 0, 3, 1");
            }
        }

        [Test]
        public void ZeroBordersPutTheInnerLinesOnTheOuterOnes()
        {
            sp2dSpriteDefinition definition = Tile(1, 1);
            var positions = new Vector3[16];
            var uvs = new Vector2[16];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetSlicedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                       Vector3.one, new Vector2(4, 2), Vector2.zero, Vector2.zero, 0,
                                                       0, 0);
            AreNear(positions[0], positions[1], "left lines");
            AreNear(positions[15], positions[14], "right lines");
            AreNear(new Vector3(4, 2, 0), positions[15], "top right");
            AreNear(uvs[0], uvs[5], "texture corner");
            AreNear(uvs[15], uvs[10], "texture corner");
        }

        [Test]
        public void SlicedAnchorOffsetsInWholeTexels()
        {
            sp2dSpriteDefinition definition = Tile(0.33f, 0.17f);
            definition.texelSize = new Vector2(0.01f, 0.01f);
            var positions = new Vector3[16];
            var uvs = new Vector2[16];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetSlicedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                       Vector3.one, new Vector2(33, 17), Vector2.zero, Vector2.zero, 4,
                                                       0, 0);
            AreNear(new Vector3(-0.16f, -0.08f, 0), positions[0], "lower-left corner");
            AreNear(new Vector3(0.005f, 0.005f, 0), centre, "centre");
            AreNear(new Vector3(0.165f, 0.085f, 0), extents, "extents");
        }

        // Texel size 1, a 100-texel tile, scale 1: the width, the columns and the last column's fraction.
        [TestCase(250f, 3, 0.5f)]
        [TestCase(200.05f, 3, 0.0005f)]
        [TestCase(299.95f, 3, 1f)]
        [TestCase(100f, 1, 1f)]
        public void TiledColumnsAndTheCutOfTheLast(float width, int columns, float lastFraction)
        {
            sp2dSpriteDefinition definition = Tile(100, 100);
            var dimensions = new Vector2(width, 100);
            int vertices, indices;
            sp2dSpriteGeometry.GetTiledSpriteGeometryCounts(out vertices, out indices, definition, dimensions);
            Assert.AreEqual(columns * 4, vertices);
            Assert.AreEqual(columns * 6, indices);
            var positions = new Vector3[vertices];
            var uvs = new Vector2[vertices];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetTiledSpriteGeometry(positions, uvs, 0, out centre, out extents, definition, Vector3.one,
                                                      dimensions, 0, 0, 0);
            int last = (columns - 1) * 4;
            Assert.AreEqual(lastFraction * 100, positions[last + 1].x - positions[last].x, 1e-2f, "last column width");
            Assert.AreEqual(lastFraction, uvs[last + 1].x, 1e-4f, "last column's texture");
            Assert.AreEqual((columns - 1) * 100f, positions[last].x, 1e-3f, "last column's left edge");
            var table = new int[indices];
            sp2dSpriteGeometry.SetTiledSpriteIndices(table, 0, 0, definition, dimensions);
            Assert.AreEqual(last + 3, table[table.Length - 5]);
        }

        [Test]
        public void TiledAnchor8PutsTheTopRightOnTheOrigin()
        {
            sp2dSpriteDefinition definition = Tile(10, 10);
            var positions = new Vector3[8];
            var uvs = new Vector2[8];
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetTiledSpriteGeometry(positions, uvs, 0, out centre, out extents, definition, Vector3.one,
                                                      new Vector2(20, 10), 8, 0.5f, 1);
            AreNear(new Vector3(-20, -10, 0), positions[0], "lower-left corner");
            AreNear(Vector3.zero, positions[7], "upper-right corner");
            AreNear(new Vector3(-10, -5, 0.5f), centre, "centre");
            AreNear(new Vector3(10, 5, 1), extents, "extents");
        }

        [Test]
        public void TilingADefinitionWithoutAQuadGivesNothing()
        {
            sp2dSpriteDefinition definition = Triangle();
            int vertices, indices;
            sp2dSpriteGeometry.GetTiledSpriteGeometryCounts(out vertices, out indices, definition, new Vector2(5, 5));
            Assert.AreEqual(0, vertices + indices);
            Vector3 centre, extents;
            sp2dSpriteGeometry.SetTiledSpriteGeometry(new Vector3[0], new Vector2[0], 0, out centre, out extents,
                                                      definition, Vector3.one, new Vector2(5, 5), 0, 0, 0);
            sp2dSpriteGeometry.SetTiledSpriteIndices(new int[0], 0, 0, definition, new Vector2(5, 5));
            Assert.AreEqual(Vector3.zero, extents);
        }

        [Test]
        public void NormalsBlendBilinearlyAndSkipOtherLengths()
        {
            var positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(2, 2, 0), new Vector3(1, 1, 0) };
            var corners = new Vector3[] { Vector3.forward, Vector3.forward, Vector3.back, Vector3.right };
            var output = new Vector3[2];
            sp2dSpriteGeometry.SetSpriteVertexNormals(positions, Vector3.zero, new Vector3(2, 2, 0), corners, null, output,
                                                      null);
            AreNear(Vector3.forward, output[0], "corner 0");
            AreNear(Vector3.right, output[1], "corner 3");
            var untouched = new Vector3[] { Vector3.up, Vector3.up };
            sp2dSpriteGeometry.SetSpriteVertexNormals(positions, Vector3.zero, new Vector3(2, 2, 0),
                                                      new Vector3[] { Vector3.back, Vector3.back, Vector3.back },
                                                      new Vector4[0], untouched, new Vector4[2]);
            AreNear(Vector3.up, untouched[0], "length 3 is skipped");
            AreNear(Vector3.up, untouched[1], "length 3 is skipped");
        }
    }
}
