using NorvoEngine;

namespace Flow
{
    // Music with an intro: when the clip ends it starts again from the loop point (seconds), never
    // through the engine's own loop. A source stopped by game code restarts too; disable this to stop.
    // The source is muted whenever the player has its sound group switched off.
    public class AudioLoopFromPoint : MonoBehaviour
    {
        public AudioSource source;
        public float loopPoint;
        public bool wasPlaying;
        public string group = SoundManager.EffectsGroup;

        void Start()
        {
            if (!source)
                source = GetComponent<AudioSource>();
            if (!source)
            {
                Debug.LogError("AudioLoopFromPoint: " + name + " has no audio source");
                enabled = false;
                return;
            }
            source.loop = false;
            wasPlaying = source.isPlaying;
            SoundManager.FollowGroupSwitch(source, group);
        }

        void Update()
        {
            if (!source)
                return;
            SoundManager.FollowGroupSwitch(source, group);
            bool playing = source.isPlaying;
            if (!playing && wasPlaying)
            {
                source.Play();
                source.time = loopPoint;
            }
            else if (playing && !wasPlaying)
            {
                wasPlaying = true;
            }
        }
    }
}
