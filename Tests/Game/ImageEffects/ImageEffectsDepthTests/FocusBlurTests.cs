using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The layered focus blur's passes in order, its work sizes, curves, near layer and sprites.
    [TestFixture]
    public class FocusBlurTests : EffectFixture
    {
        const string kFocusUniforms = "uniform sampler2D _Defocused; uniform sampler2D _NearBlurred;";
        const string kSpreadUniforms = "uniform sampler2D _LowRes; uniform sampler2D _HalfRes;";

        // The passes count what ran: the mark (3) writes 0.5 into red, each downsample (6) adds 64 to green;
        // the spreads add to blue, 32 for pass 4 and 8 for pass 0 on the far layer, 16 for pass 2 and 4 for
        // pass 1 on the near one; the spread combine (3) gathers the half image's blue and the low image's
        // green and blue; the composite (0, or 2 halving red) shows the marked source's red and those three.
        // The near mark (5) writes 0.25, and the near composite (4) shows it and the near-blurred image.
        FocusBlurEffect Focus()
        {
            var focus = OnCamera<FocusBlurEffect>();
            string composite = "vec4(texture2D(_MainTex, uv).r{0}, texture2D({1}, uv).rgb)";
            focus.focusShader = TestShaders.Make(kFocusUniforms, PassTable.Of(12, PassTable.Copy,
                0, "|" + string.Format(composite, "", "_Defocused"),
                2, "|" + string.Format(composite, " * 0.5", "_Defocused"),
                3, "|vec4(0.5, 0.0, 0.0, 1.0)",
                4, "|" + string.Format(composite, "", "_NearBlurred"),
                5, "|vec4(0.25, 0.0, 0.0, 1.0)",
                6, "|vec4(0.0, texture2D(_MainTex, uv).g + 64.0 / 255.0, texture2D(_MainTex, uv).b, 1.0)",
                8, "Blend One One|texture2D(_MainTex, uv)"));
            string add = "|vec4(0.0, texture2D(_MainTex, uv).g, texture2D(_MainTex, uv).b + {0}.0 / 255.0, 1.0)";
            focus.spreadShader = TestShaders.Make(kSpreadUniforms, string.Format(add, 8), string.Format(add, 4),
                                                  string.Format(add, 16),
                                                  "|vec4(texture2D(_HalfRes, uv).b, texture2D(_LowRes, uv).gb, 1.0)",
                                                  string.Format(add, 32));
            return focus;
        }

        static RenderTexture Frame(FocusBlurEffect focus, RenderTexture source)
        {
            RenderTexture destination = Pixels.Target(source.width, source.height, Color.black);
            Effect.Render(focus, source, destination);
            return destination;
        }

        // By default on 1024 x 768: the mark on the source, a downsample into the half image and two pass-4
        // spreads, a downsample into the quarter and the four-direction blur of pass 0 (one spread pass two
        // blits, three six), the combine into the defocused image and the composite.
        [TestCase(2, false, 128, 96)]
        [TestCase(1, false, 128, 80)]
        [TestCase(3, false, 128, 112)]
        [TestCase(2, true, 64, 96)]
        public void TheDefaultFrameRunsItsPassesInOrder(int spreadPasses, bool showFocus, int red, int farBlue)
        {
            FocusBlurEffect focus = Focus();
            focus.spreadPasses = spreadPasses;
            focus.showFocus = showFocus;
            RenderTexture destination = Frame(focus, Pixels.Target(1024, 768, Color.black));
            Pixels.Near(new Color32((byte)red, 64, 128, (byte)farBlue), Pixels.At(destination, 512, 384), "passes");
        }

        // 512 x 384 for the half and defocused images and the half spread's scratch, 256 x 192 for the
        // quarter and its scratch, and the mark's full-size temporary; no near layer, no sprite targets.
        [Test]
        public void TheDefaultFrameWorksAtHalfAndQuarterSize()
        {
            FocusBlurEffect focus = Focus();
            RenderTexture source = Pixels.Target(1024, 768, Color.black);
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Frame(focus, source);
            int made = TemporaryTextures.Created();
            Assert.AreEqual(created + 6, made, "temporaries");
            var taken = new[] {
                RenderTexture.GetTemporary(1024, 768, 0, source.format), RenderTexture.GetTemporary(512, 384, 0),
                RenderTexture.GetTemporary(512, 384, 0), RenderTexture.GetTemporary(512, 384, 0),
                RenderTexture.GetTemporary(256, 192, 0), RenderTexture.GetTemporary(256, 192, 0)
            };
            Assert.AreEqual(made, TemporaryTextures.Created(), "the frame's sizes");
            foreach (RenderTexture t in taken)
                RenderTexture.ReleaseTemporary(t);
        }

        // The near layer runs above quality 1 while the focus lies beyond the near clip (0.3): the near mark,
        // a downsample, two pass-2 spreads, four pass-1 spreads and the near composite.
        [TestCase(2, 5f, 64, 0, 64, 48)]
        [TestCase(2, 0.1f, 128, 64, 128, 96)]
        [TestCase(1, 5f, 128, 64, 128, 96)]
        public void TheNearLayerNeedsQualityAndAFocusBeyondTheNearClip(int quality, float distance, int r, int g, int b,
                                                                      int a)
        {
            FocusBlurEffect focus = Focus();
            focus.camera.nearClipPlane = 0.3f;
            focus.qualityLevel = quality;
            focus.focusDistance = distance;
            RenderTexture destination = Frame(focus, Pixels.Target(64, 64, Color.black));
            Pixels.Near(new Color32((byte)r, (byte)g, (byte)b, (byte)a), Pixels.At(destination, 32, 32), "composite");
        }

        // Near 0.3, far 10.3: 2.3 units out is depth 0.2; falloff 0.5 makes both curves 0.1, sent as 10; a
        // range of 1 is 0.1 of the clip range, sent halved. The detailed setup sends its curves as they are.
        [TestCase(true, 0.5f, 0.5f, 10f, 10f)]
        [TestCase(true, 0.05f, 0.1f, 50f, 50f)]
        [TestCase(false, 0.5f, 0.5f, 3f, 5f)]
        public void TheCurvesComeFromTheFocusDepth(bool simple, float falloff, float kept, float x, float y)
        {
            FocusBlurEffect focus = Focus();
            focus.camera.nearClipPlane = 0.3f;
            focus.camera.farClipPlane = 10.3f;
            focus.simpleSetup = simple;
            focus.focusDistance = 2.3f;
            focus.detailedFocusDistance = 2.3f;
            focus.detailedNearCurve = 3f;
            focus.detailedFarCurve = 5f;
            focus.falloff = falloff;
            focus.focusRange = 1f;
            Frame(focus, Pixels.Target(16, 16, Color.black));
            Assert.AreEqual(kept, focus.falloff, "falloff");
            Vector4 curve = Effect.Field<Material>(focus, "focusMaterial").GetVector(FocusBlurEffect.CurveParameters);
            Assert.AreEqual(x, curve.x, 1e-3f, "near");
            Assert.AreEqual(y, curve.y, 1e-3f, "far");
            Assert.AreEqual(0.05f, curve.z, 1e-6f, "half the range");
            Assert.AreEqual(0.2f, curve.w, 1e-5f, "focus depth");
        }

        [Test]
        public void SpritesWithAnUnsupportedShaderAreOffAfterAFrame()
        {
            FocusBlurEffect focus = Focus();
            focus.sprites = true;
            focus.spriteShader = new Material("Shader \"Test/Unsupported\" { SubShader { Pass { Program \"vp\" { SubProgram { \"!!ARBvp1.0\n\" } } } } }").shader;
            Frame(focus, Pixels.Target(16, 16, Color.black));
            Assert.IsFalse(focus.sprites);
            Assert.IsTrue(focus.enabled, "the rest runs");
        }

        // Sprite downsample 2 at the low divider 4 on 1024 x 768: two half-float targets of 128 x 96, whose
        // quads the shared cache keeps until the effect is disabled.
        [Test]
        public void SpritesDrawOnReducedHalfFloatTargetsFromTheSharedQuads()
        {
            FocusBlurEffect focus = Focus();
            focus.sprites = true;
            focus.spriteDownsample = 2;
            focus.spriteShader = TestShaders.Make("", "Blend One One|vec4(0.0)");
            QuadMeshCache.ReleaseMeshes();
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Frame(focus, Pixels.Target(1024, 768, Color.black));
            int made = TemporaryTextures.Created();
            Assert.AreEqual(created + 8, made, "temporaries");
            RenderTexture canvas = RenderTexture.GetTemporary(128, 96, 0, RenderTextureFormat.ARGBHalf);
            RenderTexture points = RenderTexture.GetTemporary(128, 96, 0, RenderTextureFormat.ARGBHalf);
            Assert.AreEqual(made, TemporaryTextures.Created(), "the sprite targets' size");
            RenderTexture.ReleaseTemporary(canvas);
            RenderTexture.ReleaseTemporary(points);
            Assert.IsTrue(focus.sprites);
            Assert.IsTrue(QuadMeshCache.HasMeshes(), "the quads");
            Effect.Send(focus, "OnDisable");
            Assert.IsFalse(QuadMeshCache.HasMeshes(), "released");
        }

        [Test]
        public void TheMaterialsOutliveDisablingAndGoWithTheEffect()
        {
            FocusBlurEffect focus = Focus();
            focus.sprites = true;
            focus.spriteShader = TestShaders.Make("", "Blend One One|vec4(0.0)");
            Frame(focus, Pixels.Target(16, 16, Color.black));
            var materials = new[] { Effect.Field<Material>(focus, "focusMaterial"),
                                    Effect.Field<Material>(focus, "spreadMaterial"),
                                    Effect.Field<Material>(focus, "spriteMaterial") };
            Effect.Send(focus, "OnDisable");
            foreach (Material material in materials)
                Assert.IsTrue(material, "kept over disabling");
            Effect.Send(focus, "OnDestroy");
            foreach (Material material in materials)
                Assert.IsFalse(material, "destroyed with the effect");
        }
    }
}
