using NorvoEngine;

namespace SpriteToolkit
{
    // Plays a clip on each of its item's down, up, click and release events, through the UI sound player.
    // A clip set after enabling takes effect at the next enable.
    public class sp2dUIItemSounds : sp2dUIWidget
    {
        public AudioClip downSound;
        public AudioClip upSound;
        public AudioClip clickSound;
        public AudioClip releaseSound;

        void OnEnable()
        {
            if (uiItem == null)
                return;
            if (downSound != null)
                uiItem.OnDown += PlayDown;
            if (upSound != null)
                uiItem.OnUp += PlayUp;
            if (clickSound != null)
                uiItem.OnClick += PlayClick;
            if (releaseSound != null)
                uiItem.OnRelease += PlayRelease;
        }

        void OnDisable()
        {
            if (uiItem == null)
                return;
            if (downSound != null)
                uiItem.OnDown -= PlayDown;
            if (upSound != null)
                uiItem.OnUp -= PlayUp;
            if (clickSound != null)
                uiItem.OnClick -= PlayClick;
            if (releaseSound != null)
                uiItem.OnRelease -= PlayRelease;
        }

        static void Play(AudioClip clip) { sp2dUISoundPlayer.Instance.Play(clip); }

        void PlayDown() { Play(downSound); }
        void PlayUp() { Play(upSound); }
        void PlayClick() { Play(clickSound); }
        void PlayRelease() { Play(releaseSound); }
    }
}
