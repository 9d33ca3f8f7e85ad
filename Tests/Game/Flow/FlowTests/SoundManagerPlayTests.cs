using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SoundManagerPlayTests : SoundManagerFixture
    {
        [Test]
        public void TheSameClipWithinTheRepeatIntervalPlaysOnce()
        {
            Assert.IsNotNull(PlayEffect(beep));
            Assert.IsNull(PlayEffect(beep, 0.05f), "0.05 s after the first start");
            Assert.IsNotNull(PlayEffect(NewClip("Other")), "other clips are not held back");
            Assert.IsNotNull(PlayEffect(beep, 0.2f));
        }

        [Test]
        public void ADelayedStartCountsFromItsDelayedTime()
        {
            Assert.IsNotNull(PlayEffect(beep, 0.05f));
            Assert.IsNull(PlayEffect(beep, 0.1f), "0.1 s from now is 0.05 s after the delayed start");
            Assert.IsNotNull(PlayEffect(beep, 0.2f));
        }

        [Test]
        public void AStartExactlyOneIntervalLaterPlays()
        {
            // A power-of-two interval, so that one interval after a start is a time the float clock holds.
            manager.minimumRepeatInterval = 0.125f;
            // From 3 s on, the differences below are exact in single precision.
            while (Time.unscaledTime < 3f)
                Frames.Run(10, 0.1f);
            float now = Time.unscaledTime;
            float first = Mathf.Ceil(now) + 1f;
            float second = first + 0.125f;
            Assert.IsNotNull(PlayEffect(beep, first - now));
            Assert.AreEqual(first, now + (first - now), "the test's own arithmetic is exact");
            float justShort = second - 0.125f / 64f;
            Assert.IsNull(PlayEffect(beep, justShort - now));
            Assert.IsNotNull(PlayEffect(beep, second - now));
        }

        [Test]
        public void ANullClipOrAnUnknownNamePlaysNothing()
        {
            LogCapture.Start();
            Assert.IsNull(PlayEffect(null));
            Assert.IsNull(manager.PlayClipByName("Nowhere", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            Assert.IsNull(manager.PlayClipByName(null, 1f, false, 0f, 128, SoundManager.EffectsGroup));
            Assert.AreEqual("", LogCapture.Stop(), "silent refusals");
            Assert.AreEqual(0, manager.activeSources.Count);
        }

        [Test]
        public void APlaySetsUpTheSourceFromItsArguments()
        {
            AudioSource source = manager.PlayClip(beep, 0.4f, true, 0f, 7, SoundManager.EffectsGroup);
            Assert.AreSame(beep, source.clip);
            Assert.AreEqual(0.4f, source.volume);
            Assert.IsTrue(source.loop);
            Assert.AreEqual(7, source.priority);
            Assert.IsTrue(source.gameObject.activeSelf);
            Frames.Run(1);
            Assert.IsTrue(source.isPlaying);
        }

        [Test]
        public void AnEmptyGroupNameLeavesTheSourceOutOfEveryGroup()
        {
            manager.SetGroupMute(SoundManager.EffectsGroup, true);
            AudioSource ungrouped = manager.PlayClip(beep, 0.5f, false, 0f, 128, "");
            AudioSource grouped = PlayEffect(NewClip("Grouped"));
            Assert.IsFalse(ungrouped.mute);
            Assert.IsTrue(grouped.mute, "a sound in a muted group starts muted");
            manager.SetGroupVolume(SoundManager.EffectsGroup, 0.2f);
            manager.SetGroupMute(SoundManager.EffectsGroup, false);
            Assert.AreEqual(0.5f, ungrouped.volume);
            Assert.AreEqual(0.2f, grouped.volume);
            Assert.IsFalse(grouped.mute);
        }

        [Test]
        public void ASourceBackFromAMutedGroupPlaysAnUngroupedSoundUnmuted()
        {
            manager.SetGroupMute(SoundManager.EffectsGroup, true);
            AudioSource muted = PlayEffect(beep);
            Assert.IsTrue(muted.mute);
            manager.StopSource(muted);
            AudioSource reused = manager.PlayClip(NewClip("Plain"), 1f, false, 0f, 128, "");
            Assert.AreSame(muted, reused);
            Assert.IsFalse(reused.mute);
        }

        [Test]
        public void ASoundStartedAfterTheGroupWasTurnedDownPlaysAtItsOwnVolume()
        {
            AudioSource playing = manager.PlayKeyedClip(music, "theme", 0.8f, true, 0f, 0, SoundManager.MusicGroup);
            manager.SetGroupVolume(SoundManager.MusicGroup, 0.35f);
            Assert.AreEqual(0.35f, playing.volume, "the music playing then follows the group");
            AudioSource later = manager.PlayClip(NewClip("Later"), 0.9f, true, 0f, 0, SoundManager.MusicGroup);
            Assert.AreEqual(0.9f, later.volume);
            manager.SetGroupVolume(SoundManager.MusicGroup, 1f);
            Assert.AreEqual(1f, playing.volume);
            Assert.AreEqual(1f, later.volume);
        }

        [Test]
        public void AGroupThatAPlayNamesComesIntoBeingAtFullVolume()
        {
            AudioSource source = manager.PlayClip(beep, 0.6f, false, 0f, 128, "Voices");
            Assert.AreEqual(1f, manager.GetGroupVolume("Voices"));
            Assert.IsFalse(manager.IsGroupMuted("Voices"));
            manager.SetGroupMute("Voices", true);
            Assert.IsTrue(source.mute);
            Assert.IsFalse(PlayerPrefs.HasKey(SoundManager.GroupVolumeKey("Voices")), "no volume was read or stored");
            PlayerPrefs.DeleteKey(SoundManager.GroupMuteKey("Voices"));
        }

        [Test]
        public void TheSixthSoundMakesSourceFiveAndThePoolNeverShrinks()
        {
            Transform container = manager.transform.GetChild(0);
            Assert.AreEqual(5, container.childCount);
            Assert.AreEqual(5, manager.freeSources.Count);
            for (int i = 0; i < 5; ++i)
                Assert.IsFalse(container.GetChild(i).gameObject.activeSelf);
            AudioSource[] sources = new AudioSource[6];
            for (int i = 0; i < 6; ++i)
                sources[i] = PlayEffect(NewClip("Clip " + i));
            Assert.AreEqual(6, container.childCount);
            Assert.AreEqual("Source 5", sources[5].name);
            Assert.AreSame(container, sources[5].transform.parent);
            Assert.AreEqual(6, manager.sourcesCreated);
            manager.StopAll();
            Assert.AreEqual(6, container.childCount);
            Assert.AreEqual(6, manager.freeSources.Count);
            Assert.AreEqual(0, manager.activeSources.Count);
            Assert.AreSame(sources[0], PlayEffect(NewClip("Again")), "the last freed source is taken first");
        }

        [Test]
        public void AReleasedSourceIsSilentClearedAndPlacedBack()
        {
            AudioSource source = PlayEffect(beep);
            source.transform.position = new Vector3(4, 5, 6);
            source.rolloffMode = AudioRolloffMode.Linear;
            manager.StopSource(source);
            Assert.IsFalse(source.gameObject.activeSelf);
            Assert.IsNull(source.clip);
            Assert.AreEqual(Vector3.zero, source.transform.position);
            Assert.AreEqual(AudioRolloffMode.Logarithmic, source.rolloffMode);
            manager.ReleaseSource(source);
            manager.StopSource(source);
            Assert.AreEqual(5, manager.freeSources.Count, "a free source is never listed twice");
        }

        // Every stop silences the sound for good: taken again for the next sound, the source does not go
        // on with the old one, whether it was playing, paused or waiting for its delayed start.
        [TestCase("StopSource", "playing")]
        [TestCase("StopKeyed", "paused")]
        [TestCase("StopClip", "delayed")]
        [TestCase("StopAll", "paused")]
        [TestCase("StopAll", "playing")]
        public void EveryStopSilencesTheSoundForTheNextTake(string stop, string state)
        {
            AudioSource source = manager.PlayKeyedClip(music, "stopped", 1f, true, state == "delayed" ? 5f : 0f, 128, null);
            if (state == "paused")
                source.Pause();
            if (stop == "StopSource")
                manager.StopSource(source);
            else if (stop == "StopKeyed")
                manager.StopKeyed("stopped");
            else if (stop == "StopClip")
                manager.StopClip(music);
            else
                manager.StopAll();
            Assert.IsFalse(source.isPlaying);
            Assert.IsFalse(manager.HasKey("stopped"));
            source.gameObject.SetActive(true);
            Wait(0.1f);
            Assert.IsFalse(source.isPlaying, "switched on again, the source stays silent");
            Assert.IsNull(source.clip);
            source.gameObject.SetActive(false);
        }

        [Test]
        public void StopClipStopsEverySourceOfThatClipOnly()
        {
            AudioSource first = PlayEffect(beep);
            AudioSource second = PlayEffect(beep, 0.5f);
            AudioSource other = PlayEffect(music);
            manager.StopClip(beep);
            Assert.IsFalse(first.gameObject.activeSelf);
            Assert.IsFalse(second.gameObject.activeSelf);
            Assert.IsTrue(other.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] {other}, manager.activeSources);
        }

        [Test]
        public void ClipsAreFoundByNameAndTheTableRefusesDuplicates()
        {
            manager.AddClip(beep, "beep");
            LogCapture.Start();
            manager.AddClip(music, "beep");
            manager.AddClip(beep, "again");
            string log = LogCapture.Stop();
            StringAssert.Contains("a clip is already listed under the name beep", log);
            StringAssert.Contains("the clip is already listed", log);
            AudioSource source = manager.PlayClipByName("beep", 1f, false, 0f, 128, SoundManager.EffectsGroup);
            Assert.AreSame(beep, source.clip);
            Assert.IsNull(manager.PlayClipByName("again", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            // Removing a clip forgets its last start too.
            manager.RemoveClip("beep");
            manager.RemoveClip("beep");
            Assert.IsNull(manager.PlayClipByName("beep", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            Assert.IsNotNull(PlayEffect(beep));
        }

        // Enough clips that the last starts outgrow their first table several times, and removals from
        // the middle of its runs: each clip still finds its own start, and only the removed ones forget it.
        [Test]
        public void EveryOneOfManyClipsKeepsItsLastStartAcrossRemovals()
        {
            const int count = 70;
            var many = new AudioClip[count];
            for (int i = 0; i < count; ++i)
            {
                many[i] = NewClip("Many " + i);
                manager.AddClip(many[i], many[i].name);
                Assert.IsNotNull(PlayEffect(many[i]), "first start of clip " + i);
                manager.StopAll();
            }
            for (int i = 0; i < count; i += 3)
                manager.RemoveClip(many[i].name);
            for (int i = 0; i < count; ++i)
            {
                bool removed = i % 3 == 0;
                Assert.AreEqual(removed, PlayEffect(many[i]) != null, "clip " + i);
                manager.StopAll();
            }
        }

        [Test]
        public void AfterTheApplicationQuitsNothingRecreatesTheManager()
        {
            try
            {
                manager.SendMessage("OnApplicationQuit");
                Assert.AreSame(manager, SoundManager.GetInstance());
                Object.DestroyImmediate(manager.gameObject);
                Assert.IsFalse(SoundManager.GetInstance());
                Assert.IsNull(Object.FindObjectOfType<SoundManager>());
            }
            finally
            {
                SoundManager.ClearTornDownForTests();
            }
        }

        [Test]
        public void GetInstanceMakesAManagerOnceAndKeepsIt()
        {
            Object.DestroyImmediate(manager.gameObject);
            SoundManager made = SoundManager.GetInstance();
            try
            {
                Assert.IsNotNull(made);
                Assert.AreNotSame(manager, made);
                Assert.AreSame(made, SoundManager.GetInstance());
                Assert.AreEqual(5, made.freeSources.Count, "its wake-up ran at once");
            }
            finally
            {
                Object.DestroyImmediate(made.gameObject);
            }
        }
    }
}
