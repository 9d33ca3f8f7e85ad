using NorvoEngine;
using NorvoEngineInternal;

namespace NorvoEngine
{
    // Sends the mouse messages to the game objects under the pointer, on three independent tracks: GUI
    // elements (0), 3D colliders (1) and 2D colliders (2). The engine calls DoSendMouseEvents once a frame.
    internal class SendMouseEvents
    {
        const int kTrackCount = 3;
        // Layer 2 takes no ray casts.
        const int kIgnoreRaycastMask = 1 << 2;

        struct HitInfo
        {
            public GameObject target;
            public Camera camera;

            public bool valid { get { return target != null && camera != null; } }

            public static bool Compare(HitInfo a, HitInfo b) { return a.target == b.target && a.camera == b.camera; }

            public void SendMessage(string name) { target.SendMessage(name, null, SendMessageOptions.DontRequireReceiver); }
        }

        static readonly HitInfo[] m_LastHit = new HitInfo[kTrackCount];
        static readonly HitInfo[] m_MouseDownHit = new HitInfo[kTrackCount];
        static readonly HitInfo[] m_CurrentHit = new HitInfo[kTrackCount];
        static Camera[] m_Cameras;

        internal static IMouseEventWorld world = new InputMouseEventWorld();

        static void DoSendMouseEvents(int mouseUsed, int skipRTCameras)
        {
            IMouseEventWorld source = world;
            Vector3 mousePosition = source.mousePosition;
            // The buffer only grows: a count that drops and comes back (a popup's camera switched on and
            // off) reuses it, and the walk below stops at the number written, not at the buffer's end.
            int cameraCount = source.allCamerasCount;
            if (m_Cameras == null || m_Cameras.Length < cameraCount)
                m_Cameras = new Camera[cameraCount];
            int written = source.GetAllCameras(m_Cameras);

            for (int i = 0; i < kTrackCount; i++)
                m_CurrentHit[i] = new HitInfo();
            if (mouseUsed == 0)
                for (int i = 0; i < written; i++)
                    HitTest(source, m_Cameras[i], mousePosition, skipRTCameras != 0);

            bool down = source.GetMouseButtonDown(0);
            bool held = source.GetMouseButton(0);
            for (int i = 0; i < kTrackCount; i++)
                SendEvents(i, m_CurrentHit[i], down, held);
        }

        // A later camera overwrites or clears what an earlier one found on the same track.
        static void HitTest(IMouseEventWorld source, Camera camera, Vector3 mousePosition, bool skipRTCameras)
        {
            if (camera == null || (skipRTCameras && source.RendersIntoTexture(camera)))
                return;
            if (!source.PixelRect(camera).Contains(mousePosition))
                return;
            if (source.HasGUILayer(camera))
                m_CurrentHit[0] = Hit(source.GUIHitTest(camera, mousePosition), camera);

            int eventMask = source.EventMask(camera);
            if (eventMask == 0)
                return;
            Ray ray = source.ScreenPointToRay(camera, mousePosition);
            float dirZ = ray.direction.z;
            float distance = Mathf.Approximately(0.0f, dirZ)
                                 ? float.PositiveInfinity
                                 : Mathf.Abs((source.FarClipPlane(camera) - source.NearClipPlane(camera)) / dirZ);
            int layerMask = source.CullingMask(camera) & eventMask & ~kIgnoreRaycastMask;
            int clearFlags = source.ClearFlags(camera);
            bool clearsMisses = clearFlags == 1 || clearFlags == 2;

            GameObject hit3D = source.Raycast(ray, distance + 1.0f, layerMask);
            if (hit3D != null)
                m_CurrentHit[1] = Hit(hit3D, camera);
            else if (clearsMisses)
                m_CurrentHit[1] = new HitInfo();

            GameObject hit2D;
            if (source.GetRayIntersection2D(ray, distance, layerMask, out hit2D) == 1)
                m_CurrentHit[2] = Hit(hit2D, camera);
            else if (clearsMisses)
                m_CurrentHit[2] = new HitInfo();
        }

        static HitInfo Hit(GameObject target, Camera camera)
        {
            HitInfo hit = new HitInfo();
            if (target != null)
            {
                hit.target = target;
                hit.camera = camera;
            }
            return hit;
        }

        // Release and drag go to the object the button went down on, not to the one under the pointer.
        static void SendEvents(int i, HitInfo hit, bool down, bool held)
        {
            if (down)
            {
                if (hit.valid)
                {
                    m_MouseDownHit[i] = hit;
                    m_MouseDownHit[i].SendMessage("OnMouseDown");
                }
            }
            else if (!held)
            {
                if (m_MouseDownHit[i].valid)
                {
                    if (HitInfo.Compare(hit, m_MouseDownHit[i]))
                        m_MouseDownHit[i].SendMessage("OnMouseUpAsButton");
                    m_MouseDownHit[i].SendMessage("OnMouseUp");
                    m_MouseDownHit[i] = new HitInfo();
                }
            }
            else if (m_MouseDownHit[i].valid)
            {
                m_MouseDownHit[i].SendMessage("OnMouseDrag");
            }

            if (HitInfo.Compare(hit, m_LastHit[i]))
            {
                if (hit.valid)
                    hit.SendMessage("OnMouseOver");
            }
            else
            {
                if (m_LastHit[i].valid)
                    m_LastHit[i].SendMessage("OnMouseExit");
                if (hit.valid)
                {
                    hit.SendMessage("OnMouseEnter");
                    hit.SendMessage("OnMouseOver");
                }
            }
            m_LastHit[i] = hit;
        }
    }
}
