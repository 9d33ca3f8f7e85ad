using NorvoEngine;

namespace Flow
{
    // Fades this object's audio source out once over the duration (game time), then removes itself;
    // the source keeps playing, silent. While it fades, the source is muted whenever the player has its
    // sound group switched off.
    public class AudioFadeOutAndRemove : MonoBehaviour
    {
        // Seconds of game time; must be above 0.
        public float duration = 2f;
        public float startTime;
        public string group = SoundManager.EffectsGroup;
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
            if (source)
                SoundManager.FollowGroupSwitch(source, group);
        }

        void Update()
        {
            if (!source)
            {
                Destroy(this);
                return;
            }
            SoundManager.FollowGroupSwitch(source, group);
            source.volume = duration > 0f ? 1f - (Time.time - startTime) / duration : 0f;
            if (source.volume <= 0f)
                Destroy(this);
        }
    }
}
