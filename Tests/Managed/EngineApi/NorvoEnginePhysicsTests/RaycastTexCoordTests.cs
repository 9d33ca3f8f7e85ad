using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RaycastTexCoordTests : SceneFixture
    {
        // A 2 x 2 m square on the ground from the origin, its first coordinates running 0..1 along X and Z
        // and its second ones backwards along X.
        static Mesh MakeSquare(bool secondSet)
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(2, 0, 0), new Vector3(0, 0, 2), new Vector3(2, 0, 2) };
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            if (secondSet)
                mesh.uv2 = new[] { new Vector2(1, 0.5f), new Vector2(0, 0.5f), new Vector2(1, 0.5f), new Vector2(0, 0.5f) };
            mesh.triangles = new[] { 0, 2, 1, 1, 2, 3 };
            return mesh;
        }

        static RaycastHit Down(float x, float z)
        {
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(new Vector3(x, 10, z), Vector3.down, out hit));
            return hit;
        }

        [Test]
        public void AMeshHitInterpolatesTheTrianglesCoordinates()
        {
            Make("Square").AddComponent<MeshCollider>().sharedMesh = MakeSquare(true);
            RaycastHit hit = Down(0.5f, 1.5f);
            Assert.AreEqual(0.25f, hit.textureCoord.x, 1e-4f);
            Assert.AreEqual(0.75f, hit.textureCoord.y, 1e-4f);
            Assert.AreEqual(0.75f, hit.textureCoord2.x, 1e-4f);
            Assert.AreEqual(0.5f, hit.textureCoord2.y, 1e-4f);
            hit = Down(1.5f, 0.25f); // the other triangle
            Assert.AreEqual(0.75f, hit.textureCoord.x, 1e-4f);
            Assert.AreEqual(0.125f, hit.textureCoord.y, 1e-4f);
        }

        [Test]
        public void WithoutASecondSetTheFirstServes()
        {
            Make("Square").AddComponent<MeshCollider>().sharedMesh = MakeSquare(false);
            RaycastHit hit = Down(0.5f, 1.5f);
            Assert.AreEqual(0.25f, hit.textureCoord2.x, 1e-4f);
            Assert.AreEqual(0.75f, hit.textureCoord2.y, 1e-4f);
        }

        [Test]
        public void ATerrainHitSpansZeroToOneAcrossIt()
        {
            GameObject terrain = Make("Terrain");
            terrain.transform.position = new Vector3(10, 0, -5);
            TerrainData data = new TerrainData();
            data.heightmapResolution = 9;
            data.size = new Vector3(20, 10, 40);
            terrain.AddComponent<TerrainCollider>().terrainData = data;
            float[,] points = { { 10.01f, -4.99f, 0, 0 }, { 15, 5, 0.25f, 0.25f }, { 29.99f, 34.99f, 1, 1 } };
            for (int i = 0; i < 3; ++i)
            {
                Vector2 coord = Down(points[i, 0], points[i, 1]).textureCoord;
                Assert.AreEqual(points[i, 2], coord.x, 1e-3f);
                Assert.AreEqual(points[i, 3], coord.y, 1e-3f);
            }
        }

        [Test]
        public void APrimitiveHitHasNoCoordinates()
        {
            Make("Box").AddComponent<BoxCollider>().size = new Vector3(4, 1, 4);
            Assert.AreEqual(Vector2.zero, Down(0.5f, 0.5f).textureCoord);
        }
    }
}
