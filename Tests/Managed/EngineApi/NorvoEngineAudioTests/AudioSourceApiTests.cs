using System;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AudioSourceApiTests : SceneFixture
    {
        float savedTimeScale;
        AudioClip tone;

        [SetUp]
        public void MakeTone()
        {
            savedTimeScale = Time.timeScale;
            // Half a second of a steady level, so the mix shows it whatever the phase.
            tone = AudioClip.Create("Level", 22050, 1, 44100, false, false, data =>
            {
                for (int i = 0; i < data.Length; ++i)
                    data[i] = 0.5f;
            });
        }

        [TearDown]
        public void RestoreTime()
        {
            Time.timeScale = savedTimeScale;
            if (tone)
                NorvoEngine.Object.DestroyImmediate(tone);
        }

        AudioSource MakeSource(string name)
        {
            AudioSource source = Make(name).AddComponent<AudioSource>();
            source.clip = tone;
            return source;
        }

        [Test]
        public void TheFlagsScriptsSetReadBack()
        {
            AudioSource source = MakeSource("Flags");
            source.ignoreListenerVolume = true;
            source.bypassReverbZones = true;
            source.loop = true;
            source.priority = 7;
            source.rolloffMode = AudioRolloffMode.Linear;
            source.maxDistance = 40.0f;
            Assert.IsTrue(source.ignoreListenerVolume);
            Assert.IsTrue(source.bypassReverbZones);
            Assert.IsTrue(source.loop);
            Assert.AreEqual(7, source.priority);
            Assert.AreEqual(AudioRolloffMode.Linear, source.rolloffMode);
            Assert.AreEqual(40.0f, source.maxDistance);
            Assert.AreSame(tone, source.clip);
        }

        [TestCase("minVolume")]
        [TestCase("maxVolume")]
        [TestCase("rolloffFactor")]
        public void RetiredVolumePropertiesReadZeroAndSayWhatReplacedThem(string name)
        {
            AudioSource source = MakeSource("Retired");
            var property = typeof(AudioSource).GetProperty(name);
            LogCapture.Start();
            property.SetValue(source, 0.7f, null);
            float value = (float)property.GetValue(source, null);
            string log = LogCapture.Stop();
            Assert.AreEqual(0.0f, value);
            StringAssert.Contains(name + " is not supported anymore. Use min-, maxDistance and rolloffMode instead.", log);
        }

        [Test]
        public void PitchIgnoresInfinityAndNaNWithAWarning()
        {
            AudioSource source = MakeSource("Pitch");
            source.pitch = 1.5f;
            LogCapture.Start();
            source.pitch = float.PositiveInfinity;
            source.pitch = float.NaN;
            string log = LogCapture.Stop();
            Assert.AreEqual(1.5f, source.pitch);
            StringAssert.Contains("Attempt to set pitch to infinite value from script ignored!", log);
            StringAssert.Contains("Attempt to set pitch to NaN value from script ignored!", log);
        }

        [Test]
        public void PlayPlaysAtTheNextUpdateAndStopEndsIt()
        {
            AudioSource source = MakeSource("Player");
            LogCapture.Start();
            source.Play();
            Frames.Run(1);
            string log = LogCapture.Stop();
            Assert.IsTrue(source.isPlaying);
            StringAssert.DoesNotContain("deprecated", log);
            source.Stop();
            Assert.IsFalse(source.isPlaying);
        }

        [Test]
        public void PlayWithADelayArgumentWarnsAndStartsThatManySamplesLate()
        {
            AudioSource source = MakeSource("Late");
            LogCapture.Start();
            source.Play(44100);
            string log = LogCapture.Stop();
            StringAssert.Contains("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!", log);
            double start = AudioSettings.dspTime;
            Frames.Run(1);
            Assert.IsTrue(source.isPlaying, "scheduled counts as playing");
            Assert.AreEqual(0.0f, source.time, "not started yet");
            Assert.Less(AudioSettings.dspTime - start, 0.9);
        }

        // A negative delay or time starts at once; taken as given, either would wait tens of seconds.
        [TestCase(false)]
        [TestCase(true)]
        public void NegativeDelaysAndStartTimesPlayAtOnce(bool scheduled)
        {
            AudioSource source = MakeSource("Negative");
            source.loop = true;
            if (scheduled)
                source.PlayScheduled(-30.0);
            else
                source.PlayDelayed(-(float)(AudioSettings.dspTime + 30.0));
            for (int i = 0; i < 100 && source.time == 0.0f; ++i)
            {
                Frames.Run(1);
                Thread.Sleep(10);
            }
            float played = source.time;
            source.Stop();
            Assert.Greater(played, 0.0f);
        }

        [Test]
        public void PlayOneShotOfNullDoesNothing()
        {
            AudioSource source = MakeSource("Shots");
            LogCapture.Start();
            source.PlayOneShot(null);
            source.PlayOneShot(tone);
            Frames.Run(1);
            string log = LogCapture.Stop();
            StringAssert.DoesNotContain("Exception", log);
            Assert.IsFalse(source.isPlaying, "one-shots leave the main channel alone");
        }

        [Test]
        public void OutputDataMakesANewArrayEachCallOrFillsTheOneGiven()
        {
            AudioSource source = MakeSource("Output");
            float[] first = source.GetOutputData(256, 0);
            float[] second = source.GetOutputData(256, 0);
            Assert.AreEqual(256, first.Length);
            Assert.AreNotSame(first, second);
            float[] listener = AudioListener.GetOutputData(256, 0);
            Assert.AreEqual(256, listener.Length);
            Assert.AreNotSame(listener, AudioListener.GetOutputData(256, 0));
            float[] given = new float[128];
            AudioListener.GetOutputData(given, 0);
            source.GetOutputData(given, 0);
            Assert.AreEqual(512, AudioListener.GetSpectrumData(512, 0, SpectrumWindow.Hanning).Length);
        }

        [Test]
        public void ThePlayingSourceIsHeardInTheMix()
        {
            Make("Ears").AddComponent<AudioListener>();
            AudioSource source = MakeSource("Heard");
            source.loop = true;
            source.Play();
            // A source keeps its output from the first time it is asked for it.
            source.GetOutputData(16, 0);
            float heard = 0.0f, own = 0.0f;
            for (int i = 0; i < 100 && (heard < 0.1f || own < 0.1f); ++i)
            {
                Frames.Run(1);
                Thread.Sleep(10);
                heard = Math.Max(heard, Peak(AudioListener.GetOutputData(1024, 0)));
                own = Math.Max(own, Peak(source.GetOutputData(1024, 0)));
            }
            source.Stop();
            Assert.Greater(heard, 0.1f, "the listener hears the level");
            Assert.Greater(own, 0.1f, "the source's own output");
        }

        static float Peak(float[] samples)
        {
            float peak = 0.0f;
            foreach (float sample in samples)
                peak = Math.Max(peak, Math.Abs(sample));
            return peak;
        }

        [Test]
        public void ASpectrumLengthThatIsNoPowerOfTwoIsRefusedWithAMessage()
        {
            LogCapture.Start();
            float[] spectrum = AudioListener.GetSpectrumData(100, 0, SpectrumWindow.Rectangular);
            string log = LogCapture.Stop();
            Assert.AreEqual(100, spectrum.Length);
            StringAssert.Contains("GetSpectrumData of 100 samples on channel 0 failed", log);
        }

        [Test]
        public void PlayClipAtPositionLeavesAnObjectThereForTheClipsLengthInScaledTime()
        {
            AudioClip twoSeconds = AudioClip.Create("Two seconds", 88200, 1, 44100, true, false);
            Time.timeScale = 0.5f;
            AudioSource.PlayClipAtPosition(twoSeconds, new Vector3(1, 2, 3));
            GameObject made = GameObject.Find("One shot audio");
            Assert.IsNotNull(made);
            Assert.AreEqual(new Vector3(1, 2, 3), made.transform.position);
            AudioSource source = made.GetComponent<AudioSource>();
            Assert.AreSame(twoSeconds, source.clip);
            Assert.AreEqual(1.0f, source.volume);
            float start = Time.time;
            while (Time.time - start < 0.9f)
                Frames.Run(1);
            Assert.IsTrue(made, "still there before a second of game time");
            while (Time.time - start < 1.1f)
                Frames.Run(1);
            Assert.IsFalse(made, "gone after the clip's length times the time scale");
            NorvoEngine.Object.DestroyImmediate(twoSeconds);
        }

        [Test]
        public void EveryCallOnADestroyedSourceRaisesNullReference()
        {
            AudioSource source = MakeSource("Gone");
            NorvoEngine.Object.DestroyImmediate(source);
            Assert.Throws<NullReferenceException>(() => source.Play());
            Assert.Throws<NullReferenceException>(() => source.ignoreListenerVolume = true);
            Assert.Throws<NullReferenceException>(() => { bool unused = source.bypassReverbZones; });
            Assert.Throws<NullReferenceException>(() => { float unused = source.minVolume; });
            Assert.Throws<NullReferenceException>(() => source.GetOutputData(16, 0));
        }
    }
}
