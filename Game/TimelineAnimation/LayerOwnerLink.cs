using NorvoEngine;

namespace TimelineAnimation
{
    // Left disabled on an image layer's content to record the animation that owns it.
    public class LayerOwnerLink : MonoBehaviour
    {
        public CompositeAnimation owner;

        public void DestroySelf() { Object.Destroy(this); }
    }
}
