using NorvoEngine;
using TimelineAnimation;

namespace Flow
{
    // Keeps a box collider centred on a named part of the character's current animation (plus an offset),
    // at world depth 0, so touch areas follow the drawn figure. The part must exist in every animation the
    // controller plays.
    public class AnimationPartCollider : MonoBehaviour
    {
        public CharacterAnimationController animationController;
        public string partName;
        public BoxCollider boxCollider;
        public Vector3 centerOffset;
        Transform part;
        bool tracking;

        void Awake()
        {
            if (!animationController)
                animationController = GetComponent<CharacterAnimationController>();
            if (!boxCollider)
                boxCollider = GetComponent<BoxCollider>();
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
        }

        Vector3 Centre()
        {
            return animationController.transform.InverseTransformPoint(part.position) + centerOffset;
        }

        void Update()
        {
            if (!tracking || !part || !boxCollider || !animationController)
                return;
            Vector3 centre = Centre();
            centre.z = -animationController.transform.position.z * animationController.GetDepthSign();
            boxCollider.center = centre;
        }
    }
}
