using System;
using System.IO;
using System.Text;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class WWWAudioTests
    {
        LoopbackServer server;

        // A tenth of a second of 16-bit mono at 8000 Hz.
        static byte[] Wav()
        {
            const int frames = 800;
            var stream = new MemoryStream();
            var writer = new BinaryWriter(stream);
            writer.Write(Encoding.ASCII.GetBytes("RIFF"));
            writer.Write(36 + frames * 2);
            writer.Write(Encoding.ASCII.GetBytes("WAVEfmt "));
            writer.Write(16);
            writer.Write((short)1);
            writer.Write((short)1);
            writer.Write(8000);
            writer.Write(16000);
            writer.Write((short)2);
            writer.Write((short)16);
            writer.Write(Encoding.ASCII.GetBytes("data"));
            writer.Write(frames * 2);
            for (int i = 0; i < frames; ++i)
                writer.Write((short)(i % 2 == 0 ? 8000 : -8000));
            writer.Flush();
            return stream.ToArray();
        }

        [SetUp]
        public void StartServer()
        {
            byte[] wav = Wav();
            server = new LoopbackServer(request => LoopbackServer.Reply(200, "OK", wav, ""));
        }

        [TearDown]
        public void StopServer() { server.Dispose(); }

        static WWW Downloaded(string url)
        {
            WWW www = new WWW(url);
            WWWTests.WaitDone(www);
            return www;
        }

        [Test]
        public void ADownloadedWavIsAClipWhateverTheCaseOfItsExtension()
        {
            using (WWW www = Downloaded(server.Url("/sounds/Tone.WAV?v=2")))
            {
                AudioClip clip = www.GetAudioClip(false);
                Assert.IsNotNull(clip);
                Assert.IsTrue(clip.isReadyToPlay);
                Assert.AreEqual(800, clip.samples);
                Assert.AreEqual(1, clip.channels);
                Assert.AreEqual(8000, clip.frequency);
                Assert.AreEqual(0.1f, clip.length, 0.002f);
                Assert.AreNotSame(clip, www.audioClip, "a new clip each time");
            }
        }

        [Test]
        public void AClipAskedForEarlyBecomesReadyWhenTheDownloadIsDone()
        {
            using (WWW www = new WWW(server.Url("/early.wav")))
            {
                AudioClip clip = www.audioClipCompressed;
                Assert.IsNotNull(clip);
                WWWTests.WaitDone(www);
                Assert.IsTrue(clip.isReadyToPlay);
                Assert.AreEqual(800, clip.samples);
            }
        }

        [Test]
        public void AnExplicitTypeServesAURLWithoutExtension()
        {
            using (WWW www = Downloaded(server.Url("/sound")))
            {
                LogCapture.Start();
                AudioClip unknown = www.GetAudioClip(false, false);
                string log = LogCapture.Stop();
                Assert.IsNull(unknown);
                StringAssert.Contains("Unable to determine the audio type from the URL (" + server.Url("/sound") +
                                      ") . Please specify the type.", log);
                AudioClip typed = www.GetAudioClip(false, false, AudioType.WAV);
                Assert.IsTrue(typed.isReadyToPlay);
            }
        }

        [Test]
        public void TrackersAreRefusedOnlyWhenStreamed()
        {
            using (WWW www = Downloaded(server.Url("/song.xm")))
            {
                LogCapture.Start();
                AudioClip streamed = www.GetAudioClip(false, true);
                string log = LogCapture.Stop();
                Assert.IsNull(streamed);
                StringAssert.Contains("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime", log);
                Assert.IsNotNull(www.GetAudioClip(false, false), "a whole download is taken");
            }
        }

        [Test]
        public void OggIsRefusedThroughEitherMember()
        {
            using (WWW www = Downloaded(server.Url("/loop.ogg")))
            {
                LogCapture.Start();
                AudioClip clip = www.GetAudioClip(false);
                AudioClip ogg = www.oggVorbis;
                string log = LogCapture.Stop();
                Assert.IsNull(clip);
                Assert.IsNull(ogg);
                StringAssert.Contains("Streaming of 'ogg' on this platform is not supported", log);
            }
        }

        [Test]
        public void AStreamedDownloadPlaysWhatHasArrived()
        {
            using (WWW www = Downloaded(server.Url("/stream.wav")))
            {
                AudioClip clip = www.GetAudioClip(false, true);
                Assert.IsTrue(clip.isReadyToPlay);
                GameObject player = new GameObject("Download player");
                AudioSource source = player.AddComponent<AudioSource>();
                source.clip = clip;
                source.Play();
                Frames.Run(1);
                Assert.IsTrue(source.isPlaying);
                NorvoEngine.Object.DestroyImmediate(player);
            }
        }
    }
}
