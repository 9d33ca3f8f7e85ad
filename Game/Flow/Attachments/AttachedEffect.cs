using NorvoEngine;
using TimelineAnimation;
using World;

namespace Flow
{
    // Shows one instance of a prefab at a point of an animated object, drawn one step in front of or behind
    // the animation, from enable to disable. The instance comes from the pool when the pool is in use and
    // knows the prefab, otherwise it is instantiated; it goes back the way it came.
    public class AttachedEffect : MonoBehaviour
    {
        public CharacterAnimation timelineAnimation;
        public Transform attachPoint;
        public GameObject prefab;
        public Vector3 localOffset;
        public bool inFront;
        Transform instance;
        Renderer instanceRenderer;
        bool fromPool;
        bool shown;

        void Awake()
        {
            if (!timelineAnimation)
                timelineAnimation = GetComponent<CharacterAnimation>();
        }

        public CharacterAnimation GetTimelineAnimation() { return timelineAnimation; }

        void OnEnable()
        {
            if (!prefab)
                return;
            GameObject made = AttachmentInstances.Take(prefab, out fromPool);
            if (!made)
                return;
            instance = made.transform;
            instanceRenderer = made.GetComponent<Renderer>();
            if (instanceRenderer && timelineAnimation)
            {
                instanceRenderer.sortingOrder = timelineAnimation.GetSortingOrder();
                instanceRenderer.sortingLayerName = timelineAnimation.sortingLayerName;
            }
            instance.SetParent(attachPoint, false);
            instance.localPosition = localOffset;
            shown = true;
        }

        void OnDisable()
        {
            if (instance)
                AttachmentInstances.Give(instance.gameObject, fromPool);
            instance = null;
            instanceRenderer = null;
            shown = false;
        }

        void Update()
        {
            if (!shown || !instance)
                return;
            instance.localPosition = localOffset;
            if (instanceRenderer && timelineAnimation)
                instanceRenderer.sortingOrder = timelineAnimation.GetSortingOrder() + (inFront ? 1 : -1);
        }
    }
}
