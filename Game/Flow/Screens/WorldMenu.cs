using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The world menu panel: its row of five buttons, the badge screen's character panels and badge grid,
    // and the close button, which closes the panel. Tutorials lock and unlock its parts.
    public class WorldMenu : MonoBehaviour
    {
        public List<Behaviour> buttons = new List<Behaviour>();
        public PartyBadgePanels partyList;
        public BadgeMenu badgePanel;
        public sp2dUIItem closeButton;

        void OnEnable()
        {
            if (closeButton)
                closeButton.OnClick += Close;
        }

        void OnDisable()
        {
            if (closeButton)
                closeButton.OnClick -= Close;
        }

        public void Close() { gameObject.SetActive(false); }

        public void SetButtonsEnabled(bool enabledNow)
        {
            foreach (Behaviour button in buttons)
                if (button)
                    button.enabled = enabledNow;
        }
    }
}
