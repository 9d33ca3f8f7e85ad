using NorvoEngine;
using TimelineAnimation;

namespace Flow
{
    // Keeps a box collider centred on a named part of the character's current animation (plus an offset),
    // at world depth 0, so touch areas follow the drawn figure. The part must exist in every animation the
    // controller plays. A character whose touch area is a flat box (the game's touch targets are 2D
    // colliders) has that box moved instead, when it has no solid one.
    public class AnimationPartCollider : MonoBehaviour
    {
        public CharacterAnimationController animationController;
        public string partName;
        public BoxCollider boxCollider;
        public BoxCollider2D flatCollider;
        public Vector3 centerOffset;
        Transform part;
        bool tracking;

        void Awake()
        {
            if (!animationController)
                animationController = GetComponent<CharacterAnimationController>();
            if (!boxCollider)
                boxCollider = GetComponent<BoxCollider>();
            if (!boxCollider && !flatCollider)
                flatCollider = GetComponent<BoxCollider2D>();
        }

        void OnEnable()
        {
            if (animationController)
                animationController.ClipStarted += OnAnimationChanged;
            OnAnimationChanged(animationController);
            tracking = true;
        }

        void OnDisable()
        {
            if (animationController)
                animationController.ClipStarted -= OnAnimationChanged;
            tracking = false;
        }

        void OnAnimationChanged(CompAnimationController changed)
        {
            CharacterAnimation active = animationController ? animationController.GetActiveAnimation() : null;
            TimelineLayer found = active ? active.GetLayerObjectByName(partName) : null;
            part = found ? found.transform : null;
            if (part && boxCollider)
                boxCollider.center = Centre();
            else if (part && flatCollider)
                flatCollider.center = FlatCentre();
        }

        Vector3 Centre()
        {
            return animationController.transform.InverseTransformPoint(part.position) + centerOffset;
        }

        Vector2 FlatCentre()
        {
            Vector3 centre = Centre();
            return new Vector2(centre.x, centre.y);
        }

        void Update()
        {
            if (!tracking || !part || !animationController)
                return;
            if (!boxCollider)
            {
                if (flatCollider)
                    flatCollider.center = FlatCentre();
                return;
            }
            Vector3 centre = Centre();
            centre.z = -animationController.transform.position.z * animationController.GetDepthSign();
            boxCollider.center = centre;
        }
    }
}
