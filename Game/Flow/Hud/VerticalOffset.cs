using NorvoEngine;

namespace Flow
{
    // Lifts its object by a fixed amount (world units) once, when it starts.
    public class VerticalOffset : MonoBehaviour
    {
        public float offset;

        void Start()
        {
            Vector3 p = transform.position;
            transform.position = new Vector3(p.x, p.y + offset, p.z);
        }
    }
}
