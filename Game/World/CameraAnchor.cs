using NorvoEngine;

namespace World
{
    // A place tied to a camera, under which screen-bound objects (popups) are parented.
    public class CameraAnchor : MonoBehaviour
    {
        // The camera followed.
        public new Camera camera;
        // The camera found last; cleared whenever the followed camera is set.
        public Camera cachedCamera;
        // Where anchored objects go; this component when not set.
        public Component anchor;

        public Component GetAnchor() { return anchor ? anchor : this; }
    }
}
