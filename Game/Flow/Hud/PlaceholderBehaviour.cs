using NorvoEngine;

namespace Flow
{
    // Holds a place on a screen object; it has no state of its own.
    public class PlaceholderBehaviour : MonoBehaviour
    {
    }
}
