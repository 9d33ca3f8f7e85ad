using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Static batching over real mesh renderers: what it changes in the scene, and that a camera draws the
    // combined scene as it drew the separate objects.
    [TestFixture]
    public class StaticBatchingTests : SceneFixture
    {
        const int kSize = 32;

        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        static Material Tinted(Color tint)
        {
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            var white = new Texture2D(1, 1);
            white.SetPixel(0, 0, Color.white);
            white.Apply();
            material.mainTexture = white;
            material.color = tint;
            return material;
        }

        // A unit quad around its centre, coloured from bottom to top; with two sub-meshes each triangle is one.
        static Mesh Quad(Color32 bottom, Color32 top, int subMeshes)
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-0.5f, -0.5f, 0), new Vector3(0.5f, -0.5f, 0), new Vector3(0.5f, 0.5f, 0),
                                    new Vector3(-0.5f, 0.5f, 0) };
            mesh.colors32 = new[] { bottom, bottom, top, top };
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            mesh.subMeshCount = subMeshes;
            if (subMeshes == 1)
                mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
            else
            {
                mesh.SetTriangles(new[] { 0, 2, 1 }, 0);
                mesh.SetTriangles(new[] { 0, 3, 2 }, 1);
            }
            mesh.RecalculateBounds();
            return mesh;
        }

        GameObject Add(string name, Mesh mesh, Transform parent, Vector3 position, float angle, Vector3 scale,
                       params Material[] materials)
        {
            GameObject go = Make(name, parent);
            ((MeshFilter)go.AddComponent(typeof(MeshFilter))).sharedMesh = mesh;
            ((Renderer)go.AddComponent("MeshRenderer")).sharedMaterials = materials;
            go.transform.localPosition = position;
            go.transform.localRotation = Quaternion.Euler(0, 0, angle);
            go.transform.localScale = scale;
            return go;
        }

        Camera MakeCamera(RenderTexture target)
        {
            var camera = (Camera)Make("camera").AddComponent(typeof(Camera));
            camera.transform.position = new Vector3(0, 0, -5);
            camera.orthographic = true;
            camera.orthographicSize = 2;
            camera.nearClipPlane = 0.1f;
            camera.farClipPlane = 20;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = new Color(0, 0, 0.5f, 1);
            camera.targetTexture = target;
            return camera;
        }

        // Renderers join the scene at the next frame, so one runs first.
        static Color32[] Draw(Camera camera)
        {
            Frames.Run(1);
            camera.Render();
            RenderTexture.active = camera.targetTexture;
            var read = new Texture2D(kSize, kSize, TextureFormat.ARGB32, false);
            read.ReadPixels(new Rect(0, 0, kSize, kSize), 0, 0, false);
            RenderTexture.active = null;
            return read.GetPixels32();
        }

        // Pixels the objects cover: every object colour has red or green, the background neither.
        static int Covered(Color32[] pixels)
        {
            int covered = 0;
            foreach (Color32 p in pixels)
                covered += p.r + p.g > 30 ? 1 : 0;
            return covered;
        }

        [Test]
        public void TheCombinedSceneDrawsAsTheSeparateObjectsDid()
        {
            Material red = Tinted(new Color(1, 0.2f, 0.2f, 1)), green = Tinted(new Color(0.2f, 1, 0.2f, 1));
            Mesh plain = Quad(new Color32(255, 255, 255, 255), new Color32(60, 60, 255, 255), 1);
            Mesh halves = Quad(new Color32(255, 255, 0, 255), new Color32(255, 255, 255, 255), 2);
            GameObject root = Make("Root");
            root.transform.position = new Vector3(0.2f, -0.1f, 0);
            root.transform.rotation = Quaternion.Euler(0, 0, 15);
            GameObject[] batched = {
                Add("moved", plain, root.transform, new Vector3(-1.1f, 0.9f, 0), 0, Vector3.one, red),
                Add("turned and scaled", plain, root.transform, new Vector3(0.9f, 0.9f, 0.5f), 30, new Vector3(0.8f, 0.6f, 1), red),
                Add("mirrored", plain, root.transform, new Vector3(-1.0f, -0.9f, 1), 0, new Vector3(-0.9f, 0.9f, 1), green),
                Add("two materials", halves, root.transform, new Vector3(0.9f, -0.9f, 1.5f), -20, Vector3.one, red, green),
            };
            GameObject outside = Add("outside the root", plain, null, new Vector3(0, 0, 2), 45, new Vector3(0.4f, 0.4f, 1), green);
            Camera camera = MakeCamera(new RenderTexture(kSize, kSize, 16));

            Color32[] separate = Draw(camera);
            Assert.Greater(Covered(separate), kSize * kSize / 5, "the objects cover a fifth of the view");
            StaticBatchingUtility.Combine(root);

            Mesh combined = batched[0].GetComponent<MeshFilter>().sharedMesh;
            Assert.AreEqual("Combined Mesh (root: Root)", combined.name);
            Assert.AreEqual(16, combined.vertexCount);
            Assert.IsFalse(combined.isReadable);
            foreach (GameObject go in batched)
            {
                Assert.AreSame(combined, go.GetComponent<MeshFilter>().sharedMesh, go.name);
                Assert.IsTrue(go.GetComponent<Renderer>().isPartOfStaticBatch, go.name);
                Assert.AreEqual(root.transform, go.GetComponent<Renderer>().staticBatchRootTransform, go.name);
            }
            Assert.AreSame(plain, outside.GetComponent<MeshFilter>().sharedMesh);
            Assert.IsFalse(outside.GetComponent<Renderer>().isPartOfStaticBatch);

            Color32[] together = Draw(camera);
            for (int i = 0; i < separate.Length; i++)
            {
                Color32 a = separate[i], b = together[i];
                int difference = System.Math.Max(System.Math.Abs(a.r - b.r),
                                                 System.Math.Max(System.Math.Abs(a.g - b.g), System.Math.Abs(a.b - b.b)));
                Assert.LessOrEqual(difference, 2, string.Format("pixel ({0}, {1}): {2} then {3}", i % kSize, i / kSize, a, b));
            }
        }

        // Vertices only: the batching run reads counts, the draw is not looked at.
        static Mesh Points(int vertices)
        {
            var mesh = new Mesh();
            mesh.vertices = new Vector3[vertices];
            mesh.triangles = new[] { 0, 1, 2 };
            return mesh;
        }

        [Test]
        public void BatchesEndBefore64000VerticesAndASecondRunLeavesThemAlone()
        {
            Material material = Tinted(Color.white);
            GameObject[] gos = new GameObject[3];
            for (int i = 0; i < gos.Length; i++)
                gos[i] = Add("part " + i, Points(30000), null, Vector3.zero, 0, Vector3.one, material);
            Mesh third = gos[2].GetComponent<MeshFilter>().sharedMesh;
            StaticBatchingUtility.Combine(gos, null);

            Mesh[] meshes = System.Array.ConvertAll(gos, go => go.GetComponent<MeshFilter>().sharedMesh);
            Assert.AreEqual(1, System.Array.FindAll(meshes, m => m == third).Length, "the third one alone stays as it was");
            Mesh combined = System.Array.Find(meshes, m => m != third);
            Assert.AreEqual("Combined Mesh (root: scene)", combined.name);
            Assert.AreEqual(60000, combined.vertexCount);
            Assert.AreEqual(2, combined.subMeshCount);

            StaticBatchingUtility.Combine(gos, null);
            CollectionAssert.AreEqual(meshes, System.Array.ConvertAll(gos, go => go.GetComponent<MeshFilter>().sharedMesh));
        }

        static object CallUtility(string name, params object[] arguments)
        {
            return typeof(StaticBatchingUtility)
                .GetMethod(name, System.Reflection.BindingFlags.Static | System.Reflection.BindingFlags.NonPublic)
                .Invoke(null, arguments);
        }

        [Test]
        public void SubMeshesOutsideTheCombinedVerticesAreRefusedAndLeftEmpty()
        {
            Mesh quad = Quad(new Color32(255, 255, 255, 255), new Color32(255, 255, 255, 255), 1);
            var meshes = new[] { new MeshSubsetCombineUtility.MeshInstance { meshInstanceID = quad.GetInstanceID(),
                                                                             transform = Matrix4x4.identity,
                                                                             lightmapTilingOffset = new Vector4(1, 1, 0, 0) } };
            var combined = (Mesh)CallUtility("InternalCombineVertices", meshes, "Batch");
            Assert.AreEqual(4, combined.vertexCount);
            var subMeshes = new[] {
                new MeshSubsetCombineUtility.SubMeshInstance { meshInstanceID = quad.GetInstanceID(), vertexOffset = 0,
                                                               transform = Matrix4x4.identity },
                new MeshSubsetCombineUtility.SubMeshInstance { meshInstanceID = quad.GetInstanceID(), vertexOffset = 2,
                                                               transform = Matrix4x4.identity },
            };
            LogCapture.Start();
            CallUtility("InternalCombineIndices", subMeshes, combined);
            StringAssert.Contains("Some indices are referencing out of bounds vertices", LogCapture.Stop());
            Assert.AreEqual(2, combined.subMeshCount);
            Assert.IsFalse(combined.isReadable);
            CallUtility("InternalCombineIndices", subMeshes, null); // no mesh: nothing to do
            Object.DestroyImmediate(combined);
        }
    }
}
