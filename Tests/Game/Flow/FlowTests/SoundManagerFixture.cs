using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A fresh audio manager on a scene object, the groups' preferences cleared before and after, and
    // clips that play longer than any test runs.
    public class SoundManagerFixture : SceneFixture
    {
        protected SoundManager manager;
        protected AudioClip beep, music;
        readonly List<AudioClip> clips = new List<AudioClip>();

        protected static void ClearGroupPreferences()
        {
            foreach (string group in new[] {SoundManager.MusicGroup, SoundManager.EffectsGroup})
            {
                PlayerPrefs.DeleteKey(SoundManager.GroupVolumeKey(group));
                PlayerPrefs.DeleteKey(SoundManager.GroupMuteKey(group));
            }
        }

        [SetUp]
        public void MakeManager()
        {
            ClearGroupPreferences();
            beep = NewClip("Beep");
            music = NewClip("Music");
            manager = Make("Sound Manager").AddComponent<SoundManager>();
        }

        [TearDown]
        public void DropClipsAndTweens()
        {
            Lerpwork.Kill();
            foreach (AudioClip clip in clips)
                if (clip)
                    Object.DestroyImmediate(clip);
            clips.Clear();
            ClearGroupPreferences();
        }

        // Ten seconds of silence: a clip of its own keeps the repeat guard out of the way.
        protected AudioClip NewClip(string name)
        {
            AudioClip clip = AudioClip.Create(name, 441000, 1, 44100, false, false);
            clips.Add(clip);
            return clip;
        }

        protected AudioSource PlayEffect(AudioClip clip, float delay = 0f, string group = null)
        {
            return manager.PlayClip(clip, 1f, false, delay, 128, group ?? SoundManager.EffectsGroup);
        }

        // Frames of 0.05 s until at least the seconds of scaled time have passed.
        protected static void Wait(float seconds) { Frames.Run(Mathf.CeilToInt(seconds / 0.05f), 0.05f); }
    }
}
