using System;
using System.Reflection;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AudioClipApiTests : SceneFixture
    {
        static void FillQuarter(float[] data)
        {
            for (int i = 0; i < data.Length; ++i)
                data[i] += 0.25f;
        }

        [Test]
        public void CreateChecksItsArgumentsInOrderBeforeMakingAClip()
        {
            int clips = Resources.FindObjectsOfTypeAll(typeof(AudioClip)).Length;
            Assert.Throws<NullReferenceException>(() => AudioClip.Create(null, 100, 1, 44100, false, false));
            var length = Assert.Throws<ArgumentException>(() => AudioClip.Create("c", 0, 0, 0, false, false));
            StringAssert.Contains("Length", length.Message);
            var channels = Assert.Throws<ArgumentException>(() => AudioClip.Create("c", 100, 0, 0, false, false));
            StringAssert.Contains("channels", channels.Message);
            var frequency = Assert.Throws<ArgumentException>(() => AudioClip.Create("c", 100, 1, 0, false, false));
            StringAssert.Contains("Frequency", frequency.Message);
            Assert.AreEqual(clips, Resources.FindObjectsOfTypeAll(typeof(AudioClip)).Length, "no clip was made");
        }

        [Test]
        public void ACreatedClipHasTheSizesAskedForAndReadsWhatItsReaderWrote()
        {
            AudioClip clip = AudioClip.Create("Reader", 1000, 2, 22050, false, false, FillQuarter);
            Assert.AreEqual("Reader", clip.name);
            Assert.AreEqual(1000, clip.samples);
            Assert.AreEqual(2, clip.channels);
            Assert.AreEqual(22050, clip.frequency);
            Assert.AreEqual(1000.0f / 22050.0f, clip.length, 1e-3f);
            Assert.IsTrue(clip.isReadyToPlay);
            float[] read = new float[2000];
            clip.GetData(read, 0);
            Assert.AreEqual(0.25f, read[0]);
            Assert.AreEqual(0.25f, read[1999]);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void AReaderAddedTwiceRunsTwiceAndRemovingOneCopyLeavesOne()
        {
            AudioClip.PCMReaderCallback twice = FillQuarter;
            twice += FillQuarter;
            AudioClip clip = AudioClip.Create("Twice", 16, 1, 8000, false, false, twice);
            float[] read = new float[16];
            clip.GetData(read, 0);
            Assert.AreEqual(0.5f, read[7], "each read starts from silence, and both copies add their quarter");

            MethodInfo invoke = typeof(AudioClip).GetMethod("InvokePCMReaderCallback_Internal",
                                                            BindingFlags.Instance | BindingFlags.NonPublic);
            clip.pcmReaderCallback += FillQuarter;
            clip.pcmReaderCallback -= FillQuarter;
            clip.pcmReaderCallback -= FillQuarter;
            float[] block = new float[4];
            invoke.Invoke(clip, new object[] { block });
            Assert.AreEqual(0.25f, block[0]);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void WithoutCallbacksTheInvokersDoNothing()
        {
            AudioClip clip = AudioClip.Create("Silent", 10, 1, 8000, false, false);
            MethodInfo read = typeof(AudioClip).GetMethod("InvokePCMReaderCallback_Internal",
                                                          BindingFlags.Instance | BindingFlags.NonPublic);
            MethodInfo seek = typeof(AudioClip).GetMethod("InvokePCMSetPositionCallback_Internal",
                                                          BindingFlags.Instance | BindingFlags.NonPublic);
            float[] block = { 0.5f };
            read.Invoke(clip, new object[] { block });
            seek.Invoke(clip, new object[] { 5 });
            Assert.AreEqual(0.5f, block[0]);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void AReaderThatThrowsIsLoggedAndTheClipStaysSilent()
        {
            LogCapture.Start();
            AudioClip clip = AudioClip.Create("Thrower", 64, 1, 8000, false, false,
                                              data => { throw new InvalidOperationException("reader broke"); });
            string log = LogCapture.Stop();
            StringAssert.Contains("reader broke", log);
            float[] read = new float[64];
            read[3] = 9.0f;
            clip.GetData(read, 0);
            Assert.AreEqual(0.0f, read[3]);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void AStreamedClipAsksItsReaderOnTheMixerThreadWhilePlaying()
        {
            int mainThread = Thread.CurrentThread.ManagedThreadId;
            int reads = 0, readerThread = 0, seeks = 0;
            AudioClip clip = AudioClip.Create("Stream", 44100, 1, 44100, false, true,
                                              data =>
                                              {
                                                  for (int i = 0; i < data.Length; ++i)
                                                      data[i] = 0.5f;
                                                  readerThread = Thread.CurrentThread.ManagedThreadId;
                                                  Interlocked.Increment(ref reads);
                                              },
                                              position => Interlocked.Increment(ref seeks));
            AudioSource source = Make("Stream player").AddComponent<AudioSource>();
            source.clip = clip;
            source.loop = true;
            source.Play();
            for (int i = 0; i < 100 && Thread.VolatileRead(ref reads) == 0; ++i)
            {
                Frames.Run(1);
                Thread.Sleep(10);
            }
            source.Stop();
            Assert.Greater(reads, 0);
            Assert.AreNotEqual(mainThread, readerThread);
            NorvoEngine.Object.DestroyImmediate(source.gameObject);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void SetDataRefusesOffsetsOutsideTheClipAndEmptyData()
        {
            AudioClip clip = AudioClip.Create("Data", 100, 1, 8000, false, false);
            var atEnd = Assert.Throws<ArgumentException>(() => clip.SetData(new float[4], 100));
            Assert.AreEqual("AudioClip.SetData failed; invalid offsetSamples", atEnd.Message);
            var negative = Assert.Throws<ArgumentException>(() => clip.SetData(new float[4], -1));
            Assert.AreEqual("AudioClip.SetData failed; invalid offsetSamples", negative.Message);
            var empty = Assert.Throws<ArgumentException>(() => clip.SetData(new float[0], 0));
            Assert.AreEqual("AudioClip.SetData failed; invalid data", empty.Message);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void SetDataPastTheEndWritesWhatFitsAndSaysHowMuchWasDiscarded()
        {
            AudioClip clip = AudioClip.Create("Tail", 100, 1, 8000, false, false);
            float[] ones = new float[100];
            for (int i = 0; i < ones.Length; ++i)
                ones[i] = 1.0f;
            LogCapture.Start();
            clip.SetData(ones, 90);
            string log = LogCapture.Stop();
            StringAssert.Contains("90 sample(s) discarded", log);
            float[] read = new float[100];
            clip.GetData(read, 0);
            Assert.AreEqual(0.0f, read[89]);
            Assert.AreEqual(1.0f, read[90]);
            Assert.AreEqual(1.0f, read[99]);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void EveryMemberOfADestroyedClipRaisesNullReference()
        {
            AudioClip clip = AudioClip.Create("Gone", 10, 1, 8000, false, false);
            NorvoEngine.Object.DestroyImmediate(clip);
            Assert.Throws<NullReferenceException>(() => { float unused = clip.length; });
            Assert.Throws<NullReferenceException>(() => { int unused = clip.samples; });
            Assert.Throws<NullReferenceException>(() => clip.GetData(new float[1], 0));
            Assert.Throws<NullReferenceException>(() => clip.SetData(new float[1], 0));
        }
    }
}
