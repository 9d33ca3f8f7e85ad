using System;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Turns the camera it sits on into a paged view: pages lie side by side (or one below the other),
    // one finger drags the view, and on release the view settles on the page that the drag's speed or
    // length chose. Thresholds are in screen pixels, scaled to the camera's width when the pager wakes;
    // the camera moves in world units. Main thread only.
    public class SwipePager : MonoBehaviour
    {
        const float kFlickWindow = 0.2f;      // seconds of movement that a flick is judged on
        const float kOverscrollFactor = 0.25f; // the view follows the finger at this rate beyond an end
        const float kSettledDistanceSq = 0.0001f;
        public const string kPageRangeError = "SwipePager: no such page";

        public List<Vector3> pageOffsets = new List<Vector3>();
        public List<Vector3> dragDeltas = new List<Vector3>();
        public List<float> dragTimes = new List<float>();
        public event Action DragStarted;
        public event Action DragEnded;
        public event Action Tapped;
        public event Action<int> PageSettled;
        public int pageCount = 1;
        public float pageSize = 568f;
        public bool allowOverscroll = true;
        public float dragThreshold = 5f;
        public float flickThreshold = 45f;
        public float snapSpeed = 11f;
        public bool vertical;
        public int currentPage;
        public Vector3 origin;
        public Vector3 target;
        public float scrollStart, scrollEnd;
        public bool moving;
        public float screenScale = 1f;
        Vector3 previousPointer, pointer;
        Vector3 dragAccumulator;
        bool touching;
        bool dragging;
        // The immediate-mode GUI's pressed control while the pointer was last up: a control taken with
        // this touch (a window dragged, a GUI button held) owns it, and the touch neither drags nor taps
        // the pages.
        int guiControlBeforePress;
        public bool horizontalDrag; // the current drag runs along x
        bool inputEnabled = true;

        // The wake-up: the thresholds follow the screen's pixel density.
        void Awake() { ScaleThresholds(); }

        public void ScaleThresholds()
        {
            Camera view = GetComponent<Camera>();
            if (!view)
                view = Camera.main;
            GameCamera design = GameCamera.Instance;
            float referenceWidth = design ? design.nativeWidth : 0f;
            screenScale = view && referenceWidth > 0f ? view.pixelWidth / referenceWidth : 1f;
            if (screenScale <= 0f)
                screenScale = 1f;
            dragThreshold *= screenScale;
            flickThreshold *= screenScale;
        }

        void Start()
        {
            pointer = previousPointer = Input.mousePosition;
            while (pageOffsets.Count < pageCount)
                pageOffsets.Add(Vector3.zero);
            ComputeTargets();
            transform.position = target;
        }

        public int GetCurrentPage() { return currentPage; }
        public bool IsVertical() { return vertical; }
        public bool IsMoving() { return moving; }
        public bool IsDragging() { return dragging; }
        public bool IsInputEnabled() { return inputEnabled; }

        public void SetVertical(bool value)
        {
            if (value != vertical)
                vertical = value;
        }

        public void SetInputEnabled(bool value)
        {
            if (value == inputEnabled)
                return;
            inputEnabled = value;
            if (!value)
                Release();
        }

        // Jumps there at once, without PageSettled.
        public void SetPage(int page)
        {
            if (page == currentPage)
                return;
            if (page < 0 || page >= pageCount)
            {
                Debug.LogException(new ArgumentOutOfRangeException("page", page,
                                                                   kPageRangeError + " (" + pageCount + " pages)"));
                return;
            }
            currentPage = page;
            ComputeTargets();
            transform.position = target;
        }

        public static bool ApproximatelyEqual(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude < kSettledDistanceSq; }

        Vector3 Offset(int page) { return page >= 0 && page < pageOffsets.Count ? pageOffsets[page] : Vector3.zero; }

        // Pages run to the right, or downward when vertical.
        Vector3 PagePosition(int page)
        {
            Vector3 step = vertical ? new Vector3(0f, -pageSize * page, 0f) : new Vector3(pageSize * page, 0f, 0f);
            return origin + step + Offset(page);
        }

        float Axis(Vector3 v) { return vertical ? v.y : v.x; }

        Vector3 WithAxis(Vector3 v, float value)
        {
            if (vertical)
                v.y = value;
            else
                v.x = value;
            return v;
        }

        public void ComputeTargets()
        {
            scrollStart = Axis(PagePosition(0));
            scrollEnd = Axis(PagePosition(Mathf.Max(0, pageCount - 1)));
            target = PagePosition(currentPage);
        }

        void Update()
        {
            previousPointer = pointer;
            pointer = Input.mousePosition;
            if (!Input.GetMouseButton(0) && !Input.GetMouseButtonDown(0))
                guiControlBeforePress = GUIUtility.hotControl;
            if (inputEnabled && Input.GetMouseButtonDown(0))
            {
                dragAccumulator = Vector3.zero;
                touching = true;
                dragDeltas.Clear();
                dragTimes.Clear();
                return;
            }
            if (touching && !dragging && GuiTookTouch())
                touching = false;
            if (inputEnabled && Input.GetMouseButton(0))
            {
                if (dragging)
                {
                    Vector3 d = RecordMovement();
                    DragView(d);
                }
                else if (touching)
                {
                    dragAccumulator += pointer - previousPointer;
                    if (Mathf.Abs(Axis(dragAccumulator)) > dragThreshold)
                    {
                        dragging = true;
                        moving = true;
                        horizontalDrag = !vertical;
                        Raise(DragStarted);
                    }
                }
                return;
            }
            if (inputEnabled && Input.GetMouseButtonUp(0))
            {
                if (!dragging && touching)
                    Raise(Tapped);
                Release();
                return;
            }
            Settle();
        }

        // The GUI takes a press in its own pass, which may come after this Update: from the frame after
        // the press on, a control held that was not held before it tells.
        bool GuiTookTouch()
        {
            int now = GUIUtility.hotControl;
            return now != 0 && now != guiControlBeforePress;
        }

        // The frame's movement along the paging axis, kept with its time.
        Vector3 RecordMovement()
        {
            Vector3 d = pointer - previousPointer;
            d.z = 0f;
            if (vertical)
                d.x = 0f;
            else
                d.y = 0f;
            dragAccumulator = d;
            dragDeltas.Add(d);
            dragTimes.Add(Time.time);
            return d;
        }

        void DragView(Vector3 d)
        {
            Vector3 position = transform.position;
            float p = Axis(position), t = Axis(target);
            // Beyond an end: before the first page's target, or past the last's (downward counts forward
            // when vertical).
            bool beyond = vertical ? (currentPage == 0 && p > t) || (currentPage == pageCount - 1 && p < t)
                                   : (currentPage == 0 && p < t) || (currentPage == pageCount - 1 && p > t);
            float factor = beyond ? kOverscrollFactor : 1f;
            float moved = p - Axis(d) / screenScale * factor;
            if (!allowOverscroll)
                moved = Mathf.Clamp(moved, Mathf.Min(scrollStart, scrollEnd), Mathf.Max(scrollStart, scrollEnd));
            transform.position = WithAxis(position, moved);
        }

        void Settle()
        {
            Vector3 position = transform.position;
            if (ApproximatelyEqual(position, target))
            {
                if (!moving)
                    return;
                moving = false;
                transform.position = target;
                Action<int> handlers = PageSettled;
                if (handlers != null)
                    handlers(currentPage);
                return;
            }
            transform.position = Vector3.Lerp(position, target, Time.deltaTime * snapSpeed);
        }

        // Ends a drag as if the finger were lifted; a touch that never became a drag just ends.
        void Release()
        {
            if (dragging)
            {
                RecordMovement();
                Vector3 s = RecentMovement();
                ChoosePage(s);
                dragging = false;
                Raise(DragEnded);
            }
            touching = false;
        }

        // The movements of the last kFlickWindow seconds, newest first, up to the first older one.
        Vector3 RecentMovement()
        {
            Vector3 sum = Vector3.zero;
            float since = Time.time - kFlickWindow;
            for (int i = dragDeltas.Count - 1; i >= 0 && dragTimes[i] >= since; --i)
                sum += dragDeltas[i];
            return sum;
        }

        // Forward is the direction of later pages: right, or down when vertical. The finger moves the
        // other way to reach them.
        void ChoosePage(Vector3 s)
        {
            float sign = vertical ? -1f : 1f; // turns both axes into "forward is positive"
            float p = Axis(transform.position) * sign, t = Axis(target) * sign;
            float toward = Axis(s) * sign;
            int page = currentPage;
            if (s.magnitude > flickThreshold)
            {
                if (currentPage > 0 && toward > 0f && p < t)
                    page = currentPage - 1;
                else if (currentPage < pageCount - 1 && toward < 0f && p > t)
                    page = currentPage + 1;
            }
            else if (currentPage < pageCount - 1 && p - t > pageSize * 0.5f)
                page = currentPage + 1;
            else if (currentPage > 0 && t - p > pageSize * 0.5f)
                page = currentPage - 1;
            if (page == currentPage)
                return;
            currentPage = page;
            target = WithAxis(target, Axis(PagePosition(page)));
        }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}
