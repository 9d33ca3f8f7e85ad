using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // Pushes the order into the timeline animation of its object.
    public class SortableCharacterAnimation : Sortable
    {
        public CharacterAnimation target;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<CharacterAnimation>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (target)
                target.SetSortingOrder(sortingOrder);
        }
    }
}
