using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // GL.ClearWithSkybox from a script, into the active render texture.
    [TestFixture]
    public class ClearWithSkyboxTests : SceneFixture
    {
        const int kSize = 8;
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

        // One pass, so the skybox draws the whole cube around the camera in that colour.
        static Material FlatSky(Color color)
        {
            var material = new Material("Shader \"Tests/FlatSky\" { SubShader { Pass {\n" +
                                        "  Cull Off ZWrite Off Fog { Mode Off } Color (" + color.r + ", " + color.g +
                                        ", " + color.b + ", 1)\n" +
                                        "} } }\n");
            return material;
        }

        Camera MakeCamera()
        {
            var camera = (Camera)Make("eye").AddComponent(typeof(Camera));
            camera.clearFlags = CameraClearFlags.Skybox;
            return camera;
        }

        Color32 CentreAfter(System.Action draw)
        {
            RenderTexture.active = target;
            GL.Clear(true, true, Color.black);
            draw();
            return PixelChecks.ReadActive(kSize)[4 * kSize + 4];
        }

        [Test]
        public void ClearsTheActiveTargetToTheCamerasSkybox()
        {
            Camera camera = MakeCamera();
            var sky = (Skybox)camera.gameObject.AddComponent(typeof(Skybox));
            sky.material = FlatSky(new Color(0, 1, 0));
            PixelChecks.IsNear(new Color32(0, 255, 0, 255), CentreAfter(() => GL.ClearWithSkybox(true, camera)),
                               "the camera's own skybox");
        }

        [Test]
        public void WithoutASkyboxOrACameraNothingIsDrawn()
        {
            Camera camera = MakeCamera();
            Material saved = RenderSettings.skybox;
            RenderSettings.skybox = null;
            try
            {
                PixelChecks.IsNear(new Color32(0, 0, 0, 255), CentreAfter(() => GL.ClearWithSkybox(true, camera)),
                                   "no skybox material");
                PixelChecks.IsNear(new Color32(0, 0, 0, 255), CentreAfter(() => GL.ClearWithSkybox(false, null)),
                                   "no camera");
            }
            finally
            {
                RenderSettings.skybox = saved;
            }
        }
    }
}
