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

        // Made once: a handler made at each enable would be a new delegate every time the item shows.
        System.Action playDown, playUp, playClick, playRelease;

        void OnEnable()
        {
            if (uiItem == null)
                return;
            if (playDown == null)
            {
                playDown = PlayDown;
                playUp = PlayUp;
                playClick = PlayClick;
                playRelease = PlayRelease;
            }
            if (downSound != null)
                uiItem.OnDown += playDown;
            if (upSound != null)
                uiItem.OnUp += playUp;
            if (clickSound != null)
                uiItem.OnClick += playClick;
            if (releaseSound != null)
                uiItem.OnRelease += playRelease;
        }

        void OnDisable()
        {
            if (uiItem == null)
                return;
            if (downSound != null)
                uiItem.OnDown -= playDown;
            if (upSound != null)
                uiItem.OnUp -= playUp;
            if (clickSound != null)
                uiItem.OnClick -= playClick;
            if (releaseSound != null)
                uiItem.OnRelease -= playRelease;
        }

        static void Play(AudioClip clip) { sp2dUISoundPlayer.Instance.Play(clip); }

        void PlayDown() { Play(downSound); }
        void PlayUp() { Play(upSound); }
        void PlayClick() { Play(clickSound); }
        void PlayRelease() { Play(releaseSound); }
    }
}
