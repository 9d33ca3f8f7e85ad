using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class RenderTextureTests
    {
        [TestCase(16, 16)]
        [TestCase(17, 24)]
        [TestCase(24, 24)]
        [TestCase(-3, 0)]
        [TestCase(0, 0)]
        public void DepthBitsRoundToTheStoredFormat(int bits, int readBack)
        {
            var texture = new RenderTexture(8, 8, bits);
            Assert.AreEqual(readBack, texture.depth);
        }

        [Test]
        public void TheThreeArgumentConstructorUsesTheDefaultFormatAndTheProjectColourSpace()
        {
            var plain = new RenderTexture(8, 8, 0);
            Assert.AreEqual(new RenderTexture(8, 8, 0, RenderTextureFormat.Default).format, plain.format);
            Assert.AreEqual(QualitySettings.activeColorSpace == ColorSpace.Linear, plain.sRGB);
            Assert.IsFalse(new RenderTexture(8, 8, 0, RenderTextureFormat.ARGB32, RenderTextureReadWrite.Linear).sRGB);
            // The engine keeps sRGB reads and writes only in a linear-space project.
            Assert.AreEqual(QualitySettings.activeColorSpace == ColorSpace.Linear,
                            new RenderTexture(8, 8, 0, RenderTextureFormat.ARGB32, RenderTextureReadWrite.sRGB).sRGB);
        }

        [Test]
        public void SizesResizeUntilCreatedAndPowerOfTwoCountsZero()
        {
            var texture = new RenderTexture(0, 256, 0);
            Assert.IsTrue(texture.isPowerOfTwo);
            texture.width = 100;
            texture.height = 128;
            Assert.AreEqual(100, texture.width);
            Assert.IsFalse(texture.isPowerOfTwo);
            LogCapture.Start();
            texture.antiAliasing = 3;
            StringAssert.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)", LogCapture.Stop());
            Assert.AreEqual(1, texture.antiAliasing);
        }

        [Test]
        public void TheTemporaryPoolHandsBackAReleasedTextureOfTheSameRequest()
        {
            RenderTexture first = RenderTexture.GetTemporary(32, 16);
            Assert.IsNotNull(first);
            Assert.AreEqual(32, first.width);
            Assert.AreEqual(0, first.depth);
            RenderTexture.ReleaseTemporary(first);
            RenderTexture again = RenderTexture.GetTemporary(32, 16, 0, RenderTextureFormat.Default);
            Assert.AreEqual(first, again);
            RenderTexture deep = RenderTexture.GetTemporary(32, 16, 24);
            Assert.AreNotEqual(again, deep);
            Assert.AreEqual(24, deep.depth);
            RenderTexture.ReleaseTemporary(again);
            RenderTexture.ReleaseTemporary(deep);
            RenderTexture.ReleaseTemporary(null);

            var own = new RenderTexture(4, 4, 0);
            LogCapture.Start();
            RenderTexture.ReleaseTemporary(own);
            StringAssert.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer",
                                  LogCapture.Stop());
        }

        [Test]
        public void AGoneRenderTextureGivesEmptyBuffersAndRaisesElsewhere()
        {
            var texture = new RenderTexture(4, 4, 0);
            Object.DestroyImmediate(texture);
            RenderBuffer color = new RenderBuffer(), depth = new RenderBuffer();
            Assert.DoesNotThrow(() => { color = texture.colorBuffer; depth = texture.depthBuffer; });
            foreach (RenderBuffer buffer in new[] { color, depth })
            {
                Assert.AreEqual(0, BufferField(buffer, "m_RenderTextureInstanceID"), "the texture's id");
                Assert.AreEqual(IntPtr.Zero, BufferField(buffer, "m_BufferPtr"), "the buffer's handle");
            }
            Assert.Throws<System.NullReferenceException>(() => { int w = texture.width; });
        }

        static object BufferField(RenderBuffer buffer, string name)
        {
            return typeof(RenderBuffer).GetField(name, BindingFlags.Instance | BindingFlags.NonPublic).GetValue(buffer);
        }
    }
}
