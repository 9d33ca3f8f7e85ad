using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Curve grading's bake and passes, and the volume lookup's conversion, identity and properties.
    [TestFixture]
    public class GradingTests : EffectFixture
    {
        static AnimationCurve Line(float start, float end)
        {
            return new AnimationCurve(new Keyframe(0f, start, end - start, end - start),
                                      new Keyframe(1f, end, end - start, end - start));
        }

        CurveGradeEffect Grade(string gradePass)
        {
            var grade = OnCamera<CurveGradeEffect>();
            grade.plainGradeShader = TestShaders.Make("uniform highp float _Saturation;", gradePass);
            grade.depthGradeShader = TestShaders.Make("", PassTable.Copy);
            grade.recolorShader = TestShaders.Make("", PassTable.Copy);
            grade.redResponse = Line(0f, 1f);
            grade.greenResponse = Line(0f, 1f);
            grade.blueResponse = Line(0f, 1f);
            return grade;
        }

        static Color32 Frame(Component effect, Color fill)
        {
            RenderTexture destination = Pixels.Target(16, 16, Color.black);
            Effect.Render(effect, Pixels.Target(16, 16, fill), destination);
            return Pixels.At(destination, 8, 8);
        }

        [Test]
        public void TheBakeClampsEachCurveIntoZeroToOne()
        {
            CurveGradeEffect grade = Grade(PassTable.Copy);
            grade.redResponse = Line(1.7f, 1.7f);
            grade.greenResponse = Line(-0.2f, -0.2f);
            Frame(grade, Color.black);
            var lookup = Effect.Field<Texture2D>(grade, "responseTexture");
            Assert.AreEqual(1f, lookup.GetPixel(100, 0).r, 1e-6f);
            Assert.AreEqual(0f, lookup.GetPixel(100, 1).r, 1e-6f);
        }

        // On the identity the column is the sampled t: 255 holds 1.0 exactly, 254 holds 0.99607843 (254 /
        // 255), 0 holds 0, each column once.
        [TestCase(0, 0)]
        [TestCase(128, 128)]
        [TestCase(254, 254)]
        [TestCase(255, 255)]
        public void ColumnXHoldsTheCurvesAtXOver255(int column, int value)
        {
            CurveGradeEffect grade = Grade(PassTable.Copy);
            Frame(grade, Color.black);
            var lookup = Effect.Field<Texture2D>(grade, "responseTexture");
            Assert.AreEqual(value, (int)System.Math.Round(lookup.GetPixel(column, 2).r * 255f));
            Assert.IsFalse(grade.rebuildPending);
        }

        // The grade pass writes green and the amount (written / 2) into blue, straight into the destination.
        [Test]
        public void WithoutRecolouringTheGradeDrawsStraightIntoTheDestination()
        {
            CurveGradeEffect grade = Grade("|vec4(0.0, 1.0, _Saturation / 2.0, 1.0)");
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(0, 255, 128, 255), Frame(grade, Color.black), "grade");
            Assert.AreEqual(created, TemporaryTextures.Created(), "no temporary");
        }

        [Test]
        public void AMissingRedCurveStillGrades()
        {
            CurveGradeEffect grade = Grade("|vec4(0.0, 1.0, 0.0, 1.0)");
            grade.redResponse = null;
            Pixels.Near(new Color32(0, 255, 0, 255), Frame(grade, Color.black), "grade");
            Assert.IsFalse(grade.rebuildPending);
        }

        [Test]
        public void TheGradeDestroysItsMaterialsAndLookupsWithItself()
        {
            CurveGradeEffect grade = Grade(PassTable.Copy);
            Frame(grade, Color.black);
            var lookup = Effect.Field<Texture2D>(grade, "responseTexture");
            var material = Effect.Field<Material>(grade, "plainGradeMaterial");
            Effect.Send(grade, "OnDestroy");
            Assert.IsFalse(lookup, "lookup texture");
            Assert.IsFalse(material, "material");
        }

        VolumeLookupGradeEffect Lookup(string pass)
        {
            var lookup = OnCamera<VolumeLookupGradeEffect>();
            lookup.lookupShader = TestShaders.Make("uniform highp float _Scale; uniform highp float _Offset;", pass, pass);
            return lookup;
        }

        // Strip texel (k * 16 + i, row r) carries (x / 255, r / 15); it lands at i + (15 - r) * 16 + k * 256.
        [TestCase(0, 0, 0)]
        [TestCase(3, 5, 2)]
        [TestCase(15, 15, 15)]
        [TestCase(7, 0, 9)]
        public void AStripConvertsWithItsRowsFromTheTopDown(int i, int r, int k)
        {
            VolumeLookupGradeEffect lookup = Lookup(PassTable.Copy);
            var strip = new Texture2D(256, 16, TextureFormat.RGBA32, false);
            var pixels = new Color[256 * 16];
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 256; x++)
                    pixels[y * 256 + x] = new Color(x / 255f, y / 15f, 0f, 1f);
            strip.SetPixels(pixels);
            lookup.ConvertStrip(strip, "Strip");
            Color[] volume = Effect.Field<Texture3D>(lookup, "lookupVolume").GetPixels();
            Color got = volume[i + (15 - r) * 16 + k * 256];
            Assert.AreEqual((k * 16 + i) / 255f, got.r, 0.5f / 255f);
            Assert.AreEqual(r / 15f, got.g, 0.5f / 255f);
            Assert.AreEqual("Strip", lookup.sourceName);
        }

        // A strip is as wide as its height squared; 17 x 4 would read 68 colours for 64 texels.
        [TestCase(256, 16, true)]
        [TestCase(16, 4, true)]
        [TestCase(17, 4, false)]
        [TestCase(255, 16, false)]
        public void OnlyAStripAsWideAsItsHeightSquaredIsValid(int width, int height, bool valid)
        {
            VolumeLookupGradeEffect lookup = Lookup(PassTable.Copy);
            Assert.AreEqual(valid, lookup.IsValidStrip(new Texture2D(width, height)));
        }

        [Test]
        public void TheIdentityVolumeStepsByAFifteenth()
        {
            VolumeLookupGradeEffect lookup = Lookup(PassTable.Copy);
            lookup.SetIdentityVolume();
            Color[] volume = Effect.Field<Texture3D>(lookup, "lookupVolume").GetPixels();
            Assert.AreEqual(1f / 15f, volume[1].r, 0.5f / 255f);
            Assert.AreEqual(0f, volume[1].g, 0.5f / 255f);
            Assert.AreEqual(new Color(1f, 1f, 1f, 1f), volume[4095]);
        }

        // The first frame builds the identity: scale 0.9375 and offset 0.03125 (written x 8), gamma pass 0.
        [Test]
        public void TheIdentityVolumeReachesItsTexelCentres()
        {
            DeviceLimits.AllowVolumeTextures(true);
            VolumeLookupGradeEffect lookup = Lookup("|vec4(_Scale, _Offset * 8.0, 0.0, 1.0)");
            Pixels.Near(new Color32(239, 64, 0, 255), Frame(lookup, Color.black), "scale and offset");
            Assert.AreEqual(16, Effect.Field<Texture3D>(lookup, "lookupVolume").width);
        }

        // The device's own record: no volume textures on OpenGL ES, so the frame is copied with a warning
        // and the effect stays on.
        [Test]
        public void WithoutVolumeTexturesTheLookupCopiesAndStaysOn()
        {
            DeviceLimits.AllowVolumeTextures(false);
            VolumeLookupGradeEffect lookup = Lookup("|vec4(1.0, 1.0, 1.0, 1.0)");
            LogCapture.Start();
            Pixels.Near(new Color32(0, 0, 255, 255), Frame(lookup, Color.blue), "copy");
            StringAssert.Contains("has been disabled", LogCapture.Stop());
            Assert.IsTrue(lookup.enabled);
        }
    }
}
