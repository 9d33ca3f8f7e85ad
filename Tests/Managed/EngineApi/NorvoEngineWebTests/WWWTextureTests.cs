using System.Text;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class WWWTextureTests
    {
        LoopbackServer server;
        Texture2D source;
        byte[] png;

        [SetUp]
        public void StartServer()
        {
            source = new Texture2D(4, 2, TextureFormat.RGBA32, false);
            var pixels = new Color32[8];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32((byte)(i * 30), (byte)(200 - i), 7, 255);
            source.SetPixels32(pixels);
            png = source.EncodeToPNG();
            server = new LoopbackServer(request => {
                if (request.target == "/image.png")
                    return LoopbackServer.Reply(200, "OK", png, "Content-Type: image/png\r\n");
                return LoopbackServer.Reply(200, "OK", Encoding.ASCII.GetBytes("not an image"), "");
            });
        }

        [TearDown]
        public void StopServer() { server.Dispose(); }

        [Test]
        public void ADownloadedImageBecomesATextureAndFillsAGivenOne()
        {
            using (var www = new WWW(server.Url("/image.png")))
            {
                Texture2D early = www.texture;
                Assert.AreEqual(8, early.width, "the placeholder before the download is done");
                var target = new Texture2D(1, 1);
                www.LoadImageIntoTexture(target);
                Assert.AreEqual(1, target.width, "nothing happens before the download is done");

                WWWTests.WaitDone(www);
                Texture2D texture = www.texture;
                Assert.AreEqual(4, texture.width);
                Assert.AreEqual(2, texture.height);
                Assert.AreEqual(source.GetPixels32(), texture.GetPixels32());
                Assert.AreNotEqual(texture, www.texture, "each read makes a new texture");

                www.LoadImageIntoTexture(target);
                Assert.AreEqual(source.GetPixels32(), target.GetPixels32());
                Assert.Throws<System.NullReferenceException>(() => www.LoadImageIntoTexture(null));
                Assert.Throws<NorvoException>(() => www.textureNonReadable.GetPixel(0, 0));
            }
        }

        [Test]
        public void DataThatIsNoImageGivesThePlaceholderAndTheUrlFormDoesNotWait()
        {
            Texture2D immediate = WWW.GetTextureFromURL(server.Url("/image.png"));
            Assert.AreEqual(8, immediate.width);
            using (var www = new WWW(server.Url("/text")))
            {
                WWWTests.WaitDone(www);
                LogCapture.Start();
                Texture2D texture = www.texture;
                LogCapture.Stop();
                Assert.AreEqual(8, texture.width);
                Assert.AreEqual(8, texture.height);
            }
        }
    }
}
