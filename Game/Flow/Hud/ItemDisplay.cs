using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The pooled display of an item held up above a character: its inner sprite object (with its own
    // behaviour) shows the item; callers set the sprite's colour and scale.
    public class ItemDisplay : MonoBehaviour
    {
        public const string kPrefab = "ItemDisplay";

        public Behaviour behaviour;
        public sp2dBaseSprite sprite;
        public Item item;
        public int count;
        public bool showCount;

        public void Show(Item shown, int shownCount, bool withCount)
        {
            item = shown;
            count = shownCount;
            showCount = withCount;
            if (sprite && shown && !string.IsNullOrEmpty(shown.iconName))
                sprite.SetSpriteByName(shown.iconName);
        }
    }
}
