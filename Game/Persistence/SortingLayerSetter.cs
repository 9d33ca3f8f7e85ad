using NorvoEngine;

namespace Persistence
{
    // Gives the renderer on its game object a sorting layer and order, at start and on every change.
    public class SortingLayerSetter : MonoBehaviour
    {
        public Renderer targetRenderer;
        public string sortingLayerName;
        public int sortingOrder;

        public Renderer TargetRenderer
        {
            get
            {
                if (targetRenderer == null)
                    targetRenderer = GetComponent<Renderer>();
                return targetRenderer;
            }
        }

        public string SortingLayerName
        {
            get { return sortingLayerName; }
            set
            {
                if (value == sortingLayerName)
                    return;
                sortingLayerName = value;
                if (gameObject.activeInHierarchy)
                    Apply();
            }
        }

        public int SortingOrder
        {
            get { return sortingOrder; }
            set
            {
                if (value == sortingOrder)
                    return;
                sortingOrder = value;
                if (gameObject.activeInHierarchy)
                    Apply();
            }
        }

        void Awake() { targetRenderer = GetComponent<Renderer>(); }

        void Start() { Apply(); }

        public void Apply()
        {
            if (targetRenderer == null)
                return;
            targetRenderer.sortingLayerName = sortingLayerName;
            targetRenderer.sortingOrder = sortingOrder;
        }
    }
}
