using NorvoEngine;

namespace TimelineAnimation
{
    // Marks an object in timeline prefabs; it has no state and does nothing.
    public class TimelinePlaceholder : MonoBehaviour
    {
        void Start() { }

        void Update() { }
    }
}
