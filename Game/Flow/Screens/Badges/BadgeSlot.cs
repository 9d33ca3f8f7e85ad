using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // One equip slot of a character's badge panel: a frame, highlighted while a wearable badge is
    // selected, and the worn badge's icon.
    public class BadgeSlot : MonoBehaviour
    {
        public const string kHighlightSuffix = "_lit";

        public sp2dBaseSprite frame;
        public sp2dBaseSprite icon;
        public sp2dUIItem item;
        public GameObject iconObject;
        public string frameBaseName = "badge_slot";
        public Badge badge;
        public bool highlight;

        void Start() { Refresh(); }

        public Badge GetBadge() { return badge; }
        public bool GetHighlight() { return highlight; }

        public void SetBadge(Badge value)
        {
            if (value == badge)
                return;
            badge = value;
            Refresh();
        }

        public void SetHighlight(bool value)
        {
            if (value == highlight)
                return;
            highlight = value;
            Refresh();
        }

        public void Refresh()
        {
            if (iconObject)
                iconObject.SetActive(badge);
            if (badge && icon)
                icon.SetSpriteByName(badge.iconName);
            if (frame)
                frame.SetSpriteByName(highlight ? frameBaseName + kHighlightSuffix : frameBaseName);
        }
    }
}
