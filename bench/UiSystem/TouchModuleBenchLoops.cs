// The scene of the touch module benchmark and its two loops: the touch module's frame over five held
// fingers and 200 sprites with 2D colliders, and a plain script making the same casts, sorts and hover
// checks itself.
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoBench
{
    public class BenchHoverTarget : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler
    {
        public int events;

        public void OnPointerEntered(PointerEventData eventData) { events++; }

        public void OnPointerExited(PointerEventData eventData) { events++; }

        public void OnPointerPressed(PointerEventData eventData) { events++; }
    }

    public static class TouchModuleBenchLoops
    {
        const int kColumns = 20;
        const int kRows = 10;

        static TouchScreenInputModule s_Module;
        static Collider2DRaycaster s_Raycaster;
        static readonly List<RaycastResult> s_Hits = new List<RaycastResult>();
        static readonly Dictionary<int, GameObject> s_Hovered = new Dictionary<int, GameObject>();

        // An orthographic camera over a 20 x 10 grid of one-unit sprites with box colliders, one apart,
        // covering the screen; an event system with the touch module. Returns the number of colliders.
        public static int Prepare()
        {
            GameObject eye = new GameObject("Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 5f;
            s_Raycaster = eye.AddComponent<Collider2DRaycaster>();
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column)
                {
                    GameObject target = new GameObject("Target");
                    target.transform.position = new Vector3(-9.5f + column, -4.5f + row, 0f);
                    target.AddComponent<BoxCollider2D>();
                    target.AddComponent<BenchHoverTarget>();
                }
            GameObject events = new GameObject("Events");
            events.AddComponent<EventSystem>();
            s_Module = events.AddComponent<TouchScreenInputModule>();
            return kColumns * kRows;
        }

        // Fingers of this frame that the module has over an object.
        public static int Tracked()
        {
            int over = 0;
            for (int i = 0; i < Input.touchCount; ++i)
                if (s_Module.IsPointerOverUIObject(Input.GetTouch(i).fingerId))
                    over++;
            return over;
        }

        public static int PlainHovered()
        {
            int hovered = 0;
            foreach (GameObject target in s_Hovered.Values)
                if (target != null)
                    hovered++;
            return hovered;
        }

        public static void ModuleFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                s_Module.Process();
        }

        // What the module's frame does for held fingers: each finger's cast through the raycaster, the hit
        // sort and the first valid hit, and the hover check against the finger's last object.
        public static void PlainFrames(int frames)
        {
            List<RaycastResult> hits = s_Hits;
            PointerEventData data = new PointerEventData(null);
            for (int f = 0; f < frames; ++f)
                for (int i = 0; i < Input.touchCount; ++i)
                {
                    Touch touch = Input.GetTouch(i);
                    data.screenPosition = touch.position;
                    s_Raycaster.Raycast(data, hits);
                    hits.Sort(EventSystem.raycastOrder);
                    GameObject target = hits.Count > 0 ? hits[0].hitObject : null;
                    hits.Clear();
                    GameObject previous;
                    if (!s_Hovered.TryGetValue(touch.fingerId, out previous) || previous != target)
                        s_Hovered[touch.fingerId] = target;
                }
        }
    }
}
