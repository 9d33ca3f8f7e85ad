using NorvoEngine;

namespace Flow
{
    // Marks an object of a conversation prefab; it has no state of its own.
    public class MarkerBehaviour : MonoBehaviour
    {
    }
}
