using NorvoEngine;

namespace SpriteToolkit
{
    // A component type that scenes may carry; it does nothing.
    public class sp2dPlaceholderComponent : MonoBehaviour
    {
    }
}
