using NorvoEngine;
using World;

namespace Flow
{
    // Hosts the title screen's level chooser: it opens the popup and is told when it closed.
    public class TitlePopupHost : MonoBehaviour
    {
        PopupPanel openPopup;

        public bool IsOpen() { return openPopup; }

        public void Open(PopupPanel popup)
        {
            if (!popup)
            {
                Debug.LogError("TitlePopupHost: no popup to open");
                return;
            }
            openPopup = popup;
            popup.Open(false, 0);
        }

        public void Closed() { openPopup = null; }
    }
}
