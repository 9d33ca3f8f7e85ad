using NorvoEngine;

namespace Battle
{
    // Keeps its object at the target's x and y, at the depth it had at start-up. Without a target it
    // never moves.
    public class FollowXY : MonoBehaviour
    {
        public Transform target;
        public Vector3 position;

        void Start() { position = new Vector3(0f, 0f, transform.position.z); }

        void LateUpdate()
        {
            if (!target)
                return;
            Vector3 followed = target.position;
            position.x = followed.x;
            position.y = followed.y;
            transform.position = position;
        }
    }
}
