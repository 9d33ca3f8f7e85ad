using NorvoEngine;

namespace Flow
{
    // Fades this object's audio source out once over the duration (game time), then removes itself;
    // the source keeps playing, silent.
    public class AudioFadeOutAndRemove : MonoBehaviour
    {
        // Seconds of game time; must be above 0.
        public float duration = 2f;
        public float startTime;
        AudioSource source;

        void Start()
        {
            startTime = Time.time;
            source = GetComponent<AudioSource>();
            if (!source)
                Debug.LogError("AudioFadeOutAndRemove: " + name + " has no audio source to fade");
            if (duration <= 0f)
            {
                Debug.LogError("AudioFadeOutAndRemove: " + name + " has a fade of " + duration + " s; it goes silent at once");
                duration = 0f;
            }
        }

        void Update()
        {
            if (!source)
            {
                Destroy(this);
                return;
            }
            source.volume = duration > 0f ? 1f - (Time.time - startTime) / duration : 0f;
            if (source.volume <= 0f)
                Destroy(this);
        }
    }
}
