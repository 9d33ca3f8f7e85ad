// Hits 3D colliders under the pointer, through the camera on its own object or else the main camera.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public class ColliderRaycaster : RaycasterBase
    {
        // Depth of a raycaster without a camera: behind every real camera depth.
        const int kNoCameraDepth = 16777215;

        static readonly System.Comparison<RaycastHit> s_ByDistance = (a, b) => a.distance.CompareTo(b.distance);

        protected Camera cachedCamera;
        // Configuration: layers whose colliders can be hit.
        public LayerMask hitMask = -1;

        // Looked up again whenever the stored camera is gone.
        public override Camera viewCamera
        {
            get
            {
                if (cachedCamera == null)
                    cachedCamera = GetComponent<Camera>();
                return cachedCamera != null ? cachedCamera : Camera.main;
            }
        }

        public virtual int cameraDepth
        {
            get
            {
                Camera camera = viewCamera;
                return camera != null ? (int)camera.depth : kNoCameraDepth;
            }
        }

        public int effectiveMask
        {
            get
            {
                Camera camera = viewCamera;
                return camera != null ? camera.cullingMask & hitMask : -1;
            }
        }

        // The view camera's ray through the pointer and its length, near to far plane; false without a camera.
        protected bool RayThroughPointer(PointerEventData eventData, out Camera camera, out Ray ray, out float length)
        {
            camera = viewCamera;
            if (camera == null)
            {
                ray = new Ray();
                length = 0f;
                return false;
            }
            ray = camera.ScreenPointToRay(eventData.screenPosition);
            length = camera.farClipPlane - camera.nearClipPlane;
            return true;
        }

        public override void Raycast(PointerEventData eventData, List<RaycastResult> results)
        {
            Camera camera;
            Ray ray;
            float length;
            if (!RayThroughPointer(eventData, out camera, out ray, out length))
                return;
            RaycastHit[] hits = Physics.RaycastAll(ray, length, effectiveMask);
            if (hits.Length > 1)
                System.Array.Sort(hits, s_ByDistance);
            if (hits.Length == 0)
                return;
            eventData.worldPosition = hits[0].point;
            eventData.worldNormal = hits[0].normal;
            for (int i = 0; i < hits.Length; ++i)
            {
                RaycastResult result = new RaycastResult();
                result.hitObject = hits[i].collider.gameObject;
                result.raycaster = this;
                result.distance = hits[i].distance;
                result.order = results.Count;
                results.Add(result);
            }
        }
    }
}
