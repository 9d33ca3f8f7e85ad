using NorvoEngine;

namespace SpriteToolkit
{
    // The base of the widgets driven by one sp2dUIItem, with the helpers they share.
    public class sp2dUIWidget : MonoBehaviour
    {
        public sp2dUIItem uiItem;

        public GameObject SendMessageTarget
        {
            get { return uiItem != null ? uiItem.sendMessageTarget : null; }
            set
            {
                if (uiItem != null)
                    uiItem.sendMessageTarget = value;
            }
        }

        public static void SetObjectActive(GameObject target, bool active) { target.SetActive(active); }

        public static void SetObjectActiveIfPresent(GameObject target, bool active)
        {
            if (target != null)
                target.SetActive(active);
        }

        public void SendWidgetMessage(string methodName, object argument)
        {
            GameObject target = SendMessageTarget;
            if (target != null && !string.IsNullOrEmpty(methodName))
                target.SendMessage(methodName, argument, SendMessageOptions.RequireReceiver);
        }
    }
}
