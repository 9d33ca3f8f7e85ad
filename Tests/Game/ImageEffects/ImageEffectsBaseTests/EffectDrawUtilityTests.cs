using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The draw utility's plane in front of a camera and its rectangle, drawn by every pass.
    [TestFixture]
    public class EffectDrawUtilityTests : EffectFixture
    {
        // Two passes that each add a quarter of red.
        static Material TwoQuarters()
        {
            return new Material(TestShaders.Make("", "Blend One One|vec4(0.25, 0.0, 0.0, 0.0)",
                                                 "Blend One One|vec4(0.25, 0.0, 0.0, 0.0)"));
        }

        static readonly Color32 kDrawn = new Color32(128, 0, 0, 0);
        static readonly Color32 kClear = new Color32(0, 0, 0, 0);

        // At any distance between the clip planes the plane is the view's cross-section: it fills the
        // target to its corners (90 degrees, aspect 2: x -2D..2D, y -D..D at z -D).
        [TestCase(10f, true)]
        [TestCase(1f, true)]
        [TestCase(200f, false)] // past the far plane
        public void TheCameraPlaneFillsTheViewBetweenTheClipPlanes(float distance, bool drawn)
        {
            Camera camera = Make("Eye").AddComponent<Camera>();
            camera.fieldOfView = 90f;
            camera.aspect = 2f;
            camera.nearClipPlane = 0.3f;
            camera.farClipPlane = 100f;
            RenderTexture source = Pixels.Target(2, 2, Color.white);
            RenderTexture target = Pixels.Target(8, 4, Color.clear);
            EffectDrawUtility.DrawCameraPlane(distance, source, target, TwoQuarters(), camera);
            Assert.AreSame(target, RenderTexture.active);
            Color32 expected = drawn ? kDrawn : kClear;
            Pixels.Near(expected, Pixels.At(target, 0, 0), "bottom left");
            Pixels.Near(expected, Pixels.At(target, 7, 3), "top right");
            Pixels.Near(expected, Pixels.At(target, 7, 0), "bottom right");
            Pixels.Near(expected, Pixels.At(target, 4, 2), "centre");
        }

        [Test]
        public void TheRectangleCoversItsShareOfTheTarget()
        {
            RenderTexture source = Pixels.Target(2, 2, Color.white);
            RenderTexture target = Pixels.Target(8, 8, Color.clear);
            EffectDrawUtility.DrawRectQuad(0.25f, 0.75f, 0.5f, 1.0f, source, target, TwoQuarters());
            Assert.AreSame(target, RenderTexture.active);
            Pixels.Near(kDrawn, Pixels.At(target, 2, 4), "its bottom left texel");
            Pixels.Near(kDrawn, Pixels.At(target, 5, 7), "its top right texel");
            Pixels.Near(kClear, Pixels.At(target, 1, 5), "left of it");
            Pixels.Near(kClear, Pixels.At(target, 6, 5), "right of it");
            Pixels.Near(kClear, Pixels.At(target, 3, 3), "below it");
        }
    }
}
