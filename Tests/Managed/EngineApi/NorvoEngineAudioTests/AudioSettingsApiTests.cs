using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AudioSettingsApiTests
    {
        [Test]
        public void TheOutputSettingsAnswerFromTheRunningSoundSystem()
        {
            Assert.Greater(AudioSettings.outputSampleRate, 0);
            Assert.AreEqual(AudioSpeakerMode.Stereo, AudioSettings.speakerMode);
            int length, count;
            AudioSettings.GetDSPBufferSize(out length, out count);
            Assert.GreaterOrEqual(length, 64);
            Assert.LessOrEqual(length, 4096);
            Assert.Greater(count, 0);
            double before = AudioSettings.dspTime;
            System.Threading.Thread.Sleep(50);
            Assert.Greater(AudioSettings.dspTime, before, "the audio clock runs on the null output too");
        }

        [Test]
        public void TheListenerPauseStopsTheAudioClock()
        {
            AudioListener.pause = true;
            try
            {
                Frames.Run(1);
                double paused = AudioSettings.dspTime;
                System.Threading.Thread.Sleep(50);
                Frames.Run(1);
                Assert.AreEqual(paused, AudioSettings.dspTime, 0.002);
            }
            finally
            {
                AudioListener.pause = false;
                Frames.Run(1);
            }
        }

        [Test]
        public void TheListenerVolumeReadsBack()
        {
            float saved = AudioListener.volume;
            AudioListener.volume = 0.25f;
            Assert.AreEqual(0.25f, AudioListener.volume);
            AudioListener.volume = saved;
        }
    }

    [TestFixture]
    public class MicrophoneApiTests
    {
        // This machine has no capture device, and the user has not granted the microphone.
        [Test]
        public void WithoutACaptureDeviceEveryCallGivesAnEmptyAnswer()
        {
            LogCapture.Start();
            string[] devices = Microphone.devices;
            AudioClip clip = Microphone.Start("", false, 1, 44100);
            bool recording = Microphone.IsRecording("");
            int position = Microphone.GetPosition("No such device");
            int min, max;
            Microphone.GetDeviceCaps("", out min, out max);
            Microphone.End("");
            string log = LogCapture.Stop();
            Assert.IsNotNull(devices);
            Assert.AreEqual(0, devices.Length);
            Assert.IsNull(clip);
            Assert.IsFalse(recording);
            Assert.AreEqual(0, position);
            StringAssert.DoesNotContain("Exception", log);
        }
    }
}
