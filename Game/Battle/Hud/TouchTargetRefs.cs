using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The references a touch target's users need, filled on awake where the prefab left them empty.
    public class TouchTargetRefs : MonoBehaviour
    {
        public new Collider2D collider;
        public GameObject target;
        public sp2dUIItem touchItem;

        void Awake()
        {
            if (!collider)
                collider = GetComponent<Collider2D>();
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
        }
    }
}
