using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Pushes the order into the text mesh of its object.
    public class SortableTextMesh : Sortable
    {
        public sp2dTextMesh target;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<sp2dTextMesh>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (target)
                target.SetSortingOrder(sortingOrder);
        }
    }
}
