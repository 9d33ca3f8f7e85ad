using System;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The machine's cameras, each filming a 4 x 2 clip of two frames of coloured quadrants.
    static class Cameras
    {
        public const int Width = 4, Height = 2;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Install(string[] names, bool[] frontFacing);

        // The next frame of the texture's capture; it arrives with the next frame's main-queue work.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Film(WebCamTexture texture);

        // 0xRRGGBBAA; y = 0 is the clip's top row.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern uint ClipColor(int frame, int x, int y);
    }

    // The host's OpenGL ES 2 device: the camera's frames upload into textures as in the player.
    static class Graphics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Start();
    }

    [TestFixture]
    public class WebCamTextureTests
    {
        const string NotRunning = "Cannot get pixels when webcam is not running";

        [SetUp]
        public void OneBackCamera()
        {
            Graphics.Start();
            Cameras.Install(new[] { "Back" }, new[] { false });
        }

        static uint Packed(Color32 c)
        {
            return (uint)c.r << 24 | (uint)c.g << 16 | (uint)c.b << 8 | c.a;
        }

        [Test]
        public void DevicesHaveUniqueNamesAndTheirFacing()
        {
            Cameras.Install(new[] { "Cam", "Cam", "Cam", "Front" }, new[] { false, false, false, true });
            WebCamDevice[] devices = WebCamTexture.devices;
            Assert.AreEqual(new[] { "Cam", "Cam 1", "Cam 1 2", "Front" },
                            Array.ConvertAll(devices, d => d.name));
            Assert.AreEqual(new[] { false, false, false, true }, Array.ConvertAll(devices, d => d.isFrontFacing));
        }

        [Test]
        public void ConstructorsStoreTheRequestAndPickTheFirstCamera()
        {
            WebCamTexture texture = new WebCamTexture(640, 480);
            Assert.AreEqual("Back", texture.deviceName);
            Assert.AreEqual(640, texture.requestedWidth);
            Assert.AreEqual(480, texture.requestedHeight);
            Assert.AreEqual(0.0f, texture.requestedFPS);
            Assert.IsFalse(texture.isPlaying);

            texture = new WebCamTexture("Other", 1, 2, 15);
            Assert.AreEqual("Other", texture.deviceName);
            Assert.AreEqual(15.0f, texture.requestedFPS);
            texture.requestedFPS = 24.5f;
            Assert.AreEqual(24.5f, texture.requestedFPS);

            Cameras.Install(new string[0], new bool[0]);
            Assert.AreEqual("no camera available.", new WebCamTexture().deviceName);
        }

        [Test]
        public void CameraFramesReadBackThroughGetPixels32()
        {
            WebCamTexture texture = new WebCamTexture();
            texture.Play();
            Assert.IsTrue(texture.isPlaying);
            for (int frame = 0; frame < 2; ++frame)
            {
                Cameras.Film(texture);
                Frames.Run(1);
                Assert.AreEqual(Cameras.Width, texture.width);
                Assert.AreEqual(Cameras.Height, texture.height);
                Color32[] pixels = texture.GetPixels32();
                Assert.AreEqual(Cameras.Width * Cameras.Height, pixels.Length);
                // Rows come bottom row first.
                for (int y = 0; y < Cameras.Height; ++y)
                    for (int x = 0; x < Cameras.Width; ++x)
                        Assert.AreEqual(Cameras.ClipColor(frame, x, Cameras.Height - 1 - y),
                                        Packed(pixels[y * Cameras.Width + x]), "frame {0} at {1},{2}", frame, x, y);

                Color32[] given = new Color32[Cameras.Width * Cameras.Height];
                Assert.AreSame(given, texture.GetPixels32(given), "a given array is filled and returned");
                Assert.AreEqual(Packed(pixels[0]), Packed(given[0]));
            }
            Color top = texture.GetPixel(0, Cameras.Height - 1);
            Assert.AreEqual(Cameras.ClipColor(1, 0, 0) >> 24, (uint)Mathf.RoundToInt(top.r * 255));
            Assert.AreEqual(Cameras.Width * Cameras.Height, texture.GetPixels().Length);
            texture.wrapMode = TextureWrapMode.Repeat;
            Assert.AreEqual(texture.GetPixel(Cameras.Width - 1, 0), texture.GetPixel(-1, 0), "repeat wraps around");
            texture.wrapMode = TextureWrapMode.Clamp;
            Assert.AreEqual(texture.GetPixel(0, 0), texture.GetPixel(-1, 0), "clamp holds the edge");

            texture.Pause();
            Assert.AreEqual(Packed(texture.GetPixels32()[0]), Cameras.ClipColor(1, 0, Cameras.Height - 1),
                            "a paused camera keeps its last frame");
            texture.Stop();
            LogCapture.Start();
            texture.GetPixels32();
            StringAssert.Contains(NotRunning, LogCapture.Stop());
        }

        [Test]
        public void PixelReadsWhileNotRunningLogAndAnswerEmpty()
        {
            WebCamTexture texture = new WebCamTexture();
            LogCapture.Start();
            Color pixel = texture.GetPixel(1, 1);
            Color[] block = texture.GetPixels(0, 0, 2, 2);
            Color32[] pixels = texture.GetPixels32();
            string log = LogCapture.Stop();
            Assert.AreEqual(new Color(0, 0, 0, 0), pixel);
            Assert.AreEqual(4, block.Length);
            Assert.IsNotNull(pixels);
            Assert.AreEqual(3, log.Split(new[] { NotRunning }, StringSplitOptions.None).Length - 1, log);

            LogCapture.Start();
            Assert.AreEqual(0, texture.GetPixels(0, 0, 0, 3).Length);
            Assert.AreEqual("", LogCapture.Stop(), "an empty block reads nothing");

            LogCapture.Start();
            Assert.IsNull(texture.GetPixels32(new Color32[3]));
            StringAssert.Contains("Input color array length needs to match width * height, but 3 != 16 * 16",
                                  LogCapture.Stop());
        }

        [Test]
        public void PlayWithoutCamerasLogsAndStillReadsAsPlaying()
        {
            Cameras.Install(new string[0], new bool[0]);
            WebCamTexture texture = new WebCamTexture();
            LogCapture.Start();
            texture.Play();
            StringAssert.Contains("No available webcams are found.", LogCapture.Stop());
            Assert.IsTrue(texture.isPlaying);
            Assert.IsFalse(texture.isReadable, "a capture attempt makes the texture non-readable");

            LogCapture.Start();
            new WebCamTexture("Missing").Play();
            StringAssert.Contains("Cannot find webcam device Missing.", LogCapture.Stop());
        }

        [Test]
        public void ReadableStateCannotChangeWhilePlaying()
        {
            WebCamTexture texture = new WebCamTexture();
            texture.Play();
            LogCapture.Start();
            texture.MarkNonReadable();
            StringAssert.Contains("Can't change readable state while already playing.", LogCapture.Stop());
            texture.Stop();
            Assert.AreEqual(0, texture.videoRotationAngle, "no capture, no rotation");
            Assert.IsFalse(texture.videoVerticallyMirrored);
            Assert.IsFalse(texture.didUpdateThisFrame);
        }

        [Test]
        public void ADestroyedTextureRaisesNullReference()
        {
            WebCamTexture texture = new WebCamTexture();
            texture.Play();
            NorvoEngine.Object.DestroyImmediate(texture);
            Assert.Throws<NullReferenceException>(() => texture.Play());
            Assert.Throws<NullReferenceException>(() => { bool playing = texture.isPlaying; });
        }
    }
}
