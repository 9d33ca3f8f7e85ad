using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The window the cameras map onto, and what scripts asked the screen for.
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Resize(int width, int height);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Requested(out int width, out int height, out int orientation);
    }

    [TestFixture]
    public class CameraTests : SceneFixture
    {
        [SetUp]
        public void FixTheWindow() { Window.Resize(640, 960); }

        Camera MakeCamera(string name)
        {
            GameObject gameObject = Make(name);
            return (Camera)gameObject.AddComponent(typeof(Camera));
        }

        static void AreClose(Vector3 expected, Vector3 actual, float tolerance)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, "x");
            Assert.AreEqual(expected.y, actual.y, tolerance, "y");
            Assert.AreEqual(expected.z, actual.z, tolerance, "z");
        }

        [Test]
        public void ScreenAndWorldPointsRoundTripForBothProjections()
        {
            Camera camera = MakeCamera("eye");
            camera.transform.position = new Vector3(1, 2, -10);
            var world = new Vector3(2, 3, 5);
            foreach (bool orthographic in new[] { false, true })
            {
                camera.orthographic = orthographic;
                Vector3 screen = camera.WorldToScreenPoint(world);
                Assert.AreEqual(15, screen.z, 1e-4f, "z is the distance in front of the camera");
                AreClose(world, camera.ScreenToWorldPoint(screen), 1e-3f);
                Vector3 viewport = camera.WorldToViewportPoint(world);
                AreClose(world, camera.ViewportToWorldPoint(viewport), 1e-3f);
                AreClose(viewport, camera.ScreenToViewportPoint(screen), 1e-5f);
            }
            Assert.AreEqual(new Vector3(320, 480, 7), camera.ViewportToScreenPoint(new Vector3(0.5f, 0.5f, 7)));
            Ray ray = camera.ScreenPointToRay(new Vector3(320, 480, 99));
            AreClose(Vector3.forward, ray.direction, 1e-5f);
        }

        [Test]
        public void ConversionsUseThePixelRectRoundedToWholePixels()
        {
            Window.Resize(101, 51);
            Camera camera = MakeCamera("quarter");
            camera.rect = new Rect(0.5f, 0.5f, 0.5f, 0.5f);
            Assert.AreEqual(new Rect(50.5f, 25.5f, 50.5f, 25.5f), camera.pixelRect);
            Assert.AreEqual(50.5f, camera.pixelWidth);
            // left 51, width 101 - 51; bottom 26, height 51 - 26.
            Vector3 centre = camera.WorldToScreenPoint(camera.transform.position + Vector3.forward * 3);
            Assert.AreEqual(51 + 50 * 0.5f, centre.x, 1e-4f);
            Assert.AreEqual(26 + 25 * 0.5f, centre.y, 1e-4f);
        }

        [Test]
        public void ACameraWithATargetTextureMapsItsRectOntoTheTexture()
        {
            Camera camera = MakeCamera("into a texture");
            camera.rect = new Rect(0.5f, 0, 0.5f, 1);
            camera.targetTexture = new RenderTexture(64, 32, 0);
            Assert.AreEqual(new Rect(32, 0, 32, 32), camera.pixelRect);
            camera.targetTexture = null;
            Assert.AreEqual(new Rect(320, 0, 320, 960), camera.pixelRect, "back on the window");
        }

        [Test]
        public void TheMainCameraIsTheFirstEnabledTaggedOne()
        {
            Assert.IsNull(Camera.main);
            Camera first = MakeCamera("first"), second = MakeCamera("second");
            first.gameObject.tag = "MainCamera";
            second.gameObject.tag = "MainCamera";
            first.enabled = false;
            Assert.AreEqual(second, Camera.main);
            second.enabled = false;
            Assert.IsNull(Camera.main);
        }

        [Test]
        public void AllCamerasFillAnArrayAndRefuseOneTooSmall()
        {
            MakeCamera("one");
            MakeCamera("two");
            int count = Camera.allCamerasCount;
            Assert.AreEqual(count, Camera.allCameras.Length);
            var cameras = new Camera[count + 2];
            for (int i = 0; i < cameras.Length; ++i)
                cameras[i] = MakeCamera("filler" + i);
            Assert.AreEqual(Camera.allCamerasCount, Camera.GetAllCameras(new Camera[Camera.allCamerasCount + 1]));
            var longer = new Camera[Camera.allCamerasCount + 1];
            longer[longer.Length - 1] = cameras[0];
            Camera.GetAllCameras(longer);
            Assert.IsNull(longer[longer.Length - 1], "slots past the count are cleared");
            var thrown = Assert.Throws<System.ArgumentException>(() => Camera.GetAllCameras(new Camera[1]));
            StringAssert.Contains("Use Camera.allCamerasCount to get the needed size.", thrown.Message);
            Assert.Throws<System.NullReferenceException>(() => Camera.GetAllCameras(null));
        }

        [Test]
        public void LayerCullDistancesNeedExactlyThirtyTwoFloats()
        {
            Camera camera = MakeCamera("layers");
            var distances = new float[32];
            distances[31] = 7;
            camera.layerCullDistances = distances;
            var thrown = Assert.Throws<NorvoException>(() => camera.layerCullDistances = new float[31]);
            Assert.AreEqual(" Array needs to contain exactly 32 floats for layerCullDistances.", thrown.Message);
            Assert.AreEqual(7, camera.layerCullDistances[31]);
        }

        [Test]
        public void SettingsReadBackAndCustomMatricesHoldUntilReset()
        {
            Camera camera = MakeCamera("settings");
            camera.fieldOfView = 45;
            camera.orthographicSize = 3;
            camera.backgroundColor = new Color(0.1f, 0.2f, 0.3f, 1);
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.depth = 4;
            Assert.AreEqual(45, camera.fov);
            Assert.AreEqual(3, camera.orthographicSize);
            Assert.AreEqual(new Color(0.1f, 0.2f, 0.3f, 1), camera.backgroundColor);
            Assert.AreEqual(CameraClearFlags.SolidColor, camera.clearFlags);
            Assert.AreEqual(4, camera.depth);

            Matrix4x4 computed = camera.projectionMatrix;
            Matrix4x4 custom = Matrix4x4.Scale(new Vector3(2, 2, 2));
            camera.projectionMatrix = custom;
            camera.fieldOfView = 30;
            Assert.AreEqual(custom, camera.projectionMatrix);
            camera.ResetProjectionMatrix();
            Assert.AreNotEqual(custom, camera.projectionMatrix);
            camera.fieldOfView = 45;
            Assert.AreEqual(computed, camera.projectionMatrix);

            LogCapture.Start();
            camera.CopyFrom(null);
            Assert.IsFalse(camera.RenderToCubemap((RenderTexture)null));
            string log = LogCapture.Stop();
            StringAssert.Contains("Camera to copy from must not be null", log);
            StringAssert.Contains("Cubemap must not be null", log);
        }

        [Test]
        public void AnObliqueMatrixReplacesOnlyTheThirdRow()
        {
            Camera camera = MakeCamera("oblique");
            Matrix4x4 projection = camera.projectionMatrix;
            Matrix4x4 oblique = camera.CalculateObliqueMatrix(new Vector4(0, 0.5f, -1, -2));
            for (int column = 0; column < 4; ++column)
            {
                Assert.AreEqual(projection[0, column], oblique[0, column]);
                Assert.AreEqual(projection[1, column], oblique[1, column]);
                Assert.AreEqual(projection[3, column], oblique[3, column]);
            }
            Assert.AreNotEqual(projection[2, 2], oblique[2, 2]);
        }

        [Test]
        public void AGoneCameraRaises()
        {
            Camera camera = MakeCamera("gone");
            Object.DestroyImmediate(camera);
            Assert.Throws<System.NullReferenceException>(() => { float unused = camera.fieldOfView; });
        }
    }
}
