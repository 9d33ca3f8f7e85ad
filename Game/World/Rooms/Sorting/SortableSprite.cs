using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Pushes the order into the sprite of its object.
    public class SortableSprite : Sortable
    {
        public sp2dBaseSprite target;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<sp2dBaseSprite>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (target)
                target.SetSortingOrder(sortingOrder);
        }
    }
}
