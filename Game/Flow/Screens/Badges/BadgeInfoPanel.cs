using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The badge screen's description of one badge: its name, picture and text; none shows nothing.
    public class BadgeInfoPanel : MonoBehaviour
    {
        public const string kTextTable = "Items";

        public sp2dTextMesh nameText;
        public sp2dBaseSprite picture;
        public sp2dTextMesh descriptionText;
        Badge shown;

        public Badge GetBadge() { return shown; }

        public void ShowBadge(Badge badge)
        {
            shown = badge;
            bool any = badge;
            if (nameText)
                nameText.SetText(any ? Language.GetText(badge.title, kTextTable) : "");
            if (descriptionText)
                descriptionText.SetText(any ? Language.GetText(badge.descriptionKey, kTextTable) : "");
            if (picture)
            {
                if (any)
                    picture.SetSpriteByName(badge.iconName);
                picture.gameObject.SetActive(any);
            }
        }
    }
}
