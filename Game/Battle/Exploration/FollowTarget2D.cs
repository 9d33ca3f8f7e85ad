using NorvoEngine;

namespace Battle
{
    // Keeps its object at the target's x and y plus the offset, at its own depth.
    public class FollowTarget2D : MonoBehaviour
    {
        public Transform target;
        public Vector2 offset;

        void Update()
        {
            if (!target)
                return;
            Vector3 followed = target.position;
            transform.position = new Vector3(followed.x + offset.x, followed.y + offset.y, transform.position.z);
        }
    }
}
