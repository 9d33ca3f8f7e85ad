using NorvoEngine;

namespace SpriteToolkit
{
    // Marks a camera as one the UI manager casts through, for the layers it both allows and draws.
    public class sp2dUICamera : MonoBehaviour
    {
        public int raycastLayerMask = -1;
        public sp2dUIRaycastType raycastType = sp2dUIRaycastType.Physics3D;

        public int RaycastLayerMask { set { raycastLayerMask = value; } }
        public sp2dUIRaycastType RaycastType { get { return raycastType; } }
        Camera host;

        // Found once; looked up again only after the camera component went away.
        public Camera HostCamera
        {
            get
            {
                if (host == null)
                    host = GetComponent<Camera>();
                return host;
            }
        }

        // A camera removed after registering filters everything out rather than failing the cast.
        public int FilteredMask
        {
            get
            {
                Camera host = HostCamera;
                return host == null ? 0 : raycastLayerMask & host.cullingMask;
            }
        }

        void OnEnable()
        {
            Camera host = HostCamera;
            if (host == null)
            {
                Debug.LogError(sp2dUIConstants.kCameraWithoutCamera);
                enabled = false;
            }
            else if (!host.orthographic && raycastType == sp2dUIRaycastType.Physics2D)
            {
                Debug.LogError(sp2dUIConstants.kPerspective2DCamera);
                enabled = false;
            }
            else
                sp2dUIManager.RegisterCamera(this);
        }

        void OnDisable() { sp2dUIManager.UnregisterCamera(this); }
    }
}
