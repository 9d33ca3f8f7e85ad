using Battle;
using NorvoEngine;
using TimelineAnimation;

namespace Flow
{
    // Re-attaches a follower (a prop, an effect) to the named part of the character's current timeline
    // animation whenever the character switches animation, keeping the follower's depth in front of the
    // character. Listens from its start while enabled; a part name the animation lacks leaves the follower
    // where it is.
    public class AnimationPartFollower : MonoBehaviour
    {
        public const int kMirroredKind = 4; // the facing (Direction.Left) that turns the rotated object round
        static readonly Quaternion kMirrored = Quaternion.Euler(0f, 180f, 0f);

        public CharacterAnimationController animationController;
        public string partName;
        public Component rotatedObject;
        public Transform follower;
        public CharacterFacing kindSource;
        Transform controllerTransform;
        float depthOffset;
        CompAnimationController subscribed;
        bool started;

        void Start()
        {
            started = true;
            if (animationController)
            {
                controllerTransform = animationController.transform;
                if (follower)
                    depthOffset = follower.position.z - controllerTransform.position.z;
            }
            Subscribe();
        }

        void OnEnable()
        {
            if (started)
                Subscribe();
        }

        void OnDisable() { Unsubscribe(); }

        void OnDestroy() { Unsubscribe(); }

        void Subscribe()
        {
            if (subscribed || !animationController)
                return;
            subscribed = animationController;
            subscribed.ClipStarted += OnAnimationChanged;
        }

        void Unsubscribe()
        {
            if (ReferenceEquals(subscribed, null))
                return;
            subscribed.ClipStarted -= OnAnimationChanged;
            subscribed = null;
        }

        public void Refresh()
        {
            if (follower)
                OnAnimationChanged(animationController);
        }

        public void OnAnimationChanged(CompAnimationController changed)
        {
            CharacterAnimation active = animationController ? animationController.GetActiveAnimation() : null;
            TimelineLayer part = active ? active.GetLayerObjectByName(partName) : null;
            if (!part || !follower)
                return;
            follower.rotation = Quaternion.identity;
            if (rotatedObject)
                rotatedObject.transform.rotation =
                    kindSource && (int)kindSource.direction == kMirroredKind ? kMirrored : Quaternion.identity;
            Vector3 c = controllerTransform ? controllerTransform.position : animationController.transform.position;
            follower.position = new Vector3(c.x, c.y, c.z + depthOffset);
            follower.SetParent(part.transform, true);
        }
    }
}
