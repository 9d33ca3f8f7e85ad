using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class PauseTests : ScreenFixture
    {
        readonly List<string> loads = new List<string>();
        System.Action<string> loadByName;
        System.Action<int> loadByIndex;

        [SetUp]
        public void RecordLevelChanges()
        {
            loads.Clear();
            loadByName = PauseScreen.loadLevelByName;
            loadByIndex = PauseScreen.loadLevelByIndex;
            PauseScreen.loadLevelByName = name => loads.Add("async " + name);
            PauseScreen.loadLevelByIndex = index => loads.Add("now " + index);
        }

        [TearDown]
        public void RestoreLevelChanges()
        {
            PauseScreen.loadLevelByName = loadByName;
            PauseScreen.loadLevelByIndex = loadByIndex;
        }

        [Test]
        public void ATapWhilePausedDoesNothingAndTheButtonHidesUntilTheResume()
        {
            GameObject holder = Make("Pause button");
            holder.SetActive(false);
            sp2dUIItem item = holder.AddComponent<sp2dUIItem>();
            PauseButton button = holder.AddComponent<PauseButton>();
            button.visual = Make("Visual", holder.transform).transform;
            holder.SetActive(true);
            var changes = new List<bool>();
            PauseState.GetInstance().PauseChanged += changes.Add;
            try
            {
                Tap(item);
                Assert.AreEqual(0f, Time.timeScale);
                Assert.IsFalse(button.visual.gameObject.activeSelf);
                Assert.IsFalse(item.enabled);
                Tap(item);
                CollectionAssert.AreEqual(new[] { true }, changes, "the second tap is not taken");
                PauseState.GetInstance().Resume();
                Assert.IsTrue(button.visual.gameObject.activeSelf);
                Assert.IsTrue(item.enabled);
            }
            finally
            {
                PauseState.GetInstance().PauseChanged -= changes.Add;
            }
        }

        PauseScreen MakeScreen(out HudPanel hud)
        {
            GameObject uiRoot = Make("UI");
            uiRoot.SetActive(false);
            GameUI ui = uiRoot.AddComponent<GameUI>();
            hud = Make("HUD", uiRoot.transform).AddComponent<HudPanel>();
            hud.shown = false;
            ui.hudPanel = hud;
            GameObject holder = Make("Pause screen", uiRoot.transform);
            holder.SetActive(false);
            PauseScreen screen = holder.AddComponent<PauseScreen>();
            screen.homeItem = MakeButton("Home", holder.transform);
            screen.restartItem = MakeButton("Restart", holder.transform);
            screen.resumeItem = MakeButton("Resume", holder.transform);
            screen.musicToggle = MakeToggle("Music", holder.transform);
            screen.effectsToggle = MakeToggle("Effects", holder.transform);
            ui.pauseScreen = screen;
            uiRoot.SetActive(true);
            return screen;
        }

        [Test]
        public void ResumeThenReopenWithinAThirdOfASecondKeepsTheMenu()
        {
            HudPanel hud;
            PauseScreen screen = MakeScreen(out hud);
            PauseState.GetInstance().Pause();
            screen.Show();
            Frames.Run(1, kFrame);
            Tap(screen.resumeItem);
            Assert.AreEqual(1f, Time.timeScale);
            Wait(0.2f);
            screen.Show();
            Wait(0.5f);
            Assert.IsTrue(screen.gameObject.activeSelf, "the pending close was stopped");
            Assert.IsFalse(hud.shown);

            Tap(screen.resumeItem);
            Wait(0.3f);
            Assert.IsTrue(screen.gameObject.activeSelf, "closing takes 1/3 s");
            Wait(0.1f);
            Assert.IsFalse(screen.gameObject.activeSelf);
            Assert.IsTrue(hud.shown, "the HUD slides back in");
            Assert.AreEqual(1f, hud.value);
        }

        [Test]
        public void ShowingAVisibleMenuAttachesNoHandlerTwice()
        {
            HudPanel hud;
            PauseScreen screen = MakeScreen(out hud);
            screen.Show();
            screen.Show();
            Tap(screen.homeItem);
            CollectionAssert.AreEqual(new[] { "async " + PauseScreen.kHomeLevelName }, loads);
        }

        [TestCase(false, false)]
        [TestCase(true, false)]
        [TestCase(false, true)]
        public void TheTogglesFollowTheStoredMutes(bool musicMuted, bool effectsMuted)
        {
            sound.SetGroupMute(SoundManager.MusicGroup, musicMuted);
            sound.SetGroupMute(SoundManager.EffectsGroup, effectsMuted);
            HudPanel hud;
            PauseScreen screen = MakeScreen(out hud);
            screen.Show();
            Frames.Run(1, kFrame);
            Assert.AreEqual(!musicMuted, screen.musicToggle.IsOn);
            Assert.AreEqual(!effectsMuted, screen.effectsToggle.IsOn);

            screen.musicToggle.IsOn = !screen.musicToggle.IsOn;
            Assert.AreEqual(!musicMuted, sound.IsGroupMuted(SoundManager.MusicGroup));
            Assert.AreEqual(!musicMuted ? 1 : 0, PlayerPrefs.GetInt(SoundManager.GroupMuteKey(SoundManager.MusicGroup)));
        }

        [TestCase("Home")]
        [TestCase("Restart")]
        public void HomeAndRestartStopEverySoundAndLeaveTimeRunning(string button)
        {
            HudPanel hud;
            PauseScreen screen = MakeScreen(out hud);
            AudioClip clip = Keep(AudioClip.Create("Loop", 44100, 1, 44100, false, false));
            AudioSource playing = sound.PlayClip(clip, 1f, true, 0f, 128, SoundManager.MusicGroup);
            PauseState.GetInstance().Pause();
            screen.Show();
            Frames.Run(1, kFrame);

            Tap(button == "Home" ? screen.homeItem : screen.restartItem);

            Assert.IsFalse(playing.isPlaying);
            Assert.AreEqual(0, sound.activeSources.Count);
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsFalse(PauseState.GetInstance().IsPaused());
            string expected = button == "Home" ? "async " + PauseScreen.kHomeLevelName : "now " + Application.loadedLevel;
            CollectionAssert.AreEqual(new[] { expected }, loads);
        }
    }
}
