// A scrollbar: a handle inside its parent rect (the track) standing for a value from 0 to 1, with a handle
// length from 0 to 1. Dragging the handle, holding the pointer on the track beside it (a page step each
// frame), navigation moves and code change the value. The handle is placed by its anchors only, so the
// track's own layout decides its pixel size.
using System.Collections;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class ScrollPositionBar : SelectableBase, IBeginDragHandler, IDragHandler, IInitializePotentialDragHandler,
                                     ICanvasElement
    {
        [SerializeField] RectTransform m_HandleRect;
        [SerializeField] ScrollBarDirection m_Direction = ScrollBarDirection.LeftToRight;
        [SerializeField] float m_Value = 1f;
        [SerializeField] float m_Size = 0.2f;
        [SerializeField] int m_NumberOfSteps;
        [SerializeField] ScrollPositionEvent m_OnValueChanged = new ScrollPositionEvent();
        RectTransform m_TrackRect;
        Vector2 m_DragOffset = Vector2.zero;
        Coroutine m_RepeatRoutine;
        bool m_PressedWithoutDrag;

        protected ScrollPositionBar() { }

        public RectTransform handleRect
        {
            get { return m_HandleRect; }
            set
            {
                if (!PropertyChangeHelper.SetReferenceIfChanged(ref m_HandleRect, value))
                    return;
                RefreshTrack();
                PlaceHandle();
            }
        }

        public ScrollBarDirection direction
        {
            get { return m_Direction; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_Direction, value))
                    PlaceHandle();
            }
        }

        // Math.Round rounds half to even.
        public float value
        {
            get
            {
                if (m_NumberOfSteps > 1)
                    return (float)System.Math.Round(m_Value * (m_NumberOfSteps - 1)) / (m_NumberOfSteps - 1);
                return m_Value;
            }
            set { Set(value, true); }
        }

        public float size
        {
            get { return m_Size; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_Size, Mathf.Clamp01(value)))
                    PlaceHandle();
            }
        }

        public int numberOfSteps
        {
            get { return m_NumberOfSteps; }
            set
            {
                if (!PropertyChangeHelper.SetValueIfChanged(ref m_NumberOfSteps, value))
                    return;
                Set(m_Value, true);
                PlaceHandle();
            }
        }

        public ScrollPositionEvent onValueChanged { get { return m_OnValueChanged; } set { m_OnValueChanged = value; } }

        public float stepSize { get { return m_NumberOfSteps > 1 ? 1f / (m_NumberOfSteps - 1) : 0.1f; } }

        public ScrollBarAxis axis
        {
            get
            {
                return m_Direction == ScrollBarDirection.LeftToRight || m_Direction == ScrollBarDirection.RightToLeft
                           ? ScrollBarAxis.HorizontalAxis
                           : ScrollBarAxis.VerticalAxis;
            }
        }

        public bool reverseValue
        {
            get { return m_Direction == ScrollBarDirection.RightToLeft || m_Direction == ScrollBarDirection.TopToBottom; }
        }

        // The stored value before the call is compared with the stepped value after it, so setting an
        // off-step value again raises the event again.
        public void Set(float input, bool raiseEvent)
        {
            float old = m_Value;
            m_Value = Mathf.Clamp01(input);
            if (old == value)
                return;
            PlaceHandle();
            if (raiseEvent)
                m_OnValueChanged.Invoke(value);
        }

        public void SetDirection(ScrollBarDirection newDirection, bool includeRectLayouts)
        {
            ScrollBarAxis oldAxis = axis;
            bool oldReversed = reverseValue;
            direction = newDirection;
            if (includeRectLayouts)
                AxisWidgetMoves.FlipLayouts(transform, axis != oldAxis, reverseValue != oldReversed, (int)axis);
        }

        // A bar draws nothing of its own.
        public virtual void Rebuild(CanvasRebuildStage executing) { }

        public virtual void OnDragCandidate(PointerEventData eventData) { eventData.applyDragThreshold = false; }

        public virtual void OnDragStarted(PointerEventData eventData)
        {
            m_PressedWithoutDrag = false;
            if (!MayDrag(eventData) || m_TrackRect == null)
                return;
            m_DragOffset = Vector2.zero;
            Vector2 local;
            if (RectTransformUtility.RectangleContainsScreenPoint(m_HandleRect, eventData.screenPosition, eventData.hoverCamera) &&
                RectTransformUtility.ScreenPointToLocalPointInRectangle(m_HandleRect, eventData.screenPosition,
                                                                        eventData.pressCamera, out local))
                m_DragOffset = local - m_HandleRect.rect.center;
        }

        public virtual void OnDragged(PointerEventData eventData)
        {
            if (MayDrag(eventData) && m_TrackRect != null)
                FollowPointer(eventData);
        }

        public override void OnPointerPressed(PointerEventData eventData)
        {
            if (!MayDrag(eventData))
                return;
            base.OnPointerPressed(eventData);
            m_PressedWithoutDrag = true;
            // A press that follows another in the same frame must not page twice.
            if (m_RepeatRoutine != null)
                StopCoroutine(m_RepeatRoutine);
            m_RepeatRoutine = StartCoroutine(RepeatPageSteps(eventData));
        }

        public override void OnPointerReleased(PointerEventData eventData)
        {
            base.OnPointerReleased(eventData);
            m_PressedWithoutDrag = false;
        }

        // Moves along the bar's own axis change the value while no widget lies that way; others navigate.
        public override void OnMoved(MoveEventData eventData)
        {
            int sign = IsActive() && CanInteract()
                           ? AxisWidgetMoves.StepSign(this, eventData.moveDirection,
                                                      axis == ScrollBarAxis.HorizontalAxis, reverseValue)
                           : 0;
            if (sign != 0)
                Set(value + sign * stepSize, true);
            else
                base.OnMoved(eventData);
        }

        public override SelectableBase FindLeft()
        {
            return OwnAxisIs(ScrollBarAxis.HorizontalAxis) ? null : base.FindLeft();
        }

        public override SelectableBase FindRight()
        {
            return OwnAxisIs(ScrollBarAxis.HorizontalAxis) ? null : base.FindRight();
        }

        public override SelectableBase FindUp() { return OwnAxisIs(ScrollBarAxis.VerticalAxis) ? null : base.FindUp(); }

        public override SelectableBase FindDown() { return OwnAxisIs(ScrollBarAxis.VerticalAxis) ? null : base.FindDown(); }

        protected override void OnEnable()
        {
            base.OnEnable();
            RefreshTrack();
            Set(m_Value, false);
            PlaceHandle();
        }

        protected override void OnRectTransformDimensionsChange() { PlaceHandle(); }

        bool OwnAxisIs(ScrollBarAxis wanted) { return navigation.mode == NavigationMode.BothAxes && axis == wanted; }

        bool MayDrag(PointerEventData eventData)
        {
            return IsActive() && CanInteract() && eventData.button == PointerButton.Left;
        }

        void RefreshTrack()
        {
            m_TrackRect = m_HandleRect != null && m_HandleRect.parent != null
                              ? m_HandleRect.parent.GetComponent<RectTransform>()
                              : null;
        }

        void PlaceHandle()
        {
            if (m_TrackRect == null)
                return;
            Vector2 anchorMin = Vector2.zero;
            Vector2 anchorMax = Vector2.one;
            int a = (int)axis;
            float m = value * (1f - m_Size);
            if (reverseValue)
            {
                anchorMin[a] = 1f - m - m_Size;
                anchorMax[a] = 1f - m;
            }
            else
            {
                anchorMin[a] = m;
                anchorMax[a] = m + m_Size;
            }
            m_HandleRect.anchorMin = anchorMin;
            m_HandleRect.anchorMax = anchorMax;
        }

        void FollowPointer(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left || m_TrackRect == null)
                return;
            Vector2 pointer;
            if (!RectTransformUtility.ScreenPointToLocalPointInRectangle(m_TrackRect, eventData.screenPosition,
                                                                         eventData.pressCamera, out pointer))
                return;
            Rect track = m_TrackRect.rect;
            Vector2 c = pointer - m_DragOffset - track.position;
            Vector2 corner = c - (m_HandleRect.rect.size - m_HandleRect.sizeDelta) * 0.5f;
            float span = (axis == ScrollBarAxis.HorizontalAxis ? track.width : track.height) * (1f - m_Size);
            // A handle as long as its track (or a track of no length) has nowhere to go.
            if (!(span > 0f))
                return;
            switch (m_Direction)
            {
                case ScrollBarDirection.LeftToRight: Set(corner.x / span, true); break;
                case ScrollBarDirection.RightToLeft: Set(1f - corner.x / span, true); break;
                case ScrollBarDirection.BottomToTop: Set(corner.y / span, true); break;
                case ScrollBarDirection.TopToBottom: Set(1f - corner.y / span, true); break;
            }
        }

        // While held on the track without dragging: a page step (the handle's length) toward the pointer each
        // frame, until release or a drag starts.
        IEnumerator RepeatPageSteps(PointerEventData eventData)
        {
            while (m_PressedWithoutDrag)
            {
                Vector2 local;
                if (m_HandleRect != null &&
                    !RectTransformUtility.RectangleContainsScreenPoint(m_HandleRect, eventData.screenPosition, eventData.hoverCamera) &&
                    RectTransformUtility.ScreenPointToLocalPointInRectangle(m_HandleRect, eventData.screenPosition,
                                                                            eventData.pressCamera, out local))
                {
                    float along = axis == ScrollBarAxis.HorizontalAxis ? local.x : local.y;
                    if (along < 0f)
                        value -= m_Size;
                    else
                        value += m_Size;
                }
                yield return new WaitForEndOfFrame();
            }
            m_RepeatRoutine = null;
        }
    }
}
