using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // Pushes the order into the character's animation controller.
    public class SortableCharacterController : Sortable
    {
        public CharacterAnimationController target;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<CharacterAnimationController>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (target)
                target.SetSortingOrder(sortingOrder);
        }
    }
}
