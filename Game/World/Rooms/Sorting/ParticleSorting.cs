using NorvoEngine;

namespace World
{
    // Puts a particle effect's renderer on a sorting layer and order, touching the renderer only on a change.
    public class ParticleSorting : MonoBehaviour
    {
        public string sortingLayerName = "";
        public int sortingOrder;

        public void SetSortingOrder(int order)
        {
            if (order == sortingOrder)
                return;
            sortingOrder = order;
            Renderer drawn = GetComponent<Renderer>();
            if (drawn)
                drawn.sortingOrder = order;
        }

        public void SetSortingLayerName(string layerName)
        {
            if (layerName == sortingLayerName)
                return;
            sortingLayerName = layerName ?? "";
            Renderer drawn = GetComponent<Renderer>();
            if (drawn)
                drawn.sortingLayerName = sortingLayerName;
        }

        public void SetSorting(string layerName, int order)
        {
            SetSortingLayerName(layerName);
            SetSortingOrder(order);
        }
    }
}
