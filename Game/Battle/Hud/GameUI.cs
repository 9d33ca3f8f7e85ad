using Flow;
using NorvoEngine;

namespace Battle
{
    // The scene's UI root: where the HUD, the pause screen and the popups are found.
    public class GameUI : MonoBehaviour
    {
        public static GameUI instance;

        public HudPanel hudPanel;
        public PauseScreen pauseScreen;
        // Popups are placed under it.
        public Transform popupParent;

        void Awake() { instance = this; }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }
    }
}
