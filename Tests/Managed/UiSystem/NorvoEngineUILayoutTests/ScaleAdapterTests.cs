using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // The screen's density as the platform reports it; a negative value gives the device tables back.
    static class ScreenDensity
    {
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern void Report(float dpi);
    }

    [TestFixture]
    public class ScaleAdapterTests : SceneFixture
    {
        const float kTolerance = 1e-3f;
        int m_SavedWidth, m_SavedHeight;

        [SetUp]
        public void WideScreen()
        {
            m_SavedWidth = Screen.width;
            m_SavedHeight = Screen.height;
            Window.SetScreenSize(1600, 600);
        }

        [TearDown]
        public void RestoreScreen() { Window.SetScreenSize(m_SavedWidth, m_SavedHeight); }

        CanvasScaleAdapter Adapter(out Canvas canvas)
        {
            GameObject holder = Make("Canvas");
            canvas = holder.AddComponent<Canvas>();
            canvas.renderMode = CanvasRenderMode.Overlay;
            return holder.AddComponent<CanvasScaleAdapter>();
        }

        [TestCase(ScreenMatchRule.BlendWidthHeight, 0f, 2f)]
        [TestCase(ScreenMatchRule.BlendWidthHeight, 1f, 1f)]
        [TestCase(ScreenMatchRule.BlendWidthHeight, 0.5f, 1.41421f)]
        [TestCase(ScreenMatchRule.BlendWidthHeight, 7f, 1f)]
        [TestCase(ScreenMatchRule.ExpandToFit, 0f, 1f)]
        [TestCase(ScreenMatchRule.ShrinkToFit, 0f, 2f)]
        public void AWideScreenScalesByTheMatchRule(ScreenMatchRule rule, float match, float factor)
        {
            Canvas canvas;
            CanvasScaleAdapter adapter = Adapter(out canvas);
            adapter.scalingMode = CanvasScalingMode.ScaleWithScreen;
            adapter.referenceResolution = new Vector2(800, 600);
            adapter.screenMatchRule = rule;
            adapter.matchWidthOrHeight = match;
            adapter.referencePixelsPerUnit = 50;
            Frames.Run(1);
            Assert.AreEqual(factor, canvas.scaleFactor, kTolerance);
            Assert.AreEqual(50, canvas.referencePixelsPerUnit, kTolerance);
        }

        // A screen that does not know its density reports 0 (this host's unknown device -1): the fallback counts.
        [TestCase(0f)]
        [TestCase(-1f)]
        public void AScreenWithoutDpiUsesTheFallbackForPhysicalUnits(float reported)
        {
            if (reported == 0f)
                ScreenDensity.Report(0f);
            try
            {
                Assume.That(Screen.dpi, Is.EqualTo(reported));
                Canvas canvas;
                CanvasScaleAdapter adapter = Adapter(out canvas);
                adapter.fallbackScreenDpi = 120;
                adapter.scalingMode = CanvasScalingMode.FixedPhysicalSize;
                Frames.Run(1);
                Assert.AreEqual(120 / 72f, canvas.scaleFactor, kTolerance);
                Assert.AreEqual(75, canvas.referencePixelsPerUnit, kTolerance, "100 × 72 / 96, the sprites' own 96");
                adapter.physicalUnit = PhysicalSizeUnit.Centimeters;
                Frames.Run(1);
                Assert.AreEqual(120 / 2.54f, canvas.scaleFactor, kTolerance);
            }
            finally
            {
                ScreenDensity.Report(-1f);
            }
        }

        [Test]
        public void AScreenThatKnowsItsDpiScalesByIt()
        {
            ScreenDensity.Report(326f);
            try
            {
                Canvas canvas;
                CanvasScaleAdapter adapter = Adapter(out canvas);
                adapter.scalingMode = CanvasScalingMode.FixedPhysicalSize;
                Frames.Run(1);
                Assert.AreEqual(326 / 72f, canvas.scaleFactor, kTolerance);
            }
            finally
            {
                ScreenDensity.Report(-1f);
            }
        }

        [Test]
        public void ANestedCanvasIsNeverChanged()
        {
            Canvas root;
            Adapter(out root);
            GameObject nested = Make("Nested", root.transform);
            Canvas canvas = nested.AddComponent<Canvas>();
            CanvasScaleAdapter adapter = nested.AddComponent<CanvasScaleAdapter>();
            Assert.IsFalse(canvas.isRootCanvas);
            adapter.scaleFactor = 3;
            Frames.Run(1);
            Assert.AreEqual(1, canvas.scaleFactor, kTolerance);
        }

        [Test]
        public void AWorldCanvasTakesTheDynamicPixelsPerUnit()
        {
            Canvas canvas;
            CanvasScaleAdapter adapter = Adapter(out canvas);
            canvas.renderMode = CanvasRenderMode.World;
            adapter.scalingMode = CanvasScalingMode.ScaleWithScreen;
            adapter.dynamicPixelsPerUnit = 4;
            Frames.Run(1);
            Assert.AreEqual(4, canvas.scaleFactor, kTolerance);
        }

        [Test]
        public void DisablingResetsTheCanvasAndEnablingAppliesAgain()
        {
            Canvas canvas;
            CanvasScaleAdapter adapter = Adapter(out canvas);
            adapter.scaleFactor = 2.5f;
            adapter.referencePixelsPerUnit = 64;
            Frames.Run(1);
            Assert.AreEqual(2.5f, canvas.scaleFactor, kTolerance);
            adapter.enabled = false;
            Assert.AreEqual(1, canvas.scaleFactor, kTolerance);
            Assert.AreEqual(100, canvas.referencePixelsPerUnit, kTolerance);
            adapter.enabled = true;
            Assert.AreEqual(2.5f, canvas.scaleFactor, kTolerance);
            Assert.AreEqual(64, canvas.referencePixelsPerUnit, kTolerance);
        }

        [Test]
        public void AReferenceWithoutSizeLeavesTheScaleFactorAsItWas()
        {
            Canvas canvas;
            CanvasScaleAdapter adapter = Adapter(out canvas);
            adapter.scaleFactor = 1.5f;
            Frames.Run(1);
            adapter.scalingMode = CanvasScalingMode.ScaleWithScreen;
            adapter.referenceResolution = new Vector2(0, 600);
            Frames.Run(1);
            Assert.AreEqual(1.5f, canvas.scaleFactor, kTolerance);
            Assert.IsFalse(float.IsNaN(canvas.scaleFactor));
        }
    }
}
