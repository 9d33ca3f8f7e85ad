using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Interface clicks without code: each clip that is set plays through the audio manager when the UI
    // item on this object raises its event (press, press ended, click).
    public class UIItemSound : MonoBehaviour
    {
        public AudioClip pressClip;
        public AudioClip pressEndedClip;
        public AudioClip clickClip;
        sp2dUIItem item;

        void Awake() { item = GetComponent<sp2dUIItem>(); }

        void OnEnable()
        {
            if (!item)
                return;
            if (pressClip)
                item.OnDown += OnPressed;
            if (pressEndedClip)
                item.OnUp += OnPressEnded;
            if (clickClip)
                item.OnClick += OnClicked;
        }

        void OnDisable()
        {
            if (!item)
                return;
            item.OnDown -= OnPressed;
            item.OnUp -= OnPressEnded;
            item.OnClick -= OnClicked;
        }

        static void Play(AudioClip clip)
        {
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
                sound.PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        void OnPressed() { Play(pressClip); }
        void OnPressEnded() { Play(pressEndedClip); }
        void OnClicked() { Play(clickClip); }
    }
}
