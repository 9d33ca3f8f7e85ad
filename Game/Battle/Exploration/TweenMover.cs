using NorvoEngine;

namespace Battle
{
    // Moves its object to a point in the plane with a tween; any move's completion clears the flag.
    public class TweenMover : MonoBehaviour
    {
        const string kPositionProperty = "position";
        bool moving;

        public void MoveTo(Vector2 target, float duration)
        {
            Lerpwork.To(transform, duration,
                        new LerpworkParams()
                            .Prop(kPositionProperty, new Vector3(target.x, target.y, transform.position.z))
                            .Ease(EaseKind.SineOut)
                            .OnComplete(OnMoveComplete));
            moving = true;
        }

        void OnMoveComplete() { moving = false; }

        public bool IsMoving() { return moving; }
    }
}
