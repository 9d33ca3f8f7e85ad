using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace World
{
    // Registers its clips with the sound manager under their own names from its start until it is
    // destroyed; quitting the application leaves them registered.
    public class SoundClipSet : MonoBehaviour
    {
        public List<AudioClip> clips = new List<AudioClip>();
        public bool unregisterOnDestroy = true;
        public bool quitting;

        void Start() { RegisterAll(); }

        void OnApplicationQuit() { quitting = true; }

        void OnDestroy() { UnregisterAll(); }

        public void RegisterAll()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (!sounds)
                return;
            foreach (AudioClip clip in clips)
                if (clip)
                    sounds.AddClip(clip, clip.name);
        }

        public void UnregisterAll()
        {
            if (quitting || !unregisterOnDestroy)
                return;
            SoundManager sounds = SoundManager.GetInstance();
            if (!sounds)
                return;
            int count = clips.Count;
            for (int i = 0; i < count; i++)
                if (clips[i])
                    sounds.RemoveClip(clips[i].name);
        }
    }
}
