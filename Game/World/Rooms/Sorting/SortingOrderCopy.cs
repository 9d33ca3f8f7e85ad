using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Draws its sprite at the stored sorting order of a reference sprite, from the start.
    public class SortingOrderCopy : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public sp2dBaseSprite reference;

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
        }

        void Start()
        {
            if (reference && sprite)
                sprite.SetSortingOrder(reference.sortingOrder);
        }
    }
}
