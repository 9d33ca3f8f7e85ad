using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SystemInfoTests
    {
        [Test]
        public void FixedAnswersOfThePlayer()
        {
            Assert.AreEqual(-1, SystemInfo.graphicsPixelFillrate);
            Assert.IsTrue(SystemInfo.supportsVertexPrograms);
            Assert.IsTrue(SystemInfo.supportsAccelerometer);
            Assert.IsTrue(SystemInfo.supportsLocationService);
            Assert.AreEqual(DeviceType.Handheld, SystemInfo.deviceType);
            Assert.GreaterOrEqual(SystemInfo.processorCount, 1);
            Assert.IsNotEmpty(SystemInfo.operatingSystem);
            Assert.IsNotEmpty(SystemInfo.processorType);
        }

        [Test]
        public void RenderTextureAnswersNeedRenderTextures()
        {
            if (!SystemInfo.supportsRenderTextures)
            {
                Assert.AreEqual(0, SystemInfo.supportedRenderTargetCount);
                Assert.IsFalse(SystemInfo.supportsShadows);
                Assert.IsFalse(SystemInfo.supportsRenderToCubemap);
                Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(0));
            }
            foreach (int invalid in new[] { 21, -1 })
            {
                var thrown = Assert.Throws<System.ArgumentException>(() => SystemInfo.SupportsRenderTextureFormat(invalid));
                StringAssert.Contains("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat", thrown.Message);
            }
        }

        [Test]
        public void ReproductionScreenshotsNeedADevelopmentBuild()
        {
            var thrown = Assert.Throws<NorvoException>(() => NorvoEngineInternal.Reproduction.CaptureScreenshot());
            Assert.AreEqual("This method only works with internal development builds.", thrown.Message);
        }
    }
}
