using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The small badge of an action button: a frame and a number (an ability's cost, an item's count).
    public class CountBadge : MonoBehaviour
    {
        public GameObject frame;
        public sp2dTextMesh text;
    }
}
