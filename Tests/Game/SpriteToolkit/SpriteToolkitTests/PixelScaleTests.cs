using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class PixelScaleTests : ToolkitFixture
    {
        sp2dPixelScaleHelper MakeHelper(bool orthographic, float size, float z, int referenceHeight)
        {
            GameObject holder = Make("Camera");
            holder.transform.position = new Vector3(0, 0, z);
            Camera camera = holder.AddComponent<Camera>();
            camera.orthographic = orthographic;
            camera.orthographicSize = size;
            camera.fieldOfView = size;
            var helper = holder.AddComponent<sp2dPixelScaleHelper>();
            helper.referenceHeight = referenceHeight;
            helper.Setup();
            return helper;
        }

        [TestCase(true, 5f, -10f, 640, 5f, 0f, TestName = "AnOrthographicCameraGivesItsSize")]
        [TestCase(false, 60f, -10f, 640, 5.7735f, 0.57735f, TestName = "APerspectiveCameraGivesTheSizeAtZeroZ")]
        [TestCase(true, 5f, -10f, 1280, 10f, 0f, TestName = "ATallerReferenceDoublesTheOrthographicSize")]
        [TestCase(false, 60f, -10f, 1280, 11.547f, 1.1547f, TestName = "ATallerReferenceDoublesThePerspectiveSize")]
        [TestCase(false, 60f, 10f, 640, -5.7735f, 0.57735f, TestName = "ACameraBehindThePlaneGivesANegativeSize")]
        public void HalfHeights(bool orthographic, float size, float z, int referenceHeight, float halfHeight,
                                float perDistance)
        {
            sp2dPixelScaleHelper helper = MakeHelper(orthographic, size, z, referenceHeight);
            Assert.AreEqual(halfHeight, helper.halfHeight, 1e-3f);
            Assert.AreEqual(perDistance, helper.halfHeightPerDistance, 1e-4f);
            Assert.AreEqual(orthographic, helper.IsOrthographic());
        }

        [Test]
        public void ThePerspectiveRuleTakesTheAbsoluteValue()
        {
            Assert.AreEqual(5.7735f, sp2dPixelScaleHelper.PerspectiveHalfHeight(60, -10), 1e-3f);
            Assert.AreEqual(5.7735f, sp2dPixelScaleHelper.PerspectiveHalfHeight(60, 10), 1e-3f);
        }

        [Test]
        public void WithoutAnyCameraTheLastValuesStay()
        {
            GameObject holder = Make("No Camera");
            var helper = holder.AddComponent<sp2dPixelScaleHelper>();
            helper.halfHeight = 3f;
            // The test host may have a main camera; set-up then measures it instead.
            if (Camera.main)
                Assert.Ignore("the host has a main camera");
            LogCapture.Start();
            helper.Setup();
            StringAssert.Contains("no camera to measure", LogCapture.Stop());
            Assert.AreEqual(3f, helper.halfHeight);
        }
    }
}
