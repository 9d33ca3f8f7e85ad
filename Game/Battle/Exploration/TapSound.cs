using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Plays the next clip of its list on every tap, never two at once.
    public class TapSound : MonoBehaviour
    {
        public sp2dUIItem tapItem;
        public List<AudioClip> clips = new List<AudioClip>();
        public AudioSource playing;
        public bool useClick;
        public int nextIndex;

        void Start()
        {
            if (!tapItem)
            {
                tapItem = GetComponent<sp2dUIItem>();
                Subscribe();
            }
        }

        void OnEnable() { Subscribe(); }

        void OnDisable()
        {
            if (!tapItem)
                return;
            tapItem.OnClick -= OnTapped;
            tapItem.OnDown -= OnTapped;
        }

        void Subscribe()
        {
            if (!tapItem)
                return;
            OnDisable();
            if (useClick)
                tapItem.OnClick += OnTapped;
            else
                tapItem.OnDown += OnTapped;
        }

        void Reset() { nextIndex = 0; }

        void Update()
        {
            if (playing && !playing.isPlaying)
                playing = null;
        }

        public void OnTapped()
        {
            if (playing || clips.Count == 0)
                return;
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
            {
                AudioClip clip = clips[nextIndex % clips.Count];
                playing = sounds.PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            }
            nextIndex = (nextIndex + 1) % clips.Count;
        }
    }
}
