using NorvoEngine;

namespace NorvoEngineInternal
{
    // The pointer and button of the input manager. It offers no cameras: the engine API's cameras do not
    // answer the tracker's questions yet, so hit testing finds nothing and only leaving is reported.
    internal sealed class InputMouseEventWorld : IMouseEventWorld
    {
        public Vector3 mousePosition { get { return Input.mousePosition; } }
        public bool GetMouseButtonDown(int button) { return Input.GetMouseButtonDown(button); }
        public bool GetMouseButton(int button) { return Input.GetMouseButton(button); }

        public int allCamerasCount { get { return 0; } }
        public int GetAllCameras(Camera[] cameras) { return 0; }
        public bool RendersIntoTexture(Camera camera) { return false; }
        public Rect PixelRect(Camera camera) { return new Rect(); }
        public bool HasGUILayer(Camera camera) { return false; }
        public GameObject GUIHitTest(Camera camera, Vector3 position) { return null; }
        public int EventMask(Camera camera) { return 0; }
        public int CullingMask(Camera camera) { return 0; }
        public int ClearFlags(Camera camera) { return 0; }
        public float NearClipPlane(Camera camera) { return 0.0f; }
        public float FarClipPlane(Camera camera) { return 0.0f; }
        public Ray ScreenPointToRay(Camera camera, Vector3 position) { return new Ray(); }

        public GameObject Raycast(Ray ray, float distance, int layerMask) { return null; }

        public int GetRayIntersection2D(Ray ray, float distance, int layerMask, out GameObject first)
        {
            first = null;
            return 0;
        }
    }
}
