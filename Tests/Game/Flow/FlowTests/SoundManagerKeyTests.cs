using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SoundManagerKeyTests : SoundManagerFixture
    {
        AudioSource PlayKeyed(AudioClip clip, string key)
        {
            return manager.PlayKeyedClip(clip, key, 1f, true, 0f, 0, SoundManager.MusicGroup);
        }

        [Test]
        public void AKeyInUseRefusesASecondSoundUntilTheWatcherReleasesTheFirst()
        {
            AudioSource first = PlayKeyed(music, "theme");
            LogCapture.Start();
            Assert.IsNull(PlayKeyed(NewClip("Second"), "theme"));
            StringAssert.Contains("the key 'theme' is already playing", LogCapture.Stop());
            Assert.AreSame(first, manager.GetKeyedSource("theme"), "the first sound is left alone");
            Assert.IsTrue(first.gameObject.activeSelf);

            first.Stop();
            Assert.IsTrue(manager.HasKey("theme"), "until the watcher's next pass");
            Wait(manager.releaseInterval);
            Assert.IsFalse(manager.HasKey("theme"));
            Assert.IsFalse(first.gameObject.activeSelf);
            Assert.IsNotNull(PlayKeyed(NewClip("Third"), "theme"));
        }

        [Test]
        public void KeyedPlaysByNameRefuseSilentlyAndKeepTheEmptyKey()
        {
            manager.AddClip(beep, "beep");
            manager.AddClip(music, "music");
            AudioSource keyed =
                manager.PlayKeyedClipByName("beep", "", 1f, false, 0f, 128, SoundManager.EffectsGroup);
            Assert.IsTrue(manager.HasKey(""), "by name, the empty key is a key");
            LogCapture.Start();
            Assert.IsNull(manager.PlayKeyedClipByName("music", "", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            Assert.IsNull(manager.PlayKeyedClipByName("", "k", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            Assert.IsNull(manager.PlayKeyedClipByName("none", "k", 1f, false, 0f, 128, SoundManager.EffectsGroup));
            Assert.AreEqual("", LogCapture.Stop());
            Assert.IsFalse(manager.HasKey("k"));
            manager.StopKeyed("");
            Assert.IsFalse(keyed.gameObject.activeSelf);
        }

        [Test]
        public void ANullOrEmptyKeyPlaysUnkeyedThroughTheClip()
        {
            AudioSource unkeyed = PlayKeyed(beep, "");
            AudioSource alsoUnkeyed = PlayKeyed(music, null);
            Assert.IsNotNull(unkeyed);
            Assert.IsNotNull(alsoUnkeyed);
            Assert.IsFalse(manager.HasKey(""));
            Assert.IsFalse(manager.HasKey(null));
            LogCapture.Start();
            Assert.IsNull(PlayKeyed(null, "nothing"));
            StringAssert.Contains("cannot play a null clip", LogCapture.Stop());
        }

        [Test]
        public void LoadAndPlayKeyedTakesTheTableFirstThenTheResourcesAndKeepsWhatItLoaded()
        {
            // Resource entries stay for the run: a path of this test's own.
            AudioClip stored = NewClip("Stored Zap");
            Assert.IsTrue(ResourceEntries.Add("sounds/manager zap", stored));
            manager.AddClip(beep, "known beep");
            LogCapture.Start();
            AudioSource known = manager.LoadAndPlayKeyed("known beep", SoundManager.EffectsGroup, "first");
            AudioSource loaded = manager.LoadAndPlayKeyed("sounds/manager zap", SoundManager.EffectsGroup, "second");
            Assert.IsNull(manager.LoadAndPlayKeyed("sounds/nowhere", SoundManager.EffectsGroup, "third"));
            Assert.IsNull(manager.LoadAndPlayKeyed("", SoundManager.EffectsGroup, "fourth"));
            string log = LogCapture.Stop();
            StringAssert.Contains("playing the known clip known beep", log);
            StringAssert.Contains("no audio clip in the resources named sounds/nowhere", log);
            Assert.AreSame(beep, known.clip);
            Assert.AreSame(stored, loaded.clip);
            Assert.AreEqual(128, loaded.priority);
            Assert.IsFalse(loaded.loop);
            Assert.AreSame(loaded, manager.GetKeyedSource("second"));
            Assert.IsFalse(manager.HasKey("third"));
            manager.StopAll();
            Assert.AreSame(stored, manager.PlayClipByName("sounds/manager zap", 1f, false, 0.5f, 128, "").clip,
                           "the loaded clip stays in the table");
        }

        [Test]
        public void UnknownKeysAreReportedAndChangeNothing()
        {
            AudioSource playing = PlayKeyed(music, "theme");
            LogCapture.Start();
            manager.StopKeyed("missing");
            Assert.IsNull(manager.GetKeyedSource("missing"));
            manager.FadeOutKeyed("missing", 0.5f);
            manager.FadeKeyedVolume("missing", 0.2f, 0.5f);
            string log = LogCapture.Stop();
            StringAssert.Contains("no sound is playing under the key missing", log);
            Wait(0.6f);
            Assert.AreSame(playing, manager.GetKeyedSource("theme"));
            Assert.AreEqual(1f, playing.volume);
            CollectionAssert.AreEqual(new[] {playing}, manager.activeSources);
        }

        [Test]
        public void ASourceDestroyedWhileKeyedLeavesItsKeyItsGroupAndThePool()
        {
            AudioSource doomed = PlayKeyed(music, "theme");
            AudioSource kept = PlayKeyed(NewClip("Kept"), "other");
            Object.DestroyImmediate(doomed);
            manager.ReleaseSource(doomed);
            Assert.IsFalse(manager.HasKey("theme"));
            Assert.IsTrue(manager.HasKey("other"));
            CollectionAssert.AreEqual(new[] {kept}, manager.activeSources);
            Assert.IsFalse(manager.freeSources.Contains(doomed), "a destroyed source is not handed out again");
            manager.SetGroupVolume(SoundManager.MusicGroup, 0.5f);
            Assert.AreEqual(0.5f, kept.volume, "the group lost only the destroyed source");
            Assert.IsNotNull(PlayKeyed(NewClip("Again"), "theme"));
        }

        [Test]
        public void FadeOutKeyedReleasesTheSourceAtTheEndAndFreesTheKey()
        {
            AudioSource source = PlayKeyed(music, "theme");
            manager.FadeOutKeyed("theme", 0.5f);
            Wait(0.25f);
            Assert.AreEqual(0.5f, source.volume, 0.11f, "half way down");
            Assert.IsTrue(manager.HasKey("theme"), "the key stays until the release");
            Wait(0.3f);
            Assert.IsFalse(manager.HasKey("theme"));
            Assert.IsFalse(source.gameObject.activeSelf);
            Assert.Contains(source, manager.freeSources);
        }

        [Test]
        public void FadeKeyedVolumeMovesTheVolumeAndKeepsTheSound()
        {
            AudioSource source = PlayKeyed(music, "theme");
            manager.FadeKeyedVolume("theme", 0.25f, 0.2f);
            Wait(0.3f);
            Assert.AreEqual(0.25f, source.volume, 1e-5f);
            Assert.AreSame(source, manager.GetKeyedSource("theme"));
        }

        [Test]
        public void AFadeOfAReleasedSourceLeavesTheSoundThatTookItOver()
        {
            AudioSource source = PlayKeyed(music, "theme");
            manager.FadeOutKeyed("theme", 0.5f);
            manager.StopKeyed("theme");
            AudioSource next = PlayKeyed(NewClip("Next"), "next");
            Assert.AreSame(source, next, "the pool hands the same source on");
            Wait(0.6f);
            Assert.AreSame(next, manager.GetKeyedSource("next"));
            Assert.IsTrue(next.gameObject.activeSelf);
            Assert.AreEqual(1f, next.volume, "the old fade no longer drives it");
        }

        [Test]
        public void TheWatcherKeepsLoopsReleasesEndedSoundsAndRunsOnce()
        {
            AudioSource loop = PlayKeyed(music, "loop");
            AudioSource effect = manager.PlayClip(beep, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            Coroutine routine = manager.releaseRoutine;
            Assert.IsNotNull(routine);
            manager.PlayClip(NewClip("Third"), 1f, false, 0f, 128, SoundManager.EffectsGroup);
            Assert.AreSame(routine, manager.releaseRoutine, "no second routine");
            effect.Stop();
            Wait(manager.releaseInterval);
            Assert.IsFalse(effect.gameObject.activeSelf);
            Assert.IsTrue(loop.gameObject.activeSelf);
            Assert.IsNotNull(manager.releaseRoutine);

            manager.StopAll();
            Wait(manager.releaseInterval);
            Assert.IsNull(manager.releaseRoutine, "it ends after a pass that finds nothing in use");
            PlayEffect(NewClip("Again"));
            Assert.IsNotNull(manager.releaseRoutine, "the next play starts a new one");
            Assert.AreNotSame(routine, manager.releaseRoutine);
        }

        [Test]
        public void TheReleasePassesWaitWhileTimeStands()
        {
            AudioSource effect = PlayEffect(beep);
            Frames.Run(1);
            effect.Stop();
            Time.timeScale = 0f;
            try
            {
                Wait(1f);
                Assert.IsTrue(effect.gameObject.activeSelf);
            }
            finally
            {
                Time.timeScale = 1f;
            }
            Wait(manager.releaseInterval);
            Assert.IsFalse(effect.gameObject.activeSelf);
        }

        [Test]
        public void TheReleaseRoutineCannotBeReset()
        {
            Assert.Throws<System.NotSupportedException>(() => manager.CreateReleaseRoutine().Reset());
        }
    }
}
