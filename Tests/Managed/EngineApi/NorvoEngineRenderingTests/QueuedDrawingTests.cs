using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Meshes queued for a camera, blits, screen-space textures and cubemap renders, read back from a
    // 16 x 16 render texture on the test device.
    [TestFixture]
    public class QueuedDrawingTests : SceneFixture
    {
        const int kSize = 16;
        RenderTexture target;

        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        [SetUp]
        public void MakeTarget() { target = new RenderTexture(kSize, kSize, 16); }

        [TearDown]
        public void BackToTheScreen()
        {
            RenderTexture.active = null;
            Object.DestroyImmediate(target);
        }

        static Texture2D Solid(Color color)
        {
            var texture = new Texture2D(4, 4, TextureFormat.ARGB32, false);
            var pixels = new Color[16];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = color;
            texture.SetPixels(pixels);
            texture.Apply();
            return texture;
        }

        static Material SpriteMaterial(Color color)
        {
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            material.mainTexture = Solid(color);
            return material;
        }

        // An image effect's material: the source times the tint, drawn over whatever is there.
        static Material TintMaterial(Color tint)
        {
            var material = new Material("Shader \"Tests/Tint\" {\n" +
                                        "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {}\n" +
                                        "               _Color (\"Tint\", Color) = (1, 1, 1, 1) }\n" +
                                        "  SubShader { Pass {\n" +
                                        "    ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n" +
                                        "    SetTexture [_MainTex] { ConstantColor [_Color] combine texture * constant }\n" +
                                        "  } }\n" +
                                        "}\n");
            material.color = tint;
            return material;
        }

        // A flat colour on front faces only.
        static Material CulledTint(Color tint)
        {
            var material = new Material("Shader \"Tests/CulledTint\" {\n" +
                                        "  Properties { _Color (\"Tint\", Color) = (1, 1, 1, 1) }\n" +
                                        "  SubShader { Pass {\n" +
                                        "    Cull Back\n" +
                                        "    Color [_Color]\n" +
                                        "  } }\n" +
                                        "}\n");
            material.color = tint;
            return material;
        }

        // A quad over x -5..0, y -5..5 at z = 0: the left half of an orthographic camera of size 5 at
        // the origin, looking along +z.
        static Mesh LeftHalf()
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-5, -5, 0), new Vector3(0, -5, 0), new Vector3(0, 5, 0),
                                    new Vector3(-5, 5, 0) };
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            mesh.colors32 = new[] { new Color32(255, 255, 255, 255), new Color32(255, 255, 255, 255),
                                    new Color32(255, 255, 255, 255), new Color32(255, 255, 255, 255) };
            mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
            mesh.RecalculateBounds();
            return mesh;
        }

        Camera MakeCamera()
        {
            var camera = (Camera)Make("eye").AddComponent(typeof(Camera));
            camera.transform.position = new Vector3(0, 0, -10);
            camera.orthographic = true;
            camera.orthographicSize = 5;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = Color.black;
            camera.targetTexture = target;
            return camera;
        }

        Color32[] ReadBack()
        {
            RenderTexture.active = target;
            return PixelChecks.ReadActive(kSize);
        }

        static void IsNear(Color32 expected, Color32 actual, string where) { PixelChecks.IsNear(expected, actual, where); }

        static readonly Color32 kBlack = new Color32(0, 0, 0, 255);
        static readonly Color32 kRed = new Color32(255, 0, 0, 255);
        static readonly Color32 kGreen = new Color32(0, 255, 0, 255);

        [Test]
        public void AQueuedMeshDrawsWhenItsCameraRendersAndOnlyThen()
        {
            Camera camera = MakeCamera();
            NorvoEngine.Graphics.DrawMesh(LeftHalf(), Matrix4x4.identity, SpriteMaterial(Color.red), 0, camera);
            camera.Render();
            Color32[] pixels = ReadBack();
            IsNear(kRed, pixels[8 * kSize + 3], "left half");
            IsNear(kBlack, pixels[8 * kSize + 12], "right half");

            camera.Render();
            IsNear(kBlack, ReadBack()[8 * kSize + 3], "the queue is cleared after the camera rendered");
        }

        [Test]
        public void TheFiveArgumentFormDrawsIntoEveryCameraAtItsPositionAndRotation()
        {
            Camera camera = MakeCamera();
            // The quad turned half a turn about y, then moved right by 5: the right half, seen from behind.
            NorvoEngine.Graphics.DrawMesh(LeftHalf(), new Vector3(0, 0, 0), Quaternion.Euler(0, 180, 0),
                                          SpriteMaterial(Color.green), 0);
            camera.Render();
            Color32[] pixels = ReadBack();
            IsNear(kGreen, pixels[8 * kSize + 12], "right half");
            IsNear(kBlack, pixels[8 * kSize + 3], "left half");
        }

        [Test]
        public void AMeshQueuedWithAPropertyBlockAndASubmeshDraws()
        {
            Camera camera = MakeCamera();
            var block = new MaterialPropertyBlock();
            block.SetColor("_Color", Color.white);
            NorvoEngine.Graphics.DrawMesh(LeftHalf(), Vector3.zero, Quaternion.identity, SpriteMaterial(Color.red), 0,
                                          camera, 0, block, false, false);
            block.Clear();
            camera.Render();
            IsNear(kRed, ReadBack()[8 * kSize + 3], "left half");
        }

        [Test]
        public void AMeshOnACulledLayerOrNoMeshDrawsNothing()
        {
            Camera camera = MakeCamera();
            camera.cullingMask = ~(1 << 5);
            NorvoEngine.Graphics.DrawMesh(LeftHalf(), Matrix4x4.identity, SpriteMaterial(Color.red), 5, camera);
            NorvoEngine.Graphics.DrawMesh(null, Matrix4x4.identity, SpriteMaterial(Color.red), 0, camera);
            camera.Render();
            IsNear(kBlack, ReadBack()[8 * kSize + 3], "left half");
        }

        [Test]
        public void ABlitCopiesOrDrawsWithTheMaterialIntoTheDestination()
        {
            NorvoEngine.Graphics.Blit(Solid(Color.red), target);
            Color32[] copied = ReadBack();
            IsNear(kRed, copied[0], "bottom left");
            IsNear(kRed, copied[kSize * kSize - 1], "top right");

            Material tint = TintMaterial(new Color(1, 0, 1, 1));
            tint.mainTexture = Solid(Color.green);
            NorvoEngine.Graphics.Blit(Solid(Color.white), target, tint);
            IsNear(new Color32(255, 0, 255, 255), ReadBack()[8 * kSize + 8], "the source through the material");
        }

        [Test]
        public void ABlitWithoutADestinationDrawsIntoTheActiveTarget()
        {
            Texture2D green = Solid(Color.green);
            Material sprite = SpriteMaterial(Color.red);
            RenderTexture.active = target;
            Graphics.Clear(0, 0, 0, 1);
            NorvoEngine.Graphics.Blit(green, sprite);
            IsNear(kGreen, ReadBack()[8 * kSize + 8], "middle");
        }

        [Test]
        public void BlitsWithoutAMaterialAreRefusedAndDrawNothing()
        {
            NorvoEngine.Graphics.Blit(Solid(Color.red), target);
            LogCapture.Start();
            NorvoEngine.Graphics.Blit(Solid(Color.green), target, null);
            NorvoEngine.Graphics.BlitMultiTap(Solid(Color.green), target, null, new Vector2(0, 0));
            string log = LogCapture.Stop();
            StringAssert.Contains("Graphics.Blit: material is null", log);
            StringAssert.Contains("Graphics.BlitMultiTap: material is null", log);
            IsNear(kRed, ReadBack()[8 * kSize + 8], "unchanged");
        }

        [Test]
        public void AMultiTapBlitDrawsTheSourceWithTheMaterial()
        {
            NorvoEngine.Graphics.BlitMultiTap(Solid(Color.green), target, TintMaterial(Color.white),
                                              new Vector2(0, 0), new Vector2(1, 1));
            IsNear(kGreen, ReadBack()[8 * kSize + 8], "middle");
        }

        [Test]
        public void ADrawnTextureCoversItsScreenRectangleOnly()
        {
            RenderTexture.active = target;
            Graphics.Clear(0, 0, 0, 1);
            GL.PushMatrix();
            GL.LoadPixelMatrix(0, kSize, kSize, 0);
            NorvoEngine.Graphics.DrawTexture(new Rect(0, 0, 8, kSize), Solid(Color.red));
            GL.PopMatrix();
            Color32[] pixels = ReadBack();
            IsNear(kRed, pixels[8 * kSize + 3], "inside");
            IsNear(kBlack, pixels[8 * kSize + 12], "outside");
        }

        [Test]
        public void ACubemapTakesEachFaceFromTheCamerasPosition()
        {
            Camera camera = MakeCamera();
            camera.targetTexture = null;
            camera.orthographic = false;
            camera.backgroundColor = Color.blue;
            var sprite = (SpriteRenderer)Make("ahead").AddComponent(typeof(SpriteRenderer));
            Texture2D red = Solid(Color.red);
            sprite.sprite = Sprite.Create(red, new Rect(0, 0, 4, 4), new Vector2(0.5f, 0.5f), 0.1f);
            sprite.transform.position = new Vector3(0, 0, 0);

            sprite.sharedMaterial = CulledTint(Color.red); // seen only if the faces keep the winding
            Frames.Run(1); // the renderer joins the scene
            var cubemap = new Cubemap(kSize, TextureFormat.RGB24, false);
            Assert.IsTrue(camera.RenderToCubemap(cubemap));
            IsNear(kRed, cubemap.GetPixel(CubemapFace.PositiveZ, 8, 8), "the sprite ahead");
            IsNear(new Color32(0, 0, 255, 255), cubemap.GetPixel(CubemapFace.NegativeZ, 8, 8), "behind");
            IsNear(new Color32(0, 0, 255, 255), cubemap.GetPixel(CubemapFace.PositiveX, 8, 8), "to the right");
            Assert.AreEqual(60f, camera.fieldOfView, "the camera's own view comes back");

            var untouched = new Cubemap(kSize, TextureFormat.RGB24, false);
            var green = new Color[kSize * kSize];
            for (int i = 0; i < green.Length; ++i)
                green[i] = Color.green;
            untouched.SetPixels(green, CubemapFace.PositiveZ);
            Assert.IsTrue(camera.RenderToCubemap(untouched, 1 << (int)CubemapFace.NegativeZ));
            IsNear(kGreen, untouched.GetPixel(CubemapFace.PositiveZ, 8, 8), "faces outside the mask stay");
            IsNear(new Color32(0, 0, 255, 255), untouched.GetPixel(CubemapFace.NegativeZ, 8, 8), "in the mask");
        }

        [Test]
        public void CubemapRendersRefuseMissingAndUnreadableFormats()
        {
            Camera camera = MakeCamera();
            LogCapture.Start();
            Assert.IsFalse(camera.RenderToCubemap((Cubemap)null));
            Assert.IsFalse(camera.RenderToCubemap(new Cubemap(kSize, TextureFormat.Alpha8, false)));
            string log = LogCapture.Stop();
            StringAssert.Contains("Cubemap must not be null", log);
            StringAssert.Contains("Unsupported cubemap format - needs to be ARGB32 or RGB24", log);
        }

        [Test]
        public void TheStencilClearAfterLightingIsAStoredSetting()
        {
            Camera camera = MakeCamera();
            Assert.IsFalse(camera.clearStencilAfterLightingPass);
            camera.clearStencilAfterLightingPass = true;
            Assert.IsTrue(camera.clearStencilAfterLightingPass);
        }
    }
}
