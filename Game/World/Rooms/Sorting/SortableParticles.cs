using NorvoEngine;

namespace World
{
    // Pushes the order into the particle sorting of its object.
    public class SortableParticles : Sortable
    {
        public ParticleSorting target;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<ParticleSorting>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (target)
                target.SetSortingOrder(sortingOrder);
        }
    }
}
