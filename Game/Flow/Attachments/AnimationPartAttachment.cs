using NorvoEngine;
using TimelineAnimation;

namespace Flow
{
    // Beside a character's animation controller: while enabled, shows one instance of a prefab under the
    // named element of the active animation, at a fixed offset, one sorting step in front of or behind the
    // character. When the controller starts another animation the instance moves to the element of the
    // same name there (an animation without it leaves the instance where it is).
    public class AnimationPartAttachment : MonoBehaviour
    {
        public CharacterAnimationController controller;
        public string partName;
        public GameObject prefab;
        public Vector3 offset;
        public bool inFront;
        Transform instance;
        Renderer instanceRenderer;
        bool fromPool;
        bool attached;

        void Awake()
        {
            if (!controller)
                controller = GetComponent<CharacterAnimationController>();
        }

        public Transform GetInstance() { return instance; }
        public bool IsFromPool() { return fromPool; }

        void OnEnable()
        {
            if (controller)
                controller.ClipStarted += OnAnimationChanged;
            if (!prefab)
                return;
            GameObject made = AttachmentInstances.Take(prefab, out fromPool);
            if (!made)
                return;
            instance = made.transform;
            instanceRenderer = made.GetComponent<Renderer>();
            if (instanceRenderer && controller)
            {
                instanceRenderer.sortingOrder = controller.GetSortingOrder();
                instanceRenderer.sortingLayerName = controller.GetSortingLayerName();
            }
            OnAnimationChanged(controller);
            attached = true;
        }

        void OnDisable()
        {
            if (controller)
                controller.ClipStarted -= OnAnimationChanged;
            if (instance)
                AttachmentInstances.Give(instance.gameObject, fromPool);
            instance = null;
            instanceRenderer = null;
            attached = false;
        }

        public void OnAnimationChanged(CompAnimationController changed)
        {
            CharacterAnimation active = controller ? controller.GetActiveAnimation() : null;
            TimelineLayer element = active ? active.GetLayerObjectByName(partName) : null;
            if (!element || !instance)
                return;
            instance.SetParent(element.transform, false);
            instance.localPosition = offset;
        }

        void Update()
        {
            if (!attached || !instance)
                return;
            instance.localPosition = offset;
            if (instanceRenderer && controller)
                instanceRenderer.sortingOrder = controller.GetSortingOrder() + (inFront ? 1 : -1);
        }
    }
}
