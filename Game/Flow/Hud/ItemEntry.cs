using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // One line of an item list: icon, name and, for more than one, the count. A single item's name
    // takes the count's place, 5 units higher.
    public class ItemEntry : MonoBehaviour
    {
        static readonly Vector3 kSingleNameOffset = new Vector3(0f, 5f, 0f);

        public sp2dTextMesh nameText;
        public sp2dTextMesh countText;
        public sp2dBaseSprite icon;
        Vector3 namePosition;

        void Awake()
        {
            if (nameText)
                namePosition = nameText.transform.localPosition;
        }

        public void Show(Item item, int count, bool showName)
        {
            if (!item)
                return;
            if (nameText)
            {
                nameText.SetText(ItemTexts.Title(item, true));
                nameText.gameObject.SetActive(showName);
            }
            if (icon)
                icon.SetSpriteByName(item.iconName);
            if (!countText)
                return;
            if (count > 1)
            {
                countText.SetText(GameTexts.MultiplierMark + count);
                countText.gameObject.SetActive(true);
                if (nameText)
                    nameText.transform.localPosition = namePosition;
            }
            else
            {
                countText.gameObject.SetActive(false);
                if (nameText)
                    nameText.transform.localPosition = countText.transform.localPosition + kSingleNameOffset;
            }
        }
    }
}
