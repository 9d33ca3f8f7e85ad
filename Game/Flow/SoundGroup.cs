using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // A named set of the audio manager's sources that share a volume and a mute switch. The manager
    // keeps the source list; a muted group reads volume 0 whatever its volume is.
    public class SoundGroup
    {
        public readonly List<AudioSource> sources = new List<AudioSource>();
        float volume;
        bool muted;

        public SoundGroup() : this(1f) { }

        public SoundGroup(float volume) { this.volume = volume; }

        public float GetVolume() { return muted ? 0f : volume; }

        public void SetVolume(float value)
        {
            if (value != volume)
                volume = value;
        }

        public bool IsMuted() { return muted; }

        public void SetMute(bool value)
        {
            if (value != muted)
                muted = value;
        }
    }
}
