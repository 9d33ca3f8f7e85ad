using NorvoEngine;

namespace SpriteToolkit
{
    // The one audio source UI sounds play on; made on first use when no scene has one.
    public class sp2dUISoundPlayer : MonoBehaviour
    {
        static sp2dUISoundPlayer instance;
        public AudioSource audioSource;

        public static sp2dUISoundPlayer Instance
        {
            get
            {
                if (instance == null)
                {
                    instance = (sp2dUISoundPlayer)FindObjectOfType(typeof(sp2dUISoundPlayer));
                    if (instance == null)
                        new GameObject(sp2dUIConstants.kSoundPlayerObjectName).AddComponent<sp2dUISoundPlayer>();
                }
                return instance;
            }
        }

        void Awake()
        {
            if (instance == null)
            {
                instance = this;
                Setup();
            }
            else if (instance != this)
                Destroy(this);
            else
                Setup();
        }

        void Setup()
        {
            if (audioSource != null)
                return;
            audioSource = GetComponent<AudioSource>();
            if (audioSource == null)
            {
                audioSource = gameObject.AddComponent<AudioSource>();
                audioSource.playOnAwake = false;
            }
        }

        public void Play(AudioClip clip)
        {
            if (audioSource != null && clip != null)
                audioSource.PlayOneShot(clip, AudioListener.volume);
        }
    }
}
