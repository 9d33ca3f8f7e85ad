using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class MeshTests
    {
        static Mesh Quad(string name)
        {
            var mesh = new Mesh();
            mesh.name = name;
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(2, 0, 0), new Vector3(2, 1, 0), new Vector3(0, 1, 4) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        [Test]
        public void AMeshBuiltFromScriptReadsBackItsChannelsAndBounds()
        {
            Mesh mesh = Quad("built");
            var normals = new[] { Vector3.back, Vector3.back, Vector3.back, Vector3.up };
            mesh.normals = normals;
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            mesh.colors32 = new[] { new Color32(255, 0, 0, 255), new Color32(0, 255, 0, 255), new Color32(0, 0, 255, 255),
                                    new Color32(51, 102, 153, 204) };
            mesh.RecalculateBounds();

            Assert.AreEqual(4, mesh.vertexCount);
            Assert.AreEqual(new Vector3(2, 1, 0), mesh.vertices[2]);
            Assert.AreEqual(normals, mesh.normals);
            Assert.AreEqual(new Vector2(1, 1), mesh.uv[2]);
            Assert.AreEqual(new Color32(51, 102, 153, 204), mesh.colors32[3]);
            Assert.AreEqual(0.2f, mesh.colors[3].r, 1e-6f, "bytes / 255");
            Assert.AreEqual(new[] { 0, 1, 2, 0, 2, 3 }, mesh.triangles);
            Assert.AreEqual(1, mesh.subMeshCount);
            Assert.AreEqual(MeshTopology.Triangles, mesh.GetTopology(0));
            Assert.AreEqual(new Vector3(1, 0.5f, 2), mesh.bounds.center);
            Assert.AreEqual(new Vector3(1, 0.5f, 2), mesh.bounds.extents);
            Assert.IsTrue(mesh.isReadable);

            // Absent channels read as empty arrays, never null.
            Assert.AreEqual(0, mesh.tangents.Length);
            Assert.AreEqual(0, mesh.uv2.Length);
            mesh.normals = null;
            Assert.AreEqual(0, mesh.normals.Length);
        }

        [Test]
        public void RecalculatedNormalsFaceAwayFromAClockwiseTriangle()
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(0, 1, 0), new Vector3(1, 0, 0) };
            mesh.triangles = new[] { 0, 1, 2 };
            mesh.RecalculateNormals();
            foreach (Vector3 normal in mesh.normals)
                Assert.AreEqual(new Vector3(0, 0, -1), normal);
        }

        [Test]
        public void AMeshThatIsNoLongerReadableRefusesScriptsWithTheMeshName()
        {
            Mesh mesh = Quad("locked");
            mesh.UploadMeshData(true);
            Assert.IsFalse(mesh.isReadable);
            LogCapture.Start();
            Vector3[] vertices = mesh.vertices;
            mesh.triangles = new[] { 0, 1, 2 };
            mesh.RecalculateBounds();
            string log = LogCapture.Stop();
            Assert.AreEqual(0, vertices.Length);
            StringAssert.Contains("Not allowed to access vertices on mesh 'locked'", log);
            StringAssert.Contains("Not allowed to access triangles on mesh 'locked'", log);
            StringAssert.Contains("Not allowed to call RecalculateBounds() on mesh 'locked'", log);
            Assert.AreEqual(4, mesh.vertexCount, "the refused calls changed nothing");
        }

        [Test]
        public void BadArgumentsAreLoggedAndLeaveTheMeshAlone()
        {
            Mesh mesh = Quad("checked");
            LogCapture.Start();
            mesh.normals = new Vector3[3];
            mesh.subMeshCount = -1;
            MeshTopology topology = mesh.GetTopology(-1);
            string log = LogCapture.Stop();
            StringAssert.Contains("Mesh.normals is out of bounds.", log);
            StringAssert.Contains("subMeshCount can't be set to negative value", log);
            StringAssert.Contains("Failed getting topology. Submesh index is out of bounds.", log);
            Assert.AreEqual(MeshTopology.Triangles, topology);
            Assert.AreEqual(0, mesh.normals.Length);
            Assert.AreEqual(1, mesh.subMeshCount);
            var thrown = Assert.Throws<System.ArgumentException>(() => mesh.GetBlendShapeName(0));
            StringAssert.Contains("Blend shape data index out of range.", thrown.Message);
            Assert.AreEqual(-1, mesh.GetBlendShapeIndex("none"));
        }

        [TestCase(new[] { 0, 1, 2, 2, 3 }, new[] { 0, 1, 2 })]
        [TestCase(new[] { 0, 1, 2, 3 }, new[] { 0, 1, 2, 2, 1, 3 })]
        public void AStripBecomesATriangleListWithoutDegenerateTriangles(int[] strip, int[] triangles)
        {
            Mesh mesh = Quad("strip");
            mesh.SetTriangleStrip(strip, 0);
            Assert.AreEqual(triangles, mesh.GetTriangles(0));
        }

        [Test]
        public void TrianglesReadBackAsOneStripThatDrawsTheSameTriangles()
        {
            Mesh mesh = Quad("to strip");
            int[] strip = mesh.GetTriangleStrip(0);
            Assert.AreEqual(4, strip.Length);
            Mesh again = Quad("from strip");
            again.SetTriangleStrip(strip, 0);
            Assert.AreEqual(Sorted(Rotated(mesh.GetTriangles(0))), Sorted(Rotated(again.GetTriangles(0))));
        }

        [Test]
        public void AnEdgeOfThreeTrianglesGivesNoStrip()
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { Vector3.zero, Vector3.right, Vector3.up, Vector3.forward, Vector3.one };
            mesh.triangles = new[] { 0, 1, 2, 1, 0, 3, 0, 1, 4 };
            Assert.AreEqual(new int[0], mesh.GetTriangleStrip(0));
        }

        // Each triangle as a string starting at its smallest index, winding kept.
        static string[] Rotated(int[] triangles)
        {
            var result = new string[triangles.Length / 3];
            for (int t = 0; t < result.Length; ++t)
            {
                int a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
                while (a > b || a > c)
                {
                    int first = a;
                    a = b;
                    b = c;
                    c = first;
                }
                result[t] = a + "," + b + "," + c;
            }
            return result;
        }

        static string[] Sorted(string[] values)
        {
            System.Array.Sort(values, System.StringComparer.Ordinal);
            return values;
        }

        [Test]
        public void SubmeshesKeepTheirOwnIndicesAndTopology()
        {
            Mesh mesh = Quad("parts");
            mesh.subMeshCount = 2;
            mesh.SetIndices(new[] { 0, 1, 1, 2 }, MeshTopology.Lines, 1);
            Assert.AreEqual(MeshTopology.Lines, mesh.GetTopology(1));
            Assert.AreEqual(new[] { 0, 1, 1, 2 }, mesh.GetIndices(1));
            Assert.AreEqual(new[] { 0, 1, 2, 0, 2, 3 }, mesh.GetTriangles(0));
        }

        [Test]
        public void CombiningTwoMeshesAppliesTheirMatrices()
        {
            Mesh a = Quad("a"), b = Quad("b");
            var parts = new[] { new CombineInstance { mesh = a, transform = Matrix4x4.identity },
                                new CombineInstance { mesh = b, transform = Matrix4x4.TRS(new Vector3(10, 0, 0),
                                                                                           Quaternion.identity,
                                                                                           Vector3.one) } };
            Assert.AreEqual(a, parts[0].mesh);
            var combined = new Mesh();
            combined.CombineMeshes(parts);
            Assert.AreEqual(8, combined.vertexCount);
            Assert.AreEqual(new Vector3(12, 1, 0), combined.vertices[6]);
            Assert.AreEqual(12, combined.triangles.Length);
            Assert.IsNull(new CombineInstance().mesh, "a default instance refers to no mesh");
        }

        [Test]
        public void BoneWeightOperatorToleratesWhatEqualsDoesNot()
        {
            var a = new BoneWeight { weight0 = 0.5f, weight1 = 0.5f, boneIndex0 = 1, boneIndex1 = 2 };
            var b = a;
            b.weight0 += 1e-7f;
            Assert.IsTrue(a == b);
            Assert.IsFalse(a.Equals(b));
            Assert.IsTrue(a.Equals((object)a));
            Assert.IsFalse(a.Equals("a string"));
            b.boneIndex1 = 3;
            Assert.IsTrue(a != b);

            var mesh = Quad("skinned");
            var weights = new BoneWeight[4];
            weights[2] = a;
            mesh.boneWeights = weights;
            Assert.AreEqual(a, mesh.boneWeights[2]);
        }

        [Test]
        public void AMeshFilterHoldsASharedMeshAndCopiesItForItsOwnMesh()
        {
            var gameObject = new GameObject("filter", typeof(MeshFilter));
            try
            {
                var filter = gameObject.GetComponent<MeshFilter>();
                Mesh shared = Quad("shared");
                filter.sharedMesh = shared;
                Assert.AreEqual(shared, filter.sharedMesh);
                Mesh own = filter.mesh;
                Assert.AreNotEqual(shared, own);
                Assert.AreEqual(shared.vertices, own.vertices);
                Assert.AreEqual(own, filter.sharedMesh);
            }
            finally
            {
                Object.DestroyImmediate(gameObject);
            }
        }
    }
}
