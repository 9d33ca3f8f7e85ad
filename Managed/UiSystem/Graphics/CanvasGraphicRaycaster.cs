// The raycaster of one canvas: which of the canvas's graphics lie under a screen point, filtered by
// their rects, their own raycast filters, their facing and an optional physics blocking test, deepest
// drawn first. It sits on the canvas's game object. Main thread only: the sorted list is shared by all.
using System;
using System.Collections.Generic;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class CanvasGraphicRaycaster : RaycasterBase
    {
        // The largest finite float: no blocker limits the hits.
        const float kNoHitLimit = 3.4028235e38f;
        const int kOverlayMode = 0;
        const int kCameraMode = 1;

        static readonly List<Graphic> s_SortedGraphics = new List<Graphic>();
        static readonly Comparison<Graphic> s_DeepestFirst = (a, b) => b.depth.CompareTo(a.depth);

        [SerializeField] bool m_IgnoreBackFacing = true;
        [SerializeField] RaycastBlockers m_Blockers = RaycastBlockers.None;
        // All layers. Set only in scene data.
        [SerializeField] LayerMask m_BlockingLayers = -1;
        Canvas m_Canvas;
        readonly List<Graphic> m_HitGraphics = new List<Graphic>();

        protected CanvasGraphicRaycaster() { }

        public bool ignoreBackFacing
        {
            get { return m_IgnoreBackFacing; }
            set { m_IgnoreBackFacing = value; }
        }

        public RaycastBlockers blockers
        {
            get { return m_Blockers; }
            set { m_Blockers = value; }
        }

        public Canvas canvas
        {
            get
            {
                if (m_Canvas == null)
                    m_Canvas = GetComponent<Canvas>();
                return m_Canvas;
            }
        }

        public override int sortPriority
        {
            get { return (int)canvas.renderMode == kOverlayMode ? canvas.sortingOrder : int.MinValue; }
        }

        public override int renderPriority
        {
            get { return (int)canvas.renderMode == kOverlayMode ? canvas.renderOrder : int.MinValue; }
        }

        public override Camera viewCamera
        {
            get
            {
                int mode = (int)canvas.renderMode;
                if (mode == kOverlayMode)
                    return null;
                Camera own = canvas.worldCamera;
                if (mode == kCameraMode && own == null)
                    return null;
                return own != null ? own : Camera.main;
            }
        }

        public override void Raycast(PointerEventData eventData, List<RaycastResult> results)
        {
            Canvas drawing = canvas;
            if (drawing == null)
                return;
            Vector2 p = eventData.screenPosition;
            Camera cam = viewCamera;
            Vector2 viewport = cam == null ? new Vector2(p.x / Screen.width, p.y / Screen.height)
                                           : (Vector2)cam.ScreenToViewportPoint(new Vector3(p.x, p.y, 0));
            if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
                return;

            bool overlay = (int)drawing.renderMode == kOverlayMode;
            Ray ray = new Ray();
            if (cam != null)
                ray = cam.ScreenPointToRay(new Vector3(p.x, p.y, 0));
            // Without a camera there are no clip distances to cast within: no blocking test.
            float hitLimit = kNoHitLimit;
            if (!overlay && m_Blockers != RaycastBlockers.None && cam != null)
                hitLimit = BlockingDistance(ray, cam.farClipPlane - cam.nearClipPlane);

            m_HitGraphics.Clear();
            CollectHitGraphics(drawing, cam, p, m_HitGraphics);
            for (int i = 0; i < m_HitGraphics.Count; ++i)
            {
                GameObject hit = m_HitGraphics[i].gameObject;
                Transform hitTransform = hit.transform;
                Vector3 facing = hitTransform.rotation * Vector3.forward;
                if (m_IgnoreBackFacing)
                {
                    Vector3 view = cam == null ? Vector3.forward : cam.transform.rotation * Vector3.forward;
                    if (Vector3.Dot(view, facing) <= 0)
                        continue;
                }
                float distance = 0;
                if (cam != null && !overlay)
                {
                    distance = Vector3.Dot(facing, hitTransform.position - ray.origin) / Vector3.Dot(facing, ray.direction);
                    if (distance < 0)
                        continue;
                }
                // A NaN distance passes.
                if (distance >= hitLimit)
                    continue;
                RaycastResult result = new RaycastResult();
                result.hitObject = hit;
                result.raycaster = this;
                result.distance = distance;
                result.order = results.Count;
                result.depth = m_HitGraphics[i].depth;
                result.sortingLayer = drawing.sortingLayerID;
                result.sortingOrder = drawing.sortingOrder;
                results.Add(result);
            }
        }

        // With All, a 2D hit replaces the 3D distance.
        float BlockingDistance(Ray ray, float budget)
        {
            float limit = kNoHitLimit;
            if (m_Blockers == RaycastBlockers.Colliders3D || m_Blockers == RaycastBlockers.All)
            {
                RaycastHit hit;
                if (Physics.Raycast(ray, out hit, budget, m_BlockingLayers.value))
                    limit = hit.distance;
            }
            if (m_Blockers == RaycastBlockers.Colliders2D || m_Blockers == RaycastBlockers.All)
            {
                RaycastHit2D hit = Physics2D.Raycast(new Vector2(ray.origin.x, ray.origin.y),
                                                     new Vector2(ray.direction.x, ray.direction.y), budget,
                                                     m_BlockingLayers.value);
                if (hit.collider != null)
                    limit = hit.fraction * budget;
            }
            return limit;
        }

        // Appends the canvas's graphics under the point, the deepest drawn first; graphics no canvas
        // draws (depth -1) are never hit. Equal depths come in no set order.
        public static void CollectHitGraphics(Canvas canvas, Camera eventCamera, Vector2 screenPoint, List<Graphic> output)
        {
            IList<Graphic> graphics = CanvasGraphicTable.GetGraphics(canvas);
            s_SortedGraphics.Clear();
            for (int i = 0; i < graphics.Count; ++i)
            {
                Graphic graphic = graphics[i];
                if (graphic.depth == -1)
                    continue;
                if (!RectTransformUtility.RectangleContainsScreenPoint(graphic.rectTransform, screenPoint, eventCamera))
                    continue;
                if (graphic.AcceptsRaycastAt(screenPoint, eventCamera))
                    s_SortedGraphics.Add(graphic);
            }
            s_SortedGraphics.Sort(s_DeepestFirst);
            output.AddRange(s_SortedGraphics);
        }
    }
}
