using NorvoEngine;

namespace NorvoEngineInternal
{
    // The pointer and button of the input manager, the scene's cameras with their GUI layers and the 3D
    // physics world. There is no managed 2D query yet, so 2D ray casts find nothing.
    internal sealed class InputMouseEventWorld : IMouseEventWorld
    {
        public Vector3 mousePosition { get { return Input.mousePosition; } }
        public bool GetMouseButtonDown(int button) { return Input.GetMouseButtonDown(button); }
        public bool GetMouseButton(int button) { return Input.GetMouseButton(button); }

        public int allCamerasCount { get { return Camera.allCamerasCount; } }
        public int GetAllCameras(Camera[] cameras) { return Camera.GetAllCameras(cameras); }
        public bool RendersIntoTexture(Camera camera) { return camera.targetTexture != null; }
        public Rect PixelRect(Camera camera) { return camera.pixelRect; }
        public bool HasGUILayer(Camera camera) { return camera.GetComponent<GUILayer>() != null; }

        public GameObject GUIHitTest(Camera camera, Vector3 position)
        {
            GUILayer layer = camera.GetComponent<GUILayer>();
            GUIElement element = layer != null ? layer.HitTest(position) : null;
            return element != null ? element.gameObject : null;
        }
        public int EventMask(Camera camera) { return camera.eventMask; }
        public int CullingMask(Camera camera) { return camera.cullingMask; }
        public int ClearFlags(Camera camera) { return (int)camera.clearFlags; }
        public float NearClipPlane(Camera camera) { return camera.nearClipPlane; }
        public float FarClipPlane(Camera camera) { return camera.farClipPlane; }
        public Ray ScreenPointToRay(Camera camera, Vector3 position) { return camera.ScreenPointToRay(position); }

        public GameObject Raycast(Ray ray, float distance, int layerMask)
        {
            RaycastHit hit;
            if (Physics.Raycast(ray, out hit, distance, layerMask) && hit.collider != null)
                return hit.collider.gameObject;
            return null;
        }

        public int GetRayIntersection2D(Ray ray, float distance, int layerMask, out GameObject first)
        {
            first = null;
            return 0;
        }
    }
}
