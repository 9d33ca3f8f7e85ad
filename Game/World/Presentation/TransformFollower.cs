using NorvoEngine;

namespace World
{
    // Keeps its object at the offset from a moving target that it had at start, in the target's own space
    // (turning and scaling with it) or in world space, always at its own starting depth.
    public class TransformFollower : MonoBehaviour
    {
        public Transform target;
        Transform own;
        public Vector3 offset;
        public bool useLocalSpace;
        public float fixedZ;

        Transform Own()
        {
            if (!own)
                own = transform;
            return own;
        }

        void Start()
        {
            Vector3 position = Own().position;
            fixedZ = position.z;
            if (!target)
                return;
            offset = useLocalSpace ? target.InverseTransformPoint(position) : position - target.position;
        }

        void LateUpdate() { Follow(); }

        public void Follow()
        {
            if (!target)
                return;
            Vector3 p = useLocalSpace ? target.TransformPoint(offset) : target.position + offset;
            Own().position = new Vector3(p.x, p.y, fixedZ);
        }
    }
}
