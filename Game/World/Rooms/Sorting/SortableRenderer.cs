using NorvoEngine;

namespace World
{
    // Pushes the order into the engine renderer of its object.
    public class SortableRenderer : Sortable
    {
        public Component target;
        Renderer cachedRenderer;

        protected override void FindTarget()
        {
            if (!target)
                target = GetComponent<Renderer>();
            if (target && !cachedRenderer)
                cachedRenderer = target.GetComponent<Renderer>();
        }

        protected override void ApplySortingOrder()
        {
            FindTarget();
            if (cachedRenderer)
                cachedRenderer.sortingOrder = sortingOrder;
        }
    }
}
