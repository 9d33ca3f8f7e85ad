using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The panel that offers to retry the level or leave it. Both silence every sound, lift the pause and
    // load a scene: retry the level loaded now, leave for the title, where the player chooses a level (the
    // pause screen's home goes there too). Shown, it plays one of its clips at random. Its handlers are
    // attached only while it is enabled, so a click comes from a visible panel.
    public class RetryPanel : MonoBehaviour
    {
        public const string kLeaveScene = PauseScreen.kHomeLevelName;

        public sp2dUIItem leaveButton;
        public sp2dUIItem retryButton;
        public List<AudioClip> showClips = new List<AudioClip>();

        // An empty clip list plays nothing.
        public void Show()
        {
            gameObject.SetActive(true);
            if (showClips.Count == 0)
                return;
            AudioClip clip = showClips[Random.Range(0, showClips.Count)];
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
                sound.PlayClip(clip, 1.0f, false, 0.0f, 128, SoundManager.EffectsGroup);
        }

        void OnEnable()
        {
            if (leaveButton)
                leaveButton.OnClick += OnLeaveClicked;
            if (retryButton)
                retryButton.OnClick += OnRetryClicked;
        }

        void OnDisable()
        {
            if (leaveButton)
                leaveButton.OnClick -= OnLeaveClicked;
            if (retryButton)
                retryButton.OnClick -= OnRetryClicked;
        }

        public void OnLeaveClicked()
        {
            StopAndResume();
            Application.LoadLevelAsync(kLeaveScene);
        }

        public void OnRetryClicked()
        {
            StopAndResume();
            Application.LoadLevel(Application.loadedLevel);
        }

        static void StopAndResume()
        {
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
                sound.StopAll();
            PauseState.GetInstance().Resume();
        }
    }
}
