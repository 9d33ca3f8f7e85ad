using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Gives its object one drawing order and hands it, plus a fixed offset each, to its child sortables.
    // Subclasses push the order into what draws the object; an order equal to the current one is not
    // pushed again, so a depth sorter pass over an unchanged scene writes nothing to the renderers.
    public class Sortable : MonoBehaviour
    {
        Transform cachedTransform;
        public List<SortableLink> children = new List<SortableLink>();
        public bool sortingEnabled = true;
        public int sortingOrder = -1; // so that the first order always applies

        protected virtual void ApplySortingOrder() {}
        protected virtual void FindTarget() {}

        public void SetSortingOrder(int order)
        {
            if (order == sortingOrder)
                return;
            sortingOrder = order;
            ApplySortingOrder();
            foreach (SortableLink link in children)
                if (link.child)
                    link.child.SetSortingOrder(order + link.offset);
        }

        public void AddChild(Sortable child, int offset)
        {
            children.Add(new SortableLink {child = child, offset = offset});
            if (child)
                child.SetSortingOrder(sortingOrder + offset);
        }

        public void RemoveChild(Sortable child)
        {
            int index = children.FindIndex(link => link.child == child);
            if (index >= 0)
                children.RemoveAt(index);
        }

        public int GetSortingOrder() { return sortingOrder; }

        // The object's transform, fetched once; the depth sorter reads its height every pass.
        public Transform GetCachedTransform()
        {
            if (!cachedTransform)
                cachedTransform = transform;
            return cachedTransform;
        }
    }
}
