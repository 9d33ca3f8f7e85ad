using System.Collections.Generic;
using System.Linq;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class RetryPanelTests : PresentationFixture
    {
        SoundManager sound;
        RetryPanel panel;

        [SetUp]
        public void MakePanel()
        {
            sound = SoundManager.GetInstance();
            GameObject holder = Make("Retry");
            holder.SetActive(false);
            panel = holder.AddComponent<RetryPanel>();
            panel.leaveButton = Make("Leave", holder.transform).AddComponent<sp2dUIItem>();
            panel.retryButton = Make("Retry", holder.transform).AddComponent<sp2dUIItem>();
        }

        [TearDown]
        public void DropSound()
        {
            if (PauseState.GetInstance().IsPaused())
                PauseState.GetInstance().Resume();
            if (sound)
                Object.DestroyImmediate(sound.gameObject);
        }

        AudioClip Clip(string name) { return Keep(AudioClip.Create(name, 44100, 1, 44100, false, false)); }

        static List<AudioClip> Playing()
        {
            return Object.FindObjectsOfType<AudioSource>()
                .Where(source => source.gameObject.activeInHierarchy && source.clip && source.isPlaying)
                .Select(source => source.clip).ToList();
        }

        [Test]
        public void EachShowPlaysANewRandomClip()
        {
            panel.showClips = new List<AudioClip> {Clip("a"), Clip("b"), Clip("c")};
            NorvoEngine.Random.seed = 5;
            int first = NorvoEngine.Random.Range(0, 3), second = NorvoEngine.Random.Range(0, 3);
            NorvoEngine.Random.seed = 5;
            panel.Show();
            Assert.IsTrue(panel.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] {panel.showClips[first]}, Playing());
            sound.StopAll();
            panel.Show();
            CollectionAssert.AreEqual(new[] {panel.showClips[second]}, Playing());
        }

        [Test]
        public void ASingleClipIsAlwaysChosenAndNoneIsPlayedForAnEmptyList()
        {
            panel.showClips = new List<AudioClip> {Clip("only")};
            for (int i = 0; i < 5; ++i)
            {
                sound.StopAll();
                Wait(sound.minimumRepeatInterval + kFrame); // the manager refuses quicker repeats of a clip
                panel.Show();
                CollectionAssert.AreEqual(new[] {panel.showClips[0]}, Playing());
            }
            sound.StopAll();
            panel.showClips.Clear();
            panel.Show();
            CollectionAssert.IsEmpty(Playing());
        }

        // The leave scene is not in the test data: the load is refused by the engine after the stop and
        // the resume, which is all this case can see of it.
        [TestCase(true)]
        [TestCase(false)]
        public void LeavingStopsEverySoundAndResumesPausedOrNot(bool paused)
        {
            panel.showClips = new List<AudioClip> {Clip("sting")};
            panel.Show();
            sound.PlayClip(Clip("music"), 1f, true, 0f, 128, SoundManager.MusicGroup);
            if (paused)
                PauseState.GetInstance().Pause();
            var raised = new List<bool>();
            PauseState.GetInstance().PauseChanged += raised.Add;
            try
            {
                LogCapture.Start();
                panel.leaveButton.EmulateClick();
                string log = LogCapture.Stop();
                StringAssert.Contains("Title", log, "the load of the title was asked for");
            }
            finally
            {
                PauseState.GetInstance().PauseChanged -= raised.Add;
            }
            CollectionAssert.IsEmpty(Playing());
            Assert.IsFalse(PauseState.GetInstance().IsPaused());
            Assert.AreEqual(1f, Time.timeScale);
            CollectionAssert.AreEqual(new[] {false}, raised);
        }

        [Test]
        public void AHiddenPanelIgnoresClicks()
        {
            panel.showClips = new List<AudioClip> {Clip("sting")};
            panel.Show();
            panel.gameObject.SetActive(false);
            AudioClip music = Clip("music");
            sound.PlayClip(music, 1f, true, 0f, 128, SoundManager.MusicGroup);
            panel.retryButton.EmulateClick();
            CollectionAssert.Contains(Playing(), music);
        }
    }
}
