using NorvoEngine;

namespace Flow
{
    // The HUD strip that slides out while a menu covers the screen and back in afterwards.
    public class HudPanel : MonoBehaviour
    {
        public Animator animator;
        public bool shown = true;
        // What the last Show was given.
        public float value;

        public void Show(float shownValue)
        {
            value = shownValue;
            if (shown)
                return;
            shown = true;
            PanelAnimation.Play(animator, PanelAnimation.ShowState);
        }

        public void Hide()
        {
            if (!shown)
                return;
            shown = false;
            PanelAnimation.Play(animator, PanelAnimation.HideState);
        }
    }
}
