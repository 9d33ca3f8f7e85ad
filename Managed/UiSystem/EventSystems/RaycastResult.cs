// One hit that a raycaster reports. Copied whole; an empty result has every field zero or null.
namespace NorvoEngine.EventSystems
{
    public struct RaycastResult
    {
        GameObject m_HitObject;
        public RaycasterBase raycaster;
        public float distance;
        // The result list's count when this hit was appended, so one raycaster's hits keep their order.
        public float order;
        public int depth;
        public int sortingLayer;
        public int sortingOrder;

        public GameObject hitObject
        {
            get { return m_HitObject; }
            set { m_HitObject = value; }
        }

        public bool IsValid() { return raycaster != null && hitObject != null; }

        // The sorting keys stay: they describe the canvas or renderer, not the hit.
        public void Clear()
        {
            m_HitObject = null;
            raycaster = null;
            distance = 0f;
            order = 0f;
            depth = 0;
        }

        public override string ToString()
        {
            if (!IsValid())
                return "";
            return "hitObject: " + m_HitObject.name + "\n" + "camera: " + raycaster.GetComponent<Camera>() + "\n" +
                   "distance: " + distance + "\n" + "order: " + order + "\n" + "depth: " + depth + "\n" +
                   "sortPriority: " + raycaster.sortPriority + "\n" + "renderPriority: " + raycaster.renderPriority +
                   "\n" + "sortingLayer: " + sortingLayer + "\n" + "sortingOrder: " + sortingOrder;
        }
    }
}
