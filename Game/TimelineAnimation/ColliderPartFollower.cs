using NorvoEngine;

namespace TimelineAnimation
{
    // Keeps a collider centred on a named part of a character whose parts are shared between clips: a 3D
    // box collider gets its centre (in the controller's space, at the controller's mirrored depth), a 2D
    // circle or box collider its centre, a 2D polygon collider's object its local position. The part is
    // found again at each clip start when the controller refreshes its parts on a switch. Without a part
    // of that name the previous target stays.
    public class ColliderPartFollower : MonoBehaviour
    {
        public PartsAnimationController controller;
        public BoxCollider boxCollider;
        public Component otherCollider;
        public string partName = "";
        public Transform target;
        public Vector3 offset;
        bool subscribed;

        void Start()
        {
            if (!controller)
                controller = GetComponent<PartsAnimationController>();
            if (!boxCollider)
                boxCollider = GetComponent<BoxCollider>();
            if (controller)
                FindTarget();
            else
                Debug.LogWarning("ColliderPartFollower: no parts animation controller on " + name);
        }

        void OnEnable()
        {
            if (!controller)
                return;
            if (controller.RefreshPartsOnSwitch && !subscribed)
            {
                controller.ClipStarted += OnClipStarted;
                subscribed = true;
            }
            if (controller.Parts != null)
                FindTarget();
        }

        void OnDisable()
        {
            if (subscribed && controller)
                controller.ClipStarted -= OnClipStarted;
            subscribed = false;
        }

        void Update()
        {
            if (target)
                UpdateCollider();
        }

        void OnClipStarted(CompAnimationController started) { FindTarget(); }

        public void FindTarget()
        {
            if (!controller || controller.Parts == null)
                return;
            foreach (CharacterLayer part in controller.Parts)
                if (part && part.gameObject.name == partName && part.gameObject.activeInHierarchy)
                {
                    target = part.transform;
                    return;
                }
        }

        public void UpdateCollider()
        {
            if (!controller)
                return;
            Vector3 p = controller.transform.InverseTransformPoint(target.position) + offset;
            if (boxCollider)
            {
                boxCollider.center = new Vector3(p.x, p.y,
                                                 -controller.transform.position.z * controller.GetDepthSign());
                return;
            }
            CircleCollider2D circle = otherCollider as CircleCollider2D;
            if (circle)
            {
                circle.center = new Vector2(p.x, p.y);
                return;
            }
            BoxCollider2D box = otherCollider as BoxCollider2D;
            if (box)
            {
                box.center = new Vector2(p.x, p.y);
                return;
            }
            if (otherCollider is PolygonCollider2D)
                otherCollider.transform.localPosition = p;
        }
    }
}
