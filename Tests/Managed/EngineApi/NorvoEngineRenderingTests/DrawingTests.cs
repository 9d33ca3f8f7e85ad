using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Immediate drawing into a render texture, read back as the game's image effects would see it.
    [TestFixture]
    public class DrawingTests
    {
        const int kSize = 16;
        RenderTexture target;

        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        [SetUp]
        public void DrawIntoATexture()
        {
            target = new RenderTexture(kSize, kSize, 0);
            RenderTexture.active = target;
            Graphics.Clear(0, 0, 0, 1);
        }

        [TearDown]
        public void BackToTheScreen() { RenderTexture.active = null; }

        static Material SpriteMaterial()
        {
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            var white = new Texture2D(1, 1);
            white.SetPixel(0, 0, Color.white);
            white.Apply();
            material.mainTexture = white;
            return material;
        }

        static Color32[] ReadBack() { return PixelChecks.ReadActive(kSize); }

        static void IsNear(Color32 expected, Color32 actual, string where) { PixelChecks.IsNear(expected, actual, where); }

        // DrawMeshImmediate is DrawMeshNow's second name and draws the same.
        [TestCase(false)]
        [TestCase(true)]
        public void AScriptBuiltSpriteMeshDrawsInItsVertexColours(bool immediate)
        {
            // A sprite toolkit's quad over the left half of a 0..1 orthographic view: red at the bottom,
            // blue at the top, as the toolkit sets vertices, uv, colours, triangles and bounds.
            var mesh = new Mesh();
            mesh.MarkDynamic();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(0.5f, 0, 0), new Vector3(0.5f, 1, 0),
                                    new Vector3(0, 1, 0) };
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            var red = new Color32(230, 51, 51, 255);
            var blue = new Color32(51, 77, 230, 255);
            mesh.colors32 = new[] { red, red, blue, blue };
            mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
            mesh.RecalculateBounds();

            Material material = SpriteMaterial();
            GL.PushMatrix();
            GL.LoadOrtho();
            Assert.IsTrue(material.SetPass(0));
            if (immediate)
                NorvoEngine.Graphics.DrawMeshImmediate(mesh, Matrix4x4.identity);
            else
                NorvoEngine.Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            GL.PopMatrix();

            Color32[] pixels = ReadBack();
            IsNear(Color32.Lerp(red, blue, 0.5f / kSize), pixels[0 * kSize + 2], "bottom left");
            IsNear(Color32.Lerp(red, blue, 15.5f / kSize), pixels[15 * kSize + 5], "top left");
            IsNear(new Color32(0, 0, 0, 255), pixels[8 * kSize + 12], "right half stays clear");
        }

        [Test]
        public void ARendererDrawsAtOnceWhereItsTransformPutsIt()
        {
            var texture = new Texture2D(16, 16);
            var white = new Color[16 * 16];
            for (int i = 0; i < white.Length; ++i)
                white[i] = Color.white;
            texture.SetPixels(white);
            texture.Apply();
            var go = new GameObject("drawn now");
            try
            {
                var renderer = (SpriteRenderer)go.AddComponent(typeof(SpriteRenderer));
                renderer.sprite = Sprite.Create(texture, new Rect(0, 0, 16, 16), new Vector2(0.5f, 0.5f), 16);
                go.transform.position = new Vector3(0.75f, 0.75f, 0);
                go.transform.localScale = new Vector3(0.5f, 0.5f, 1);
                Material material = SpriteMaterial();
                GL.PushMatrix();
                GL.LoadOrtho();
                Matrix4x4 before = GL.modelview;
                Assert.IsTrue(material.SetPass(0));
                renderer.Render(0);
                Assert.AreEqual(before, GL.modelview, "the device's matrices come back");
                GL.PopMatrix();

                Color32[] pixels = ReadBack();
                IsNear(new Color32(255, 255, 255, 255), pixels[12 * kSize + 12], "inside the sprite");
                IsNear(new Color32(0, 0, 0, 255), pixels[4 * kSize + 4], "outside the sprite");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        [Test]
        public void GLQuadsTakeTheCurrentColourPerVertex()
        {
            Material material = SpriteMaterial();
            GL.PushMatrix();
            GL.LoadOrtho();
            material.SetPass(0);
            GL.Begin(GL.QUADS);
            GL.Color(new Color(0, 1, 0, 1));
            GL.TexCoord2(0, 0);
            GL.Vertex3(0.5f, 0.5f, 0);
            GL.Vertex3(1, 0.5f, 0);
            GL.Vertex3(1, 1, 0);
            GL.Vertex3(0.5f, 1, 0);
            GL.End();
            GL.PopMatrix();

            Color32[] pixels = ReadBack();
            IsNear(new Color32(0, 255, 0, 255), pixels[12 * kSize + 12], "inside the quad");
            IsNear(new Color32(0, 0, 0, 255), pixels[4 * kSize + 4], "outside the quad");
        }

        [Test]
        public void AnUnknownBeginModeRaisesAndMeshDrawsNeedAPass()
        {
            var thrown = Assert.Throws<NorvoException>(() => GL.Begin(2));
            Assert.AreEqual("Invalid mode for GL.Begin", thrown.Message);
            Assert.Throws<System.NullReferenceException>(() => NorvoEngine.Graphics.DrawMeshNow(null, Matrix4x4.identity));
        }

        [Test]
        public void TheDeviceDescriptionReadsAsSystemInfoHasIt()
        {
            Assert.IsNotNullOrEmpty(SystemInfo.graphicsDeviceName);
            Assert.AreEqual(SystemInfo.graphicsDeviceName, NorvoEngine.Graphics.graphicsDeviceName);
            Assert.AreEqual(SystemInfo.graphicsDeviceVendor, NorvoEngine.Graphics.graphicsDeviceVendor);
            Assert.AreEqual(SystemInfo.graphicsDeviceVersion, NorvoEngine.Graphics.graphicsDeviceVersion);
            Assert.AreEqual(SystemInfo.supportsVertexPrograms, NorvoEngine.Graphics.supportsVertexPrograms);
        }

        [Test]
        public void FifteenPushesNestAndTheSixteenthIsRefused()
        {
            var matrices = new Matrix4x4[16];
            GL.LoadIdentity();
            LogCapture.Start();
            for (int i = 0; i < 16; ++i)
            {
                matrices[i] = Matrix4x4.TRS(new Vector3(i, 0, 0), Quaternion.identity, Vector3.one);
                GL.modelview = matrices[i];
                GL.PushMatrix();
            }
            StringAssert.Contains("Matrix stack full depth reached", LogCapture.Stop());
            for (int i = 14; i >= 0; --i)
            {
                GL.PopMatrix();
                Assert.AreEqual(matrices[i], GL.modelview, "pop " + i);
            }
            LogCapture.Start();
            GL.PopMatrix();
            StringAssert.Contains("Matrix stack empty", LogCapture.Stop());
        }

        [Test]
        public void MultMatrixReplacesTheWorldMatrixUnderTheView()
        {
            Matrix4x4 view = Matrix4x4.TRS(new Vector3(0, 0, -5), Quaternion.identity, Vector3.one);
            Matrix4x4 m = Matrix4x4.TRS(new Vector3(1, 2, 3), Quaternion.identity, Vector3.one);
            GL.PushMatrix();
            GL.modelview = view;
            GL.MultMatrix(Matrix4x4.Scale(new Vector3(3, 3, 3)));
            GL.MultMatrix(m);
            Assert.AreEqual(view * m, GL.modelview);
            GL.PopMatrix();
        }
    }
}
