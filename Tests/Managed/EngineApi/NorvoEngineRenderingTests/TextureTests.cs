using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TextureTests
    {
        static Color32 C32(byte r, byte g, byte b, byte a) { return new Color32(r, g, b, a); }

        static Texture2D Pattern(int width, int height)
        {
            var texture = new Texture2D(width, height, TextureFormat.RGBA32, false);
            var pixels = new Color32[width * height];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = C32((byte)(i * 7), (byte)(255 - i), (byte)(i * 3), (byte)(i % 2 == 0 ? 255 : 128));
            texture.SetPixels32(pixels);
            return texture;
        }

        [Test]
        public void PixelsSetSingleAndInBlocksReadBack()
        {
            var texture = new Texture2D(4, 4, TextureFormat.RGBA32, false);
            texture.SetPixel(1, 2, new Color(1, 0, 0, 1));
            Assert.AreEqual(new Color(1, 0, 0, 1), texture.GetPixel(1, 2));

            var block = new Color[] { Color.green, Color.blue, Color.white, Color.black };
            texture.SetPixels(2, 2, 2, 2, block);
            Assert.AreEqual(block, texture.GetPixels(2, 2, 2, 2));
            // Row order: (2, 2), (3, 2), (2, 3), (3, 3).
            Assert.AreEqual(Color.blue, texture.GetPixel(3, 2));
            Assert.AreEqual(16, texture.GetPixels().Length);
            Assert.AreEqual(16, texture.GetPixels32().Length);
            Assert.AreEqual((Color32)Color.white, texture.GetPixels32()[2 * 4 + 2 + 4]);
        }

        [Test]
        public void WholeLevelAccessNeverAsksForAZeroSide()
        {
            var texture = new Texture2D(16, 4, TextureFormat.RGBA32, true);
            Assert.AreEqual(5, texture.mipmapCount);
            Assert.AreEqual(2, texture.GetPixels(3).Length, "16 >> 3 = 2, 4 >> 3 = 0 raised to 1");
            Assert.AreEqual(1, texture.GetPixels32(4).Length);
            Assert.AreEqual(texture.GetPixels(0), texture.GetPixels(0, 0, 16, 4));
        }

        [Test]
        public void BadMipLevelsOfThe32BitCallsAreLoggedWithTheMipCount()
        {
            var texture = new Texture2D(1, 1, TextureFormat.RGBA32, false);
            Assert.AreEqual(1, texture.GetPixels32(0).Length);
            foreach (int level in new[] { -1, texture.mipmapCount })
            {
                LogCapture.Start();
                Assert.IsNull(texture.GetPixels32(level));
                texture.SetPixels32(new Color32[1], level);
                string log = LogCapture.Stop();
                StringAssert.Contains("GetPixels32 failed: invalid miplevel, must be between 0 and 1", log);
                StringAssert.Contains("SetPixels32 failed: invalid miplevel, must be between 0 and 1", log);
            }
        }

        // Block sizes come from scripts: a negative side or a block larger than the texture is refused
        // before any array is made, and nothing beyond the block is written.
        [TestCase(-1, 2, "Width and height must be positive")]
        [TestCase(2, -1, "Width and height must be positive")]
        [TestCase(65536, 65536, "out of bounds")]
        [TestCase(int.MaxValue, 2, "out of bounds")]
        [TestCase(5, 1, "out of bounds")]
        public void BlockReadsOutsideTheTextureAreRefused(int blockWidth, int blockHeight, string message)
        {
            var texture = Pattern(4, 4);
            LogCapture.Start();
            Color[] read = texture.GetPixels(0, 0, blockWidth, blockHeight);
            StringAssert.Contains(message, LogCapture.Stop());
            Assert.IsTrue(read == null || read.Length <= 4 * 4);
        }

        [Test]
        public void ABlockStartingOutsideReadsNothingAndArraysTooShortWriteNothing()
        {
            var texture = Pattern(4, 4);
            Color32[] before = texture.GetPixels32();
            LogCapture.Start();
            Color[] read = texture.GetPixels(3, 3, 2, 2);
            texture.SetPixels(0, 0, 4, 4, new Color[3]);
            LogCapture.Stop();
            Assert.AreEqual(4, read.Length);
            Assert.AreEqual(before, texture.GetPixels32());
        }

        [Test]
        public void EncodeToPNGThenLoadImageGivesTheSamePixels()
        {
            var source = Pattern(8, 4);
            byte[] png = source.EncodeToPNG();
            Assert.IsNotNull(png);
            Assert.AreEqual(0x89, png[0]);
            var loaded = new Texture2D(2, 2);
            Assert.IsTrue(loaded.LoadImage(png));
            Assert.AreEqual(8, loaded.width);
            Assert.AreEqual(4, loaded.height);
            Assert.AreEqual(source.GetPixels32(), loaded.GetPixels32());
        }

        [Test]
        public void JpegQualityIsClampedAndHasADefault()
        {
            var source = Pattern(16, 16);
            Assert.AreEqual(source.EncodeToJPG(100), source.EncodeToJPG(150));
            Assert.AreEqual(source.EncodeToJPG(0), source.EncodeToJPG(-5));
            Assert.AreEqual(source.EncodeToJPG(75), source.EncodeToJPG());
        }

        [Test]
        public void AnUnreadableTextureRefusesPixelAccess()
        {
            var texture = Pattern(2, 2);
            texture.Apply(false, true);
            var thrown = Assert.Throws<NorvoException>(() => texture.GetPixel(0, 0));
            StringAssert.Contains("is not readable, the texture memory can not be accessed from scripts", thrown.Message);
            Assert.Throws<NorvoException>(() => texture.SetPixels32(new Color32[4]));
            Assert.Throws<NorvoException>(() => texture.EncodeToPNG());
        }

        [Test]
        public void RawDataMustCoverThePixelData()
        {
            var texture = new Texture2D(2, 2, TextureFormat.RGBA32, false);
            var thrown = Assert.Throws<NorvoException>(() => texture.LoadRawTextureData(new byte[15]));
            StringAssert.Contains("not enough data provided", thrown.Message);
            var bytes = new byte[20];
            for (int i = 0; i < bytes.Length; ++i)
                bytes[i] = (byte)(i + 1);
            texture.LoadRawTextureData(bytes);
            Assert.AreEqual(C32(13, 14, 15, 16), texture.GetPixels32()[3]);
        }

        [Test]
        public void InvalidCreationLeavesNoTextureAndWidthIsNotASetter()
        {
            var thrown = Assert.Throws<NorvoException>(() => new Texture2D(10001, 4));
            Assert.AreEqual("Failed to create texture because of invalid parameters.", thrown.Message);
            var texture = new Texture2D(4, 4);
            Assert.AreEqual(TextureFormat.ARGB32, texture.format);
            Assert.Throws<Exception>(() => texture.width = 8);
            Assert.AreEqual(4, texture.width);
            Assert.AreEqual(new Vector2(0.25f, 0.25f), texture.texelSize);
        }

        [Test]
        public void ApplyUploadsToTheDevice()
        {
            Graphics.StartOrIgnore();
            var texture = Pattern(4, 4);
            texture.Apply();
            Assert.AreNotEqual(0, texture.GetNativeTextureID());
            Assert.AreNotEqual(IntPtr.Zero, texture.GetNativeTexturePtr());
            // Without the readable flag the pixels go after the upload.
            texture.Apply(false, true);
            Assert.Throws<NorvoException>(() => texture.GetPixels32());
        }

        [Test]
        public void PackTexturesPlacesEveryReadableTextureAndSkipsTheRest()
        {
            var a = Pattern(32, 32);
            var b = Pattern(16, 16);
            var locked = Pattern(8, 8);
            locked.Apply(false, true);
            var atlas = new Texture2D(1, 1);
            LogCapture.Start();
            Rect[] rects = atlas.PackTextures(new[] { a, locked, b }, 0);
            StringAssert.Contains("Texture atlas needs textures to have Readable flag set!", LogCapture.Stop());
            Assert.AreEqual(3, rects.Length);
            Assert.AreEqual(64, atlas.width);
            Assert.AreEqual(new Rect(0, 0, 0, 0), rects[1]);
            Assert.AreEqual(0.5f, rects[0].width, 1e-6f);
            Assert.AreEqual(0.25f, rects[2].width, 1e-6f);
            Assert.IsFalse(rects[0].Overlaps(rects[2]));
        }

        [Test]
        public void ReadPixelsCopiesTheActiveRenderTexture()
        {
            Graphics.StartOrIgnore();
            var target = new RenderTexture(16, 16, 0, RenderTextureFormat.ARGB32);
            Assert.IsTrue(target.Create());
            RenderTexture previous = RenderTexture.active;
            RenderTexture.active = target;
            try
            {
                Graphics.Clear(1, 0.5f, 0, 1);
                var texture = new Texture2D(16, 16, TextureFormat.RGB24, false);
                texture.ReadPixels(new Rect(0, 0, 10.9f, 10.9f), 2, 3);
                Color32 inside = texture.GetPixels32()[3 * 16 + 2];
                Assert.AreEqual(255, inside.r);
                Assert.AreEqual(128, inside.g, 1);
                Assert.AreEqual(0, inside.b);
                // 10.9 reads 10 columns: column 2 + 10 is untouched.
                Assert.AreNotEqual(inside, texture.GetPixels32()[3 * 16 + 12]);
                Assert.AreEqual(inside, texture.GetPixels32()[3 * 16 + 11]);
            }
            finally
            {
                RenderTexture.active = previous;
                target.Release();
            }
        }

        [Test]
        public void CubemapFacesAndVolumeLevelsKeepTheirPixels()
        {
            var cube = new Cubemap(4, TextureFormat.RGBA32, false);
            cube.SetPixel(CubemapFace.NegativeY, 1, 1, Color.red);
            Assert.AreEqual(Color.red, cube.GetPixel(CubemapFace.NegativeY, 1, 1));
            Assert.AreNotEqual(Color.red, cube.GetPixel(CubemapFace.PositiveY, 1, 1));
            Assert.AreEqual(16, cube.GetPixels(CubemapFace.NegativeY).Length);

            var volume = new Texture3D(4, 4, 2, TextureFormat.RGBA32, false);
            var colors = new Color[4 * 4 * 2];
            colors[31] = Color.blue;
            volume.SetPixels(colors);
            Assert.AreEqual(Color.blue, volume.GetPixels()[31]);
            Assert.AreEqual(2, volume.depth);
        }
    }
}
