using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class SoundManagerGroupTests : SoundManagerFixture
    {
        [Test]
        public void TheFirstWakeUpStartsBothGroupsFullAndUnmutedAndStoresTheMuteFlags()
        {
            foreach (string group in new[] {SoundManager.MusicGroup, SoundManager.EffectsGroup})
            {
                Assert.AreEqual(1f, manager.GetGroupVolume(group), group);
                Assert.IsFalse(manager.IsGroupMuted(group), group);
                Assert.IsTrue(PlayerPrefs.HasKey(SoundManager.GroupMuteKey(group)), group);
                Assert.AreEqual(0, PlayerPrefs.GetInt(SoundManager.GroupMuteKey(group), 7), group);
            }
            Assert.AreNotEqual(SoundManager.MusicGroup, SoundManager.EffectsGroup);
        }

        [Test]
        public void AWakeUpReadsTheStoredVolumeAndMuteFlag()
        {
            manager.SetGroupVolume(SoundManager.MusicGroup, 0.35f);
            manager.SetGroupMute(SoundManager.EffectsGroup, true);
            Assert.AreEqual(0.35f, PlayerPrefs.GetFloat(SoundManager.GroupVolumeKey(SoundManager.MusicGroup)));
            Assert.AreEqual(1, PlayerPrefs.GetInt(SoundManager.GroupMuteKey(SoundManager.EffectsGroup)));
            SoundManager next = Make("Next Manager").AddComponent<SoundManager>();
            Assert.AreEqual(0.35f, next.GetGroupVolume(SoundManager.MusicGroup));
            Assert.IsTrue(next.IsGroupMuted(SoundManager.EffectsGroup));
            Assert.AreEqual(0f, next.GetGroupVolume(SoundManager.EffectsGroup), "a muted group reads 0");
            Assert.AreSame(next, SoundManager.GetInstance(), "the later manager took the singleton over");
        }

        // The toolkit's item sounds are effects: the settings' effects switch silences them as well.
        [Test]
        public void TheUISoundPlayerFollowsTheEffectsGroupAndAWakeUpMutedStartsItMuted()
        {
            sp2dUISoundPlayer ui = sp2dUISoundPlayer.Instance;
            Assert.AreSame(manager.gameObject, ui.gameObject, "the manager's own, kept across scene loads");
            AudioSource source = ui.audioSource;
            manager.SetGroupVolume(SoundManager.EffectsGroup, 0.4f);
            manager.SetGroupVolume(SoundManager.MusicGroup, 0.9f);
            Assert.AreEqual(0.4f, source.volume, 1e-6f);
            manager.SetGroupMute(SoundManager.EffectsGroup, true);
            Assert.IsTrue(source.mute);
            manager.SetGroupMute(SoundManager.MusicGroup, false);
            Assert.IsTrue(source.mute, "the music switch leaves it alone");
            manager.SetGroupMute(SoundManager.EffectsGroup, false);
            Assert.IsFalse(source.mute);
            Assert.AreEqual(0.4f, source.volume, 1e-6f);

            manager.SetGroupMute(SoundManager.EffectsGroup, true);
            Object.DestroyImmediate(manager.gameObject);
            SoundManager next = Make("Next Manager").AddComponent<SoundManager>();
            Assert.AreSame(next.gameObject, sp2dUISoundPlayer.Instance.gameObject);
            Assert.IsTrue(sp2dUISoundPlayer.Instance.audioSource.mute, "the stored switch holds from the start");
        }

        // A mute choice is written out at once; a volume waits for the next save of the preferences.
        [Test]
        public void MutingAGroupSavesThePreferencesAndAVolumeDoesNot()
        {
            string file = System.IO.Path.Combine(System.IO.Path.GetTempPath(),
                                                 "sound-prefs-" + System.Guid.NewGuid().ToString("N"));
            Prefs.UseFile(file);
            try
            {
                manager.SetGroupVolume(SoundManager.MusicGroup, 0.35f);
                Assert.IsFalse(Prefs.FileHolds(SoundManager.GroupVolumeKey(SoundManager.MusicGroup)));
                manager.SetGroupMute(SoundManager.EffectsGroup, true);
                Assert.IsTrue(Prefs.FileHolds(SoundManager.GroupMuteKey(SoundManager.EffectsGroup)));
                Assert.IsTrue(Prefs.FileHolds(SoundManager.GroupVolumeKey(SoundManager.MusicGroup)),
                              "written out with the mute flag");
            }
            finally
            {
                Prefs.UseFile("");
                System.IO.File.Delete(file);
            }
        }

        [Test]
        public void AMissingGroupReadsFullVolumeAndUnmuted()
        {
            Assert.AreEqual(1f, manager.GetGroupVolume("Nowhere"));
            Assert.IsFalse(manager.IsGroupMuted("Nowhere"));
            LogCapture.Start();
            manager.SetGroupVolume("Nowhere", 0.5f);
            manager.CreateGroup(SoundManager.MusicGroup, 0.2f);
            manager.SetGroupMute("Nowhere", true);
            string log = LogCapture.Stop();
            StringAssert.Contains("there is no group 'Nowhere'", log);
            StringAssert.Contains("the group '" + SoundManager.MusicGroup + "' exists already", log);
            Assert.AreEqual(1f, manager.GetGroupVolume(SoundManager.MusicGroup));
            Assert.IsFalse(manager.IsGroupMuted("Nowhere"));
            Assert.IsFalse(PlayerPrefs.HasKey(SoundManager.GroupMuteKey("Nowhere")));
        }

        [Test]
        public void FadingAGroupOutLowersItToZeroWithoutStoringAndReleasesItsSounds()
        {
            manager.SetGroupVolume(SoundManager.MusicGroup, 0.8f);
            AudioSource theme = manager.PlayKeyedClip(music, "theme", 0.8f, true, 0f, 0, SoundManager.MusicGroup);
            AudioSource effect = PlayEffect(beep);
            manager.FadeOutGroup(SoundManager.MusicGroup, 0.5f);
            Wait(0.25f);
            Assert.AreEqual(0.4f, manager.GetGroupVolume(SoundManager.MusicGroup), 0.09f);
            Assert.AreEqual(manager.GetGroupVolume(SoundManager.MusicGroup), theme.volume);
            Assert.AreEqual(0.8f, PlayerPrefs.GetFloat(SoundManager.GroupVolumeKey(SoundManager.MusicGroup)),
                            "the steps leave the stored volume alone");
            Wait(0.3f);
            Assert.IsFalse(theme.gameObject.activeSelf);
            Assert.IsFalse(manager.HasKey("theme"));
            Assert.IsTrue(effect.gameObject.activeSelf, "other groups play on");
            Assert.Less(manager.GetGroupVolume(SoundManager.MusicGroup), 0.09f, "left where the last step put it");
            Assert.AreEqual(0.8f, PlayerPrefs.GetFloat(SoundManager.GroupVolumeKey(SoundManager.MusicGroup)));
        }

        [Test]
        public void ASoundStoppedOutOfOrderLeavesItsGroupAndTheOthersStayInIt()
        {
            const string group = "Chorus";
            try
            {
                AudioSource first = PlayEffect(NewClip("First"), 0f, group);
                AudioSource middle = PlayEffect(NewClip("Middle"), 0f, group);
                AudioSource last = PlayEffect(NewClip("Last"), 0f, group);
                manager.StopSource(middle);
                manager.SetGroupVolume(group, 0.3f);
                manager.SetGroupMute(group, true);
                foreach (AudioSource kept in new[] {first, last})
                {
                    Assert.AreEqual(0.3f, kept.volume);
                    Assert.IsTrue(kept.mute);
                }
                Assert.AreEqual(1f, middle.volume, "a released source no longer follows the group");
                Assert.IsFalse(middle.mute);
                // The one released next is the one the pool hands out next: it joins the group once only.
                manager.StopSource(first);
                AudioSource again = PlayEffect(NewClip("Again"), 0f, group);
                Assert.AreSame(first, again);
                manager.FadeOutGroup(group, 0.2f);
                Wait(0.3f);
                CollectionAssert.IsEmpty(manager.activeSources);
                Assert.AreEqual(5, manager.freeSources.Count, "every source back in the pool, none twice");
            }
            finally
            {
                PlayerPrefs.DeleteKey(SoundManager.GroupVolumeKey(group));
                PlayerPrefs.DeleteKey(SoundManager.GroupMuteKey(group));
            }
        }

        [Test]
        public void FadingAMutedGroupStaysAtZero()
        {
            manager.SetGroupMute(SoundManager.MusicGroup, true);
            AudioSource theme = manager.PlayKeyedClip(music, "theme", 0.7f, true, 0f, 0, SoundManager.MusicGroup);
            manager.FadeOutGroup(SoundManager.MusicGroup, 0.3f);
            Wait(0.1f);
            Assert.AreEqual(0f, theme.volume);
            Assert.AreEqual(0f, manager.GetGroupVolume(SoundManager.MusicGroup));
            Wait(0.3f);
            Assert.IsFalse(theme.gameObject.activeSelf);
            manager.SetGroupMute(SoundManager.MusicGroup, false);
            Assert.AreEqual(0f, manager.GetGroupVolume(SoundManager.MusicGroup));
        }

        [Test]
        public void FadingAMissingGroupDoesNothing()
        {
            LogCapture.Start();
            manager.FadeOutGroup("Nowhere", 0.2f);
            Wait(0.3f);
            Assert.AreEqual("", LogCapture.Stop());
        }

        [Test]
        public void AGroupReadsZeroWhileMutedAndKeepsItsVolume()
        {
            var group = new SoundGroup(0.6f);
            group.SetMute(true);
            Assert.AreEqual(0f, group.GetVolume());
            Assert.IsTrue(group.IsMuted());
            group.SetMute(false);
            Assert.AreEqual(0.6f, group.GetVolume());
            Assert.AreEqual(1f, new SoundGroup().GetVolume());
        }
    }
}
