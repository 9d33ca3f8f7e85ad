using NorvoEngine;

namespace Flow
{
    // Music with an intro: when the clip ends it starts again from the loop point (seconds), never
    // through the engine's own loop. A source stopped by game code restarts too; disable this to stop.
    public class AudioLoopFromPoint : MonoBehaviour
    {
        public AudioSource source;
        public float loopPoint;
        public bool wasPlaying;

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
        }

        void Update()
        {
            if (!source)
                return;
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
