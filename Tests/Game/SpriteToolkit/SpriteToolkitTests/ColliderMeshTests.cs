using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class ColliderMeshTests
    {
        const float kTolerance = 1e-4f;

        static void AreNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, kTolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, kTolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, kTolerance, what + " z");
        }

        // True when every triangle's normal (by the plain quad's winding) points away from the centre.
        static bool FacesOut(Vector3[] positions, int[] indices, Vector3 centre)
        {
            for (int i = 0; i < indices.Length; i += 3)
            {
                Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
                Vector3 normal = Vector3.Cross(b - a, c - a);
                if (Vector3.Dot(normal, (a + b + c) / 3 - centre) <= 0)
                    return false;
            }
            return true;
        }

        static Vector3[] boxPositions;
        static int[] boxIndices;

        static void Box(Vector3 centre, Vector3 extents, Matrix4x4 m, Vector3 baseScale)
        {
            boxPositions = new Vector3[8];
            boxIndices = new int[36];
            sp2dSpriteGeometry.SetBoxMeshData(boxPositions, boxIndices, 0, 0, 0, centre, extents, m, baseScale);
        }

        static Vector3 Centre(Vector3[] points)
        {
            Vector3 sum = Vector3.zero;
            foreach (Vector3 p in points)
                sum += p;
            return sum / points.Length;
        }

        [Test]
        public void ABoxIsPlacedThroughItsMatrixAndFacesOut()
        {
            Box(new Vector3(1, 2, 3), new Vector3(0.5f, 0.5f, 0.5f), Matrix4x4.identity, new Vector3(2, 2, 2));
            AreNear(new Vector3(1, 3, 5), boxPositions[0], "corner 0");
            AreNear(new Vector3(3, 5, 7), boxPositions[7], "corner 7");
            Assert.IsTrue(FacesOut(boxPositions, boxIndices, Centre(boxPositions)));
            for (int corner = 0; corner < 8; ++corner)
                Assert.GreaterOrEqual(System.Array.IndexOf(boxIndices, corner), 0, "corner " + corner + " is used");
        }

        [Test]
        public void IndicesAreShiftedByTheVertexStart()
        {
            var positions = new Vector3[12];
            var indices = new int[40];
            sp2dSpriteGeometry.SetBoxMeshData(positions, indices, 4, 4, 4, Vector3.zero, Vector3.one,
                                              Matrix4x4.identity, Vector3.one);
            Assert.AreEqual(Vector3.zero, positions[3], "before the offset");
            for (int k = 4; k < 40; ++k)
                Assert.That(indices[k], Is.InRange(4, 11));
        }

        // Transforms that mirror, by the base scale, the matrix's own scale, or a turn the diagonal cannot see.
        static object[] Mirrors
        {
            get
            {
                return new object[] {
            new object[] { Matrix4x4.identity, new Vector3(-1, 1, 1) },
            new object[] { Matrix4x4.Scale(new Vector3(1, -1, 1)), Vector3.one },
            new object[] { Matrix4x4.TRS(Vector3.zero, Quaternion.Euler(0, 0, 90), new Vector3(-1, 1, 1)), Vector3.one },
                };
            }
        }

        [TestCaseSource("Mirrors")]
        public void AMirroringTransformStillFacesOut(Matrix4x4 m, Vector3 baseScale)
        {
            Box(Vector3.zero, Vector3.one, m, baseScale);
            Assert.IsTrue(FacesOut(boxPositions, boxIndices, Vector3.zero), "box");

            var definition = new sp2dSpriteDefinition();
            var cube = new Vector3[8];
            var cubeIndices = new int[36];
            sp2dSpriteGeometry.SetBoxMeshData(cube, cubeIndices, 0, 0, 0, Vector3.zero, Vector3.one, Matrix4x4.identity,
                                              Vector3.one);
            definition.colliderPoints = cube;
            definition.colliderIndicesFront = cubeIndices;
            Box(Vector3.zero, Vector3.one, Matrix4x4.Scale(new Vector3(-1, 1, 1)), Vector3.one);
            definition.colliderIndicesBack = boxIndices;
            var positions = new Vector3[8];
            var indices = new int[36];
            sp2dSpriteGeometry.SetColliderMeshData(positions, indices, 0, 0, 0, definition, m, baseScale);
            Assert.IsTrue(FacesOut(positions, indices, Vector3.zero), "definition");
        }

        [Test]
        public void AFlatMatrixCountsAsUnmirrored()
        {
            Box(Vector3.zero, Vector3.one, Matrix4x4.Scale(new Vector3(1, 1, 0)), Vector3.one);
            int[] front = boxIndices;
            Box(Vector3.zero, Vector3.one, Matrix4x4.identity, Vector3.one);
            CollectionAssert.AreEqual(boxIndices, front);
        }

        [Test]
        public void ASecondBoxIgnoresTheFirstOnesMatrix()
        {
            Box(new Vector3(5, 6, 7), new Vector3(3, 4, 5), Matrix4x4.identity, new Vector3(2, 3, 4));
            Box(new Vector3(1, 2, 3), new Vector3(0.5f, 0.5f, 0.5f), Matrix4x4.identity, new Vector3(2, 2, 2));
            AreNear(new Vector3(1, 3, 5), boxPositions[0], "corner 0");
            AreNear(new Vector3(3, 5, 7), boxPositions[7], "corner 7");
        }

        [Test]
        public void ADefinitionMeshIsScaledThenPlaced()
        {
            var definition = new sp2dSpriteDefinition();
            definition.colliderPoints = new Vector3[] { new Vector3(1, 1, 0), new Vector3(2, 0, 0), Vector3.zero };
            definition.colliderIndicesFront = new int[] { 0, 1, 2 };
            definition.colliderIndicesBack = new int[] { 0, 2, 1 };
            var positions = new Vector3[4];
            var indices = new int[3];
            Matrix4x4 m = Matrix4x4.TRS(new Vector3(10, 0, 0), Quaternion.identity, Vector3.one);
            sp2dSpriteGeometry.SetColliderMeshData(positions, indices, 1, 0, 1, definition, m, new Vector3(2, 3, 1));
            AreNear(new Vector3(12, 3, 0), positions[1], "point 0");
            AreNear(new Vector3(14, 0, 0), positions[2], "point 1");
            CollectionAssert.AreEqual(new int[] { 1, 2, 3 }, indices);
        }
    }
}
