using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SparseTextureTests
    {
        // Neither device of this platform tiles textures, so creation is refused before any tile exists.
        [Test]
        public void CreationWithoutDeviceSupportRaisesAndLogsWhy()
        {
            Assert.IsFalse(SystemInfo.supportsSparseTextures);
            LogCapture.Start();
            var thrown = Assert.Throws<NorvoException>(() => new SparseTexture(256, 256, TextureFormat.RGBA32, 1));
            StringAssert.Contains("Sparse textures are not supported", LogCapture.Stop());
            Assert.AreEqual("Failed to create sparse texture because of invalid parameters.", thrown.Message);
        }

        [Test]
        public void AnInvalidFormatIsNamedBeforeTheMissingSupport()
        {
            LogCapture.Start();
            Assert.Throws<NorvoException>(() => new SparseTexture(64, 64, (TextureFormat)1000, -1, true));
            string log = LogCapture.Stop();
            StringAssert.Contains("Invalid texture format for SparseTexture", log);
            StringAssert.DoesNotContain("Sparse textures are not supported", log);
        }
    }
}
