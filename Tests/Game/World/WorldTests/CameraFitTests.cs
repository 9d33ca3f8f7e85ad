using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class CameraFitTests : SceneFixture
    {
        static ResolutionOverride Mode(int autoScaleMode, float scale = 1f)
        {
            ResolutionOverride entry = ResolutionOverride.CreateDefault();
            entry.autoScaleMode = autoScaleMode;
            entry.scale = scale;
            return entry;
        }

        // Screen width and height, mode, expected x and y scale for the 960 x 640 native area.
        [TestCase(1136, 640, ResolutionOverride.kScaleFitVisible, 1f, 1f)]
        [TestCase(2048, 1536, ResolutionOverride.kScaleFitVisible, 2.13333f, 2.13333f)]
        [TestCase(960, 640, ResolutionOverride.kScaleFitVisible, 1f, 1f)]
        [TestCase(1136, 640, ResolutionOverride.kScaleFitWidth, 1.18333f, 1.18333f)]
        [TestCase(2048, 1536, ResolutionOverride.kScaleFitHeight, 2.4f, 2.4f)]
        [TestCase(1136, 640, ResolutionOverride.kScaleStretch, 1.18333f, 1f)]
        [TestCase(768, 512, ResolutionOverride.kScaleFitVisiblePowerOfTwo, 0.5f, 0.5f)]
        [TestCase(2496, 1664, ResolutionOverride.kScaleFitVisiblePowerOfTwo, 2f, 2f)]
        [TestCase(1920, 1280, ResolutionOverride.kScaleFitVisiblePowerOfTwo, 2f, 2f)]
        [TestCase(2048, 1536, ResolutionOverride.kScalePixelPerfect, 1f, 1f)]
        [TestCase(1136, 640, ResolutionOverride.kScaleFill, 1.18333f, 1.18333f)]
        [TestCase(1136, 640, ResolutionOverride.kScaleFixed, 3f, 3f)]
        [TestCase(1136, 640, 42, 3f, 3f)]
        public void TheModePicksTheScale(int w, int h, int mode, float sx, float sy)
        {
            Vector2 scale = ResolutionOverride.GetScale(Mode(mode, 3f), w, h, 960, 640);
            Assert.AreEqual(sx, scale.x, 1e-4f);
            Assert.AreEqual(sy, scale.y, 1e-4f);
        }

        [Test]
        public void NoOverrideKeepsScaleOneAndNoOffset()
        {
            Assert.AreEqual(Vector2.one, ResolutionOverride.GetScale(null, 1136, 640, 960, 640));
            Assert.AreEqual(Vector2.zero, ResolutionOverride.GetOffset(null, false, 1136, 640, 960, 640, Vector2.one));
        }

        [Test]
        public void ACentredFitOffsetsACornerOriginByHalfTheSpareScreen()
        {
            ResolutionOverride entry = ResolutionOverride.CreateDefault();
            Assert.AreEqual(new Vector2(-88f, 0f),
                            ResolutionOverride.GetOffset(entry, false, 1136, 640, 960, 640, Vector2.one));
            Assert.AreEqual(Vector2.zero, ResolutionOverride.GetOffset(entry, true, 1136, 640, 960, 640, Vector2.one));
            entry.fitMode = ResolutionOverride.kFitConstantOffset;
            entry.offsetPixels = new Vector2(5f, -7f);
            Assert.AreEqual(new Vector2(-5f, 7f),
                            ResolutionOverride.GetOffset(entry, true, 1136, 640, 960, 640, Vector2.one));
        }

        [TestCase(960, 640, true)]
        [TestCase(1920, 1280, true)]
        [TestCase(1136, 640, false)]
        public void AThreeByTwoOverrideMatchesByAspect(int w, int h, bool matches)
        {
            var entry = new ResolutionOverride {matchBy = ResolutionOverride.kMatchAspect, aspectNumerator = 3f,
                                                aspectDenominator = 2f};
            Assert.AreEqual(matches, entry.Match(w, h));
        }

        [Test]
        public void ExactAnyAndUnknownMatchKinds()
        {
            var exact = new ResolutionOverride {matchBy = ResolutionOverride.kMatchExact, width = 1136, height = 640};
            Assert.IsTrue(exact.Match(1136, 640));
            Assert.IsFalse(exact.Match(640, 1136));
            Assert.IsTrue(ResolutionOverride.CreateDefault().Match(1, 1));
            Assert.IsFalse(new ResolutionOverride {matchBy = 9}.Match(960, 640));
        }

        GameCamera MakeCamera()
        {
            GameObject holder = Make("Camera");
            holder.SetActive(false);
            holder.AddComponent<Camera>();
            GameCamera gameCamera = holder.AddComponent<GameCamera>();
            gameCamera.settings.orthographicType = CameraSettings.kFromOrthographicSize;
            gameCamera.settings.orthographicSize = 5f;
            holder.SetActive(true);
            return gameCamera;
        }

        [Test]
        public void TheZoomNeverGoesBelowAHundredth()
        {
            GameCamera gameCamera = MakeCamera();
            gameCamera.SetZoomFactor(0f);
            Assert.AreEqual(0.01f, gameCamera.GetZoomFactor());
            gameCamera.SetZoomScale(4f);
            Assert.AreEqual(0.25f, gameCamera.GetZoomFactor(), 1e-6f);
            Assert.AreEqual(4f, gameCamera.GetZoomScale(), 1e-5f);
        }

        [Test]
        public void TheProjectionShowsTheCentredNativeAreaAndFollowsTheZoom()
        {
            GameCamera gameCamera = MakeCamera();
            Camera engineCamera = gameCamera.ScreenCamera;
            float w = engineCamera.pixelWidth, h = engineCamera.pixelHeight;
            float s = Mathf.Min(w / 960f, h / 640f);
            float unit = 10f / 640f;
            Rect extents = gameCamera.GetScreenExtents();
            Assert.AreEqual(-w * 0.5f * unit / s, extents.xMin, 1e-4f);
            Assert.AreEqual(h * unit / s, extents.height, 1e-4f);
            Rect native = gameCamera.GetNativeScreenExtents();
            Assert.AreEqual(-7.5f, native.xMin, 1e-5f);
            Assert.AreEqual(10f, native.height, 1e-5f);
            Assert.AreEqual(2f / (extents.width), engineCamera.projectionMatrix.m00, 1e-4f);
            gameCamera.SetZoomFactor(2f);
            gameCamera.UpdateCameraMatrix();
            Assert.AreEqual(extents.width / 2f, gameCamera.GetScreenExtents().width, 1e-4f);
        }

        [Test]
        public void ACameraWithoutAnEngineCameraSwitchesItselfOffWithAnError()
        {
            LogCapture.Start();
            GameCamera alone = Make("Alone").AddComponent<GameCamera>();
            StringAssert.Contains(GameCamera.kMissingCameraError, LogCapture.Stop());
            Assert.IsFalse(alone.enabled);
            CollectionAssert.DoesNotContain(GameCamera.Registered, alone);
        }

        [TestCase(1, 7)]
        [TestCase(0, 6)]
        [TestCase(8, 2)]
        [TestCase(4, 4)]
        public void ALegacyAnchorValueTurnsIntoItsAnchorPointOnce(int legacy, int point)
        {
            CameraAnchor anchor = Make("Anchor").AddComponent<CameraAnchor>();
            anchor.legacyAnchor = legacy;
            Assert.AreEqual(point, anchor.GetAnchorPoint());
            Assert.AreEqual(-1, anchor.legacyAnchor);
            Assert.AreEqual(point, anchor.GetAnchorPoint());
        }

        [Test]
        public void AnAnchorSitsOnItsPointOfTheVisibleArea()
        {
            GameCamera gameCamera = MakeCamera();
            CameraAnchor anchor = Make("Anchor").AddComponent<CameraAnchor>();
            anchor.camera = gameCamera.ScreenCamera;
            anchor.anchorToNativeBounds = true;
            anchor.SetAnchorPoint(2);
            Frames.Run(1);
            Vector3 at = anchor.transform.position - gameCamera.transform.position;
            Assert.AreEqual(7.5f, at.x, 1e-4f, "right edge of the native area");
            Assert.AreEqual(5f, at.y, 1e-4f, "upper edge");
        }
    }
}
