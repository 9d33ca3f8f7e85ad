using NorvoEngine;

namespace World
{
    // Keeps its object at the followed transform (the main camera's unless set) plus an offset.
    public class CameraFollower : MonoBehaviour
    {
        public Transform followed;
        public Vector3 scale = Vector3.one;
        public Vector3 offset = Vector3.zero;

        void Update()
        {
            if (!followed && Camera.main)
                followed = Camera.main.transform;
            if (followed)
                transform.position = followed.position + offset;
        }
    }
}
