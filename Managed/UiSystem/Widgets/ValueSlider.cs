// A widget holding a float between a lowest and a highest value, optionally whole numbers only. It shows
// the value by stretching a fill rect (or revealing a fill sprite) and by moving a knob along its container,
// and changes it by pointer drags, clicks on the track and navigation moves along its own axis.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class ValueSlider : SelectableBase, IDragHandler, IInitializePotentialDragHandler, ICanvasElement
    {
        [SerializeField] RectTransform m_FillArea;
        [SerializeField] RectTransform m_KnobRect;
        [SerializeField] SliderChangeEvent m_ValueChanged = new SliderChangeEvent();
        SpriteGraphic m_FillImage;
        Transform m_FillTransform;
        RectTransform m_FillContainer;
        Transform m_KnobTransform;
        RectTransform m_KnobContainer;
        [SerializeField] SliderDirection m_FillDirection = SliderDirection.FillsRight;
        [SerializeField] float m_Lowest;
        [SerializeField] float m_Highest = 1f;
        [SerializeField] bool m_IntegerSteps;
        [SerializeField] float m_CurrentValue = 1f;
        Vector2 m_GrabOffset = Vector2.zero;

        protected ValueSlider() { }

        public RectTransform fillArea
        {
            get { return m_FillArea; }
            set
            {
                if (!PropertyChangeHelper.SetReferenceIfChanged(ref m_FillArea, value))
                    return;
                UpdateCachedReferences();
                UpdateVisuals();
            }
        }

        public RectTransform knobRect
        {
            get { return m_KnobRect; }
            set
            {
                if (!PropertyChangeHelper.SetReferenceIfChanged(ref m_KnobRect, value))
                    return;
                UpdateCachedReferences();
                UpdateVisuals();
            }
        }

        public SliderDirection fillDirection
        {
            get { return m_FillDirection; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_FillDirection, value))
                    UpdateVisuals();
            }
        }

        public float lowest
        {
            get { return m_Lowest; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_Lowest, value))
                    ReclampAfterRangeChange();
            }
        }

        public float highest
        {
            get { return m_Highest; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_Highest, value))
                    ReclampAfterRangeChange();
            }
        }

        public bool integerSteps
        {
            get { return m_IntegerSteps; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_IntegerSteps, value))
                    ReclampAfterRangeChange();
            }
        }

        // Math.Round rounds half to even, so 2.5 reads 2 and 3.5 reads 4.
        public float value
        {
            get { return m_IntegerSteps ? (float)System.Math.Round(m_CurrentValue) : m_CurrentValue; }
            set { Set(value); }
        }

        public float fraction
        {
            get
            {
                if (Mathf.Approximately(m_Lowest, m_Highest))
                    return 0f;
                return Mathf.Clamp01((value - m_Lowest) / (m_Highest - m_Lowest));
            }
            set { this.value = m_Lowest + (m_Highest - m_Lowest) * Mathf.Clamp01(value); }
        }

        public float stepSize { get { return m_IntegerSteps ? 1f : (m_Highest - m_Lowest) * 0.1f; } }

        public SliderChangeEvent valueChanged { get { return m_ValueChanged; } set { m_ValueChanged = value; } }

        int axis { get { return (m_FillDirection == SliderDirection.FillsRight || m_FillDirection == SliderDirection.FillsLeft) ? 0 : 1; } }

        bool reversed { get { return m_FillDirection == SliderDirection.FillsLeft || m_FillDirection == SliderDirection.FillsDown; } }

        public void Set(float input) { Set(input, true); }

        protected virtual void Set(float input, bool notify)
        {
            float v = input < m_Lowest ? m_Lowest : (input > m_Highest ? m_Highest : input);
            if (m_IntegerSteps)
                v = (float)System.Math.Round(v);
            if (v == m_CurrentValue)
                return;
            m_CurrentValue = v;
            UpdateVisuals();
            if (notify)
                m_ValueChanged.Invoke(v);
        }

        public void SetDirection(SliderDirection direction, bool includeRectLayouts)
        {
            int oldAxis = axis;
            bool oldReversed = reversed;
            fillDirection = direction;
            if (includeRectLayouts)
                AxisWidgetMoves.FlipLayouts(transform, axis != oldAxis, reversed != oldReversed, axis);
        }

        // A slider draws nothing of its own.
        public virtual void Rebuild(CanvasRebuildStage executing) { }

        public virtual void OnDragCandidate(PointerEventData eventData) { eventData.applyDragThreshold = false; }

        public virtual void OnDragged(PointerEventData eventData)
        {
            if (MayDrag(eventData))
                UpdateDrag(eventData, eventData.pressCamera);
        }

        // A press on the knob remembers where it was grabbed, so the value holds until the pointer moves; a
        // press elsewhere on the track jumps the value to the press.
        public override void OnPointerPressed(PointerEventData eventData)
        {
            if (!MayDrag(eventData))
                return;
            base.OnPointerPressed(eventData);
            m_GrabOffset = Vector2.zero;
            if (m_KnobContainer != null &&
                RectTransformUtility.RectangleContainsScreenPoint(m_KnobRect, eventData.screenPosition, eventData.hoverCamera))
            {
                Vector2 local;
                if (RectTransformUtility.ScreenPointToLocalPointInRectangle(m_KnobRect, eventData.screenPosition,
                                                                            eventData.pressCamera, out local))
                    m_GrabOffset = local;
                return;
            }
            UpdateDrag(eventData, eventData.pressCamera);
        }

        // Moves along the slider's own axis change the value while no widget lies that way; others navigate.
        public override void OnMoved(MoveEventData eventData)
        {
            int sign = IsActive() && CanInteract()
                           ? AxisWidgetMoves.StepSign(this, eventData.moveDirection, axis == 0, reversed)
                           : 0;
            if (sign != 0)
                Set(value + sign * stepSize);
            else
                base.OnMoved(eventData);
        }

        // With automatic navigation the slider keeps its own axis for changing the value.
        public override SelectableBase FindLeft()
        {
            return navigation.mode == NavigationMode.BothAxes && axis == 0 ? null : base.FindLeft();
        }

        public override SelectableBase FindRight()
        {
            return navigation.mode == NavigationMode.BothAxes && axis == 0 ? null : base.FindRight();
        }

        public override SelectableBase FindUp()
        {
            return navigation.mode == NavigationMode.BothAxes && axis == 1 ? null : base.FindUp();
        }

        public override SelectableBase FindDown()
        {
            return navigation.mode == NavigationMode.BothAxes && axis == 1 ? null : base.FindDown();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            UpdateCachedReferences();
            Set(m_CurrentValue, false);
            UpdateVisuals();
        }

        protected override void OnRectTransformDimensionsChange() { UpdateVisuals(); }

        void ReclampAfterRangeChange()
        {
            Set(m_CurrentValue);
            UpdateVisuals();
        }

        bool MayDrag(PointerEventData eventData)
        {
            return IsActive() && CanInteract() && eventData.button == PointerButton.Left;
        }

        void UpdateCachedReferences()
        {
            if (m_FillArea != null)
            {
                m_FillTransform = m_FillArea.transform;
                m_FillImage = m_FillArea.GetComponent<SpriteGraphic>();
                if (m_FillTransform.parent != null)
                    m_FillContainer = m_FillTransform.parent.GetComponent<RectTransform>();
            }
            else
            {
                m_FillContainer = null;
                m_FillImage = null;
            }
            if (m_KnobRect != null)
            {
                m_KnobTransform = m_KnobRect.transform;
                // A knob without a parent keeps the container it had.
                if (m_KnobTransform.parent != null)
                    m_KnobContainer = m_KnobTransform.parent.GetComponent<RectTransform>();
            }
            else
            {
                m_KnobContainer = null;
            }
        }

        void UpdateVisuals()
        {
            float n = fraction;
            int a = axis;
            if (m_FillContainer != null)
            {
                Vector2 anchorMin = Vector2.zero;
                Vector2 anchorMax = Vector2.one;
                if (m_FillImage != null && m_FillImage.drawMode == SpriteDrawMode.Reveal)
                    m_FillImage.revealAmount = n;
                else if (reversed)
                    anchorMin[a] = 1f - n;
                else
                    anchorMax[a] = n;
                m_FillArea.anchorMin = anchorMin;
                m_FillArea.anchorMax = anchorMax;
            }
            if (m_KnobContainer != null)
            {
                Vector2 anchorMin = Vector2.zero;
                Vector2 anchorMax = Vector2.one;
                anchorMin[a] = anchorMax[a] = reversed ? 1f - n : n;
                m_KnobRect.anchorMin = anchorMin;
                m_KnobRect.anchorMax = anchorMax;
            }
        }

        void UpdateDrag(PointerEventData eventData, Camera camera)
        {
            RectTransform clickRect = m_KnobContainer != null ? m_KnobContainer : m_FillContainer;
            if (clickRect == null)
                return;
            Rect area = clickRect.rect;
            float span = area.size[axis];
            if (!(span > 0f))
                return;
            Vector2 local;
            if (!RectTransformUtility.ScreenPointToLocalPointInRectangle(clickRect, eventData.screenPosition, camera, out local))
                return;
            local -= area.position;
            float t = Mathf.Clamp01((local - m_GrabOffset)[axis] / span);
            fraction = reversed ? 1f - t : t;
        }
    }
}
