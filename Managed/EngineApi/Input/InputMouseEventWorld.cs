using NorvoEngine;

namespace NorvoEngineInternal
{
    // The pointer and button of the input manager, the scene's cameras with their GUI layers and the 3D
    // and 2D physics worlds.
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

        // One slot, reused every frame: more hits than the first are never read.
        readonly RaycastHit2D[] m_Hits2D = new RaycastHit2D[1];

        public int GetRayIntersection2D(Ray ray, float distance, int layerMask, out GameObject first)
        {
            first = null;
            int count = Physics2D.GetRayIntersectionNonAlloc(ray, m_Hits2D, distance, layerMask);
            if (count == 1)
            {
                RaycastHit2D hit = m_Hits2D[0];
                Rigidbody2D body = hit.rigidbody;
                first = body != null ? body.gameObject : (hit.collider != null ? hit.collider.gameObject : null);
            }
            return count;
        }
    }
}
