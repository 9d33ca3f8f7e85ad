using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The velocity blur's cap, buffer and tile sizes, the pass each mode ends with, the camera-only vector,
    // the remembered frame and the hidden camera.
    [TestFixture]
    public class VelocityBlurTests : EffectFixture
    {
        const string kUniforms = "uniform highp float _MaxVelocity; uniform highp vec4 _BlurDirectionPacked;";

        // Pass k writes k / 8 into red and the frame's maximum velocity / 16 into green; the camera-only
        // pass 6 writes its vector instead, as given.
        static Shader Numbered(string cameraPass)
        {
            var passes = new string[8];
            for (int k = 0; k < 8; k++)
                passes[k] = string.Format("|vec4({0}.0 / 8.0, _MaxVelocity / 16.0, 0.0, 1.0)", k);
            if (cameraPass != null)
                passes[6] = cameraPass;
            return TestShaders.Make(kUniforms, passes);
        }

        VelocityBlurEffect Blur(int mode)
        {
            var blur = OnCamera<VelocityBlurEffect>();
            blur.blurShader = Numbered(null);
            // The compute-class reconstruction (pass 2) writes 0.75 into blue, with the radius / 16 in green.
            blur.computeBlurShader = TestShaders.Make("uniform highp float _MaxRadiusOrKInPaper;", PassTable.Copy,
                                                      PassTable.Copy, "|vec4(0.0, _MaxRadiusOrKInPaper / 16.0, 0.75, 1.0)");
            blur.blurMode = mode;
            return blur;
        }

        static RenderTextureFormat VelocityFormat()
        {
            return SystemInfo.SupportsRenderTextureFormat(13) ? (RenderTextureFormat)13 : RenderTextureFormat.ARGBHalf;
        }

        // Whether a frame's textures were made of these sizes: taking them again makes none anew.
        static void AssertTheFrameTook(int created, params int[] sizes)
        {
            int made = TemporaryTextures.Created();
            var taken = new RenderTexture[sizes.Length / 2];
            for (int i = 0; i < taken.Length; i++)
                taken[i] = RenderTexture.GetTemporary(sizes[2 * i], sizes[2 * i + 1], 0, VelocityFormat());
            Assert.AreEqual(made, TemporaryTextures.Created(), "the frame's sizes");
            Assert.AreEqual(created + taken.Length, made, "the frame's temporaries");
            foreach (RenderTexture t in taken)
                RenderTexture.ReleaseTemporary(t);
        }

        // The cap is at least 2; the reconstructions (and mode 3 without a compute material) keep it at most 10.
        [TestCase(1, 1.5f, 2f)]
        [TestCase(1, 25f, 25f)]
        [TestCase(2, 25f, 10f)]
        [TestCase(4, 25f, 10f)]
        [TestCase(3, 25f, 10f)]
        public void TheCapIsKeptInRangeForTheMode(int mode, float cap, float kept)
        {
            VelocityBlurEffect blur = Blur(mode);
            blur.velocityCap = cap;
            Effect.CentreAfterFrame(blur, 16, 16);
            Assert.AreEqual(kept, blur.velocityCap);
        }

        // The pass that makes the image: 6 camera only, 5 simple, 4 reconstruction (also mode 3 without
        // compute), 7 alternate; the velocity view draws pass 1 in every mode.
        [TestCase(0, false, 6)]
        [TestCase(1, false, 5)]
        [TestCase(2, false, 4)]
        [TestCase(3, false, 4)]
        [TestCase(4, false, 7)]
        [TestCase(0, true, 1)]
        [TestCase(2, true, 1)]
        public void EachModeEndsWithItsPass(int mode, bool debugView, int pass)
        {
            VelocityBlurEffect blur = Blur(mode);
            blur.velocityDebugView = debugView;
            Color32 centre = Effect.CentreAfterFrame(blur, 16, 16);
            Assert.AreEqual(pass * 32, centre.r, 2, "pass");
        }

        // 1920 x 1080 at cap 8: a full-size buffer, tiles of 240 x 135 (two of them) and 1920 / 240 = 8.
        [Test]
        public void TheTilesAreTheBufferOverTheCap()
        {
            VelocityBlurEffect blur = Blur(1);
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Color32 centre = Effect.CentreAfterFrame(blur, 1920, 1080);
            Assert.AreEqual(128, centre.g, 2, "maximum velocity 8");
            AssertTheFrameTook(created, 1920, 1080, 240, 135, 240, 135);
        }

        // Divisor 3 on 1000 x 30: 334 x 10, rounded up; a divisor of 0 or less counts as 1.
        [TestCase(3, 334, 10)]
        [TestCase(0, 1000, 30)]
        [TestCase(-2, 1000, 30)]
        public void TheDivisorReducesTheBufferRoundingUp(int divisor, int width, int height)
        {
            VelocityBlurEffect blur = Blur(1);
            blur.velocityDivisor = divisor;
            blur.velocityCap = 2f;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Effect.CentreAfterFrame(blur, 1000, 30);
            AssertTheFrameTook(created, width, height, (width + 1) / 2, (height + 1) / 2, (width + 1) / 2,
                               (height + 1) / 2);
            Assert.AreEqual(divisor, blur.velocityDivisor, "the field is left as set");
        }

        // 7.9 divides as 7: 143 tiles across 1000 and 1000 / 143 = 6 (6 / 16 of green).
        [Test]
        public void AFractionalCapTruncatesForTheTiles()
        {
            VelocityBlurEffect blur = Blur(1);
            blur.velocityCap = 7.9f;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Color32 centre = Effect.CentreAfterFrame(blur, 1000, 14);
            Assert.AreEqual(96, centre.g, 2, "maximum velocity 6");
            AssertTheFrameTook(created, 1000, 14, 143, 2, 143, 2);
        }

        // 1200 x 12 at cap 12. On a raised record mode 3 takes the compute material: the cap stays 12, so its
        // radius is 1200 / 100 = 12 (12 / 16 of green); without compute pass 4 of the main material runs at
        // cap 10: 1200 / 120 = 10.
        [TestCase(false, 128, 159, 0, 10f)]
        [TestCase(true, 0, 191, 191, 12f)]
        public void ModeThreeReconstructsOnTheComputeMaterialWhereTheDeviceCan(bool compute, int red, int green,
                                                                               int blue, float kept)
        {
            if (compute)
                DeviceLimits.Replace(true, true, 50, true);
            VelocityBlurEffect blur = Blur(3);
            blur.velocityCap = 12f;
            Pixels.Near(new Color32((byte)red, (byte)green, (byte)blue, 255), Effect.CentreAfterFrame(blur, 1200, 12),
                        "reconstruction");
            Assert.AreEqual(kept, blur.velocityCap);
            Assert.AreEqual(compute, (bool)Effect.Field<Material>(blur, "computeBlurMaterial"));
        }

        // The vector, written / 60 round 0.5 (a fov of 60).
        const string kVector = "|vec4(0.5 + _BlurDirectionPacked.x / 60.0, 0.5 + _BlurDirectionPacked.y / 60.0, "
                               + "0.5 + _BlurDirectionPacked.z / 60.0, 0.5 + _BlurDirectionPacked.w / 60.0)";

        VelocityBlurEffect CameraOnly()
        {
            VelocityBlurEffect blur = Blur(0);
            blur.blurShader = Numbered(kVector);
            blur.camera.fieldOfView = 60f;
            Effect.Send(blur, "Start");
            return blur;
        }

        [Test]
        public void AStillCameraGivesNoVector()
        {
            Pixels.Near(new Color32(128, 128, 128, 128), Effect.CentreAfterFrame(CameraOnly(), 64, 64), "(0, 0, 0, 0)");
        }

        // Previewing with offset (1, 1, 1): (0.5 x fov, 0.5 x fov, 0, 0.5 x fov) = (30, 30, 0, 30).
        [Test]
        public void APreviewGivesHalfTheFieldOfViewPerAxis()
        {
            VelocityBlurEffect blur = CameraOnly();
            blur.previewOn = true;
            Pixels.Near(new Color32(255, 255, 128, 255), Effect.CentreAfterFrame(blur, 64, 64), "(30, 30, 0, 30)");
        }

        // A level camera turned 10 degrees about its up axis since the remembered frame, on a 64-pixel source:
        // y = 1 x 1 x (10 / 60) x 48 = 8, z = 0 (it looks level), x = 0 (the up axis did not move); 0.5 + 8 / 60
        // of 255 is 162.
        [Test]
        public void ALevelTurnMovesTheVectorAcross()
        {
            VelocityBlurEffect blur = CameraOnly();
            Effect.CentreAfterFrame(blur, 64, 64);
            blur.transform.rotation = Quaternion.Euler(0f, 10f, 0f);
            Pixels.Near(new Color32(128, 162, 128, 128), Effect.CentreAfterFrame(blur, 64, 64), "(0, 8, 0, 0)");
        }

        // The frame is remembered once an engine frame, after the velocity work.
        [Test]
        public void TwoRendersInAFrameRememberItOnce()
        {
            VelocityBlurEffect blur = Blur(1);
            Frames.Run(1);
            Effect.CentreAfterFrame(blur, 16, 16);
            blur.transform.position = new Vector3(0f, 0f, 5f);
            Effect.CentreAfterFrame(blur, 16, 16);
            Assert.AreEqual(Vector3.zero, Effect.Field<Vector3>(blur, "lastPosition"), "the same frame");
            Frames.Run(1);
            Effect.CentreAfterFrame(blur, 16, 16);
            Assert.AreEqual(new Vector3(0f, 0f, 5f), Effect.Field<Vector3>(blur, "lastPosition"), "the next frame");
        }

        // Cleared layers: a hidden camera, disabled and clearing nothing, draws into the velocity buffer with
        // that mask; disabling the effect destroys it with the materials, and the next frame makes them again.
        [Test]
        public void TheHiddenCameraDrawsTheClearedLayersAndGoesWithTheEffect()
        {
            VelocityBlurEffect blur = Blur(1);
            blur.clearedLayers = 1 << 8;
            blur.layerClearShader = TestShaders.Make("", PassTable.Copy);
            Effect.CentreAfterFrame(blur, 40, 20);
            GameObject hidden = blur.auxCameraObject;
            Assert.IsTrue(hidden, "made");
            Assert.AreEqual(HideFlags.DontSave, hidden.hideFlags);
            Camera aux = hidden.camera;
            Assert.IsFalse(aux.enabled);
            Assert.AreEqual(CameraClearFlags.Nothing, aux.clearFlags);
            Assert.AreEqual(1 << 8, aux.cullingMask);
            Assert.AreEqual(40, aux.targetTexture.width, "the velocity buffer");
            var material = Effect.Field<Material>(blur, "blurMaterial");
            Effect.Send(blur, "OnDisable");
            Assert.IsFalse(hidden, "the hidden camera");
            Assert.IsFalse(material, "the material");
            Pixels.Near(new Color32(160, 128, 0, 255), Effect.CentreAfterFrame(blur, 40, 20), "pass 5 again");
            Assert.IsTrue(blur.auxCameraObject, "made again");
        }
    }
}
