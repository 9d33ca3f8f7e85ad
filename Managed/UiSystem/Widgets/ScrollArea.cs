// Lets the user drag, fling or wheel-scroll a content rect inside the view (this object's own rect). The
// content is kept inside the view by a spring, by clamping or not at all; a fling goes on with a decaying
// velocity; up to two scroll position bars follow the content and move it. Bounds are measured after the
// layout rebuild, content moves in LateUpdate; ScrollArea.Motion.cs holds the bounds and movement maths.
using NorvoEngine.Events;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public partial class ScrollArea : UIComponentBase, ICanvasElement, IInitializePotentialDragHandler, IBeginDragHandler,
                                      IDragHandler, IEndDragHandler, IScrollHandler
    {
        [SerializeField] RectTransform m_ContentRect;
        [SerializeField] bool m_ScrollsHorizontally = true;
        [SerializeField] bool m_ScrollsVertically = true;
        [SerializeField] ContentBoundsMode m_BoundsMode = ContentBoundsMode.Springy;
        [SerializeField] float m_SpringTime = 0.1f;
        [SerializeField] bool m_KeepsMomentum = true;
        [SerializeField] float m_MomentumDecay = 0.135f;
        [SerializeField] float m_WheelSensitivity = 1f;
        [SerializeField] ScrollPositionBar m_HorizontalBar;
        [SerializeField] ScrollPositionBar m_VerticalBar;
        [SerializeField] ScrollAreaPositionEvent m_PositionChanged = new ScrollAreaPositionEvent();

        RectTransform m_ViewRectCache;
        // The last measure's view transform and content size, reused while only the content moves.
        Matrix4x4 m_ViewFromWorld;
        Rect m_ContentLocalRect;
        // The content's anchored position as this frame's step last read or wrote it.
        Vector2 m_ContentPosition;
        Vector2 m_DragStartCursor = Vector2.zero;
        Vector2 m_DragStartContent = Vector2.zero;
        Bounds m_ContentBounds;
        Bounds m_ViewBounds;
        Vector2 m_CurrentVelocity;
        bool m_Dragging;
        Vector2 m_PreviousPosition = Vector2.zero;
        Bounds m_PreviousContentBounds;
        Bounds m_PreviousViewBounds;
        bool m_LayoutSeen;

        // Made once, so linking and unlinking bars remove the very listeners that were added.
        NorvoAction<float> m_HorizontalListener;
        NorvoAction<float> m_VerticalListener;

        protected ScrollArea() { }

        public RectTransform contentRect { get { return m_ContentRect; } set { m_ContentRect = value; } }
        public bool scrollsHorizontally { get { return m_ScrollsHorizontally; } set { m_ScrollsHorizontally = value; } }
        public bool scrollsVertically { get { return m_ScrollsVertically; } set { m_ScrollsVertically = value; } }
        public ContentBoundsMode boundsMode { get { return m_BoundsMode; } set { m_BoundsMode = value; } }
        public float springTime { get { return m_SpringTime; } set { m_SpringTime = value; } }
        public bool keepsMomentum { get { return m_KeepsMomentum; } set { m_KeepsMomentum = value; } }
        public float momentumDecay { get { return m_MomentumDecay; } set { m_MomentumDecay = value; } }
        public float wheelSensitivity { get { return m_WheelSensitivity; } set { m_WheelSensitivity = value; } }
        public ScrollAreaPositionEvent positionChanged { get { return m_PositionChanged; } set { m_PositionChanged = value; } }
        public Vector2 currentVelocity { get { return m_CurrentVelocity; } set { m_CurrentVelocity = value; } }

        public ScrollPositionBar horizontalBar
        {
            get { return m_HorizontalBar; }
            set
            {
                if (m_HorizontalBar != null)
                    m_HorizontalBar.onValueChanged.RemoveListener(horizontalListener);
                m_HorizontalBar = value;
                if (m_HorizontalBar != null)
                    m_HorizontalBar.onValueChanged.AddListener(horizontalListener);
            }
        }

        public ScrollPositionBar verticalBar
        {
            get { return m_VerticalBar; }
            set
            {
                if (m_VerticalBar != null)
                    m_VerticalBar.onValueChanged.RemoveListener(verticalListener);
                m_VerticalBar = value;
                if (m_VerticalBar != null)
                    m_VerticalBar.onValueChanged.AddListener(verticalListener);
            }
        }

        public Vector2 normalizedPosition
        {
            get { return new Vector2(horizontalNormalizedPosition, verticalNormalizedPosition); }
            set
            {
                SetNormalizedPosition(value.x, 0);
                SetNormalizedPosition(value.y, 1);
            }
        }

        public float horizontalNormalizedPosition
        {
            get { return NormalizedPositionOn(0); }
            set { SetNormalizedPosition(value, 0); }
        }

        public float verticalNormalizedPosition
        {
            get { return NormalizedPositionOn(1); }
            set { SetNormalizedPosition(value, 1); }
        }

        // Raises InvalidCastException for a view whose transform is not a RectTransform.
        protected RectTransform viewRect
        {
            get
            {
                if (m_ViewRectCache == null)
                    m_ViewRectCache = (RectTransform)transform;
                return m_ViewRectCache;
            }
        }

        NorvoAction<float> horizontalListener
        {
            get { return m_HorizontalListener ?? (m_HorizontalListener = v => SetNormalizedPosition(v, 0)); }
        }

        NorvoAction<float> verticalListener
        {
            get { return m_VerticalListener ?? (m_VerticalListener = v => SetNormalizedPosition(v, 1)); }
        }

        public void StopMovement() { m_CurrentVelocity = Vector2.zero; }

        public override bool IsActive() { return base.IsActive() && m_ContentRect != null; }

        public virtual void Rebuild(CanvasRebuildStage executing)
        {
            if (executing != CanvasRebuildStage.AfterLayout)
                return;
            UpdateBounds();
            UpdateBars(Vector2.zero);
            UpdatePrevData();
            m_LayoutSeen = true;
        }

        public virtual void OnDragCandidate(PointerEventData eventData) { m_CurrentVelocity = Vector2.zero; }

        public virtual void OnDragStarted(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left || !IsActive())
                return;
            UpdateBounds();
            m_DragStartCursor = Vector2.zero;
            Vector2 cursor;
            if (RectTransformUtility.ScreenPointToLocalPointInRectangle(viewRect, eventData.screenPosition,
                                                                        eventData.pressCamera, out cursor))
                m_DragStartCursor = cursor;
            m_DragStartContent = m_ContentRect.anchoredPosition;
            m_Dragging = true;
        }

        public virtual void OnDragged(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left || !IsActive())
                return;
            Vector2 cursor;
            if (!RectTransformUtility.ScreenPointToLocalPointInRectangle(viewRect, eventData.screenPosition,
                                                                         eventData.pressCamera, out cursor))
                return;
            UpdateBounds();
            Vector2 position = m_DragStartContent + (cursor - m_DragStartCursor);
            Vector2 offset = CalculateOffset(position - m_ContentRect.anchoredPosition);
            position += offset;
            if (m_BoundsMode == ContentBoundsMode.Springy)
            {
                // Past an edge the content follows ever less, never a whole view further.
                if (offset.x != 0f)
                    position.x -= RubberDelta(offset.x, m_ViewBounds.size.x);
                if (offset.y != 0f)
                    position.y -= RubberDelta(offset.y, m_ViewBounds.size.y);
            }
            SetContentAnchoredPosition(position);
        }

        public virtual void OnDragEnded(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left)
                return;
            m_Dragging = false;
        }

        public virtual void OnScrolled(PointerEventData eventData)
        {
            if (!IsActive())
                return;
            EnsureLayoutHasRebuilt();
            UpdateBounds();
            Vector2 delta = eventData.scrollAmount;
            delta.y = -delta.y;
            // An area that scrolls one way only takes the larger wheel axis as its own.
            if (m_ScrollsVertically && !m_ScrollsHorizontally)
            {
                if (Mathf.Abs(delta.x) > Mathf.Abs(delta.y))
                    delta.y = delta.x;
                delta.x = 0f;
            }
            if (m_ScrollsHorizontally && !m_ScrollsVertically)
            {
                if (Mathf.Abs(delta.y) > Mathf.Abs(delta.x))
                    delta.x = delta.y;
                delta.y = 0f;
            }
            Vector2 position = m_ContentRect.anchoredPosition + delta * m_WheelSensitivity;
            if (m_BoundsMode == ContentBoundsMode.Hard)
                position += CalculateOffset(position - m_ContentRect.anchoredPosition);
            SetContentAnchoredPosition(position);
            UpdateBounds();
        }

        // Called right after the bounds were measured (drags, the wheel, the frame step); overrides call it.
        protected virtual void SetContentAnchoredPosition(Vector2 position)
        {
            Vector2 current = m_ContentRect.anchoredPosition;
            if (!m_ScrollsHorizontally)
                position.x = current.x;
            if (!m_ScrollsVertically)
                position.y = current.y;
            m_ContentPosition = current;
            if (Differs(position, current))
            {
                m_ContentRect.anchoredPosition = position;
                m_ContentPosition = position;
                MeasureMovedContent();
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            if (m_HorizontalBar != null)
                m_HorizontalBar.onValueChanged.AddListener(horizontalListener);
            if (m_VerticalBar != null)
                m_VerticalBar.onValueChanged.AddListener(verticalListener);
            CanvasRebuildRegistry.RegisterForLayoutRebuild(this);
        }

        protected override void OnDisable()
        {
            CanvasRebuildRegistry.UnregisterFromRebuild(this);
            if (m_HorizontalBar != null)
                m_HorizontalBar.onValueChanged.RemoveListener(horizontalListener);
            if (m_VerticalBar != null)
                m_VerticalBar.onValueChanged.RemoveListener(verticalListener);
            m_LayoutSeen = false;
            base.OnDisable();
        }
    }
}
