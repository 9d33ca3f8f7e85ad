using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The grid mesh caches: how a grid is cut into meshes, the layout of a cell, and reuse.
    [TestFixture]
    public class MeshCacheTests : EffectFixture
    {
        [TearDown]
        public void EmptyTheCaches()
        {
            QuadMeshCache.ReleaseMeshes();
            TriangleMeshCache.ReleaseMeshes();
        }

        static int[] Counts(Mesh[] meshes, int verticesPerCell)
        {
            var counts = new int[meshes.Length];
            for (int i = 0; i < meshes.Length; i++)
                counts[i] = meshes[i].vertexCount / verticesPerCell;
            return counts;
        }

        [Test]
        public void QuadsAreCutAtTenThousandEightHundredThirtyThree()
        {
            Mesh[] meshes = QuadMeshCache.GetMeshes(160, 120);
            CollectionAssert.AreEqual(new[] { 10833, 8367 }, Counts(meshes, 4));
            Assert.AreEqual(8367 * 6, meshes[1].triangles.Length);
            // The second mesh starts at cell 10833: column 10833 mod 160 = 113, row 67.
            Assert.AreEqual(new Vector2(113f / 160f, 67f / 120f), meshes[1].uv2[0]);
            Assert.AreEqual(HideFlags.DontSave, meshes[0].hideFlags);
            CollectionAssert.AreEqual(new[] { 4096 }, Counts(QuadMeshCache.GetMeshes(64, 64), 4));
        }

        [Test]
        public void TrianglesAreCutAtTwentyOneThousandSixHundredSixtySix()
        {
            CollectionAssert.AreEqual(new[] { 19200 }, Counts(TriangleMeshCache.MeshesForGrid(160, 120), 3));
            Mesh[] meshes = TriangleMeshCache.MeshesForGrid(256, 256);
            CollectionAssert.AreEqual(new[] { 21666, 21666, 21666, 538 }, Counts(meshes, 3));
            // The last starts at cell 64998: column 230, row 253.
            Assert.AreEqual(new Vector2(230f / 256f, 253f / 256f), meshes[3].uv2[0]);
        }

        // Cell 5 of a 4 x 2 grid is column 1 of row 1: (0.25, 0.5), placed at (-0.5, 0, 1); the corners
        // are told apart by texture set 0.
        [Test]
        public void ACellsVerticesShareItsPosition()
        {
            Mesh quads = QuadMeshCache.BuildMesh(1, 5, 4, 2);
            CollectionAssert.AreEqual(new[] { new Vector3(-0.5f, 0f, 1f), new Vector3(-0.5f, 0f, 1f),
                                              new Vector3(-0.5f, 0f, 1f), new Vector3(-0.5f, 0f, 1f) }, quads.vertices);
            CollectionAssert.AreEqual(new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) },
                                      quads.uv);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 1, 2, 3 }, quads.triangles);
            Mesh triangle = TriangleMeshCache.BuildMesh(1, 5, 4, 2);
            Assert.AreEqual(new Vector3(-0.5f, 0f, 1f), triangle.vertices[2]);
            Assert.AreEqual(new Vector2(0.25f, 0.5f), triangle.uv2[1]);
            CollectionAssert.AreEqual(new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1) }, triangle.uv);
            Object.DestroyImmediate(quads);
            Object.DestroyImmediate(triangle);
        }

        [Test]
        public void TheSameSizeReusesTheBatchAndAnotherReleasesIt()
        {
            Mesh[] quads = QuadMeshCache.GetMeshes(8, 8);
            Assert.AreSame(quads, QuadMeshCache.GetMeshes(8, 8));
            Mesh old = quads[0];
            Assert.AreNotSame(quads, QuadMeshCache.GetMeshes(8, 4));
            Assert.IsFalse(old, "the old size's mesh is destroyed");

            Mesh[] triangles = TriangleMeshCache.MeshesForGrid(8, 8);
            Assert.AreSame(triangles, TriangleMeshCache.MeshesForGrid(8, 8));
            old = triangles[0];
            Assert.AreNotSame(triangles, TriangleMeshCache.MeshesForGrid(4, 8));
            Assert.IsFalse(old, "the old size's mesh is destroyed");
        }

        [Test]
        public void AMeshDestroyedFromOutsideRebuildsTheBatch()
        {
            Mesh[] quads = QuadMeshCache.GetMeshes(8, 8);
            Object.DestroyImmediate(quads[0]);
            Assert.IsFalse(QuadMeshCache.HasMeshes());
            Assert.AreNotSame(quads, QuadMeshCache.GetMeshes(8, 8));
        }

        [Test]
        public void AnEmptyGridCachesAnEmptyBatch()
        {
            Assert.AreEqual(0, QuadMeshCache.GetMeshes(0, 5).Length);
            Assert.IsTrue(QuadMeshCache.HasMeshes());
            Assert.AreEqual(0, TriangleMeshCache.MeshesForGrid(0, 5).Length);
            Assert.IsTrue(TriangleMeshCache.IsCacheValid());
        }
    }
}
