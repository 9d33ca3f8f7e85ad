using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // Pushes the order into every character animation among the clips of its object's animation
    // controller.
    public class SortableAnimationSet : Sortable
    {
        public CompAnimationController target;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<CompAnimationController>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (!target)
                return;
            foreach (CompClipEntry entry in target.clips)
            {
                CharacterAnimation animation = entry != null ? entry.animation as CharacterAnimation : null;
                if (animation)
                    animation.SetSortingOrder(sortingOrder);
            }
        }
    }
}
