using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The on-screen pause button: a tap pauses the game; while paused the button is hidden and takes
    // no taps.
    public class PauseButton : MonoBehaviour
    {
        public sp2dUIItem clickItem;
        // Its game object is hidden while the game is paused.
        public Component visual;

        void Awake()
        {
            if (!clickItem)
                clickItem = GetComponent<sp2dUIItem>();
        }

        void OnEnable()
        {
            if (clickItem)
                clickItem.OnClick += OnClicked;
            PauseState.GetInstance().PauseChanged += OnPauseChanged;
        }

        void OnDisable()
        {
            if (clickItem)
                clickItem.OnClick -= OnClicked;
            PauseState.GetInstance().PauseChanged -= OnPauseChanged;
        }

        void OnDestroy() { PauseState.GetInstance().PauseChanged -= OnPauseChanged; }

        void OnClicked() { PauseState.GetInstance().Pause(); }

        void OnPauseChanged(bool paused)
        {
            if (visual)
                visual.gameObject.SetActive(!paused);
            if (clickItem)
                clickItem.enabled = !paused;
        }
    }
}
