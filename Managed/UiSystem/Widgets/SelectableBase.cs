// The base of every interactive widget. It combines its own interactionEnabled switch with the canvas
// groups above it, turns the pointer and selection flags into a visual state and shows it by a tint, a
// sprite swap or an animator trigger, and answers keyboard or gamepad moves with the widget lying best in
// the move's direction (or an explicit target). The enabled widgets, in enabling order, are the candidates.
// A state change only fades a canvas renderer's colour or marks the graphic dirty; the canvas rebuild
// registry draws the graphic before the canvases render. Main thread only.
using System.Collections.Generic;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class SelectableBase : UIComponentBase, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
                                  IPointerUpHandler, ISelectHandler, IDeselectHandler, IMoveHandler
    {
        // The enabled widgets, in the order they were enabled.
        static List<SelectableBase> activeWidgets = new List<SelectableBase>();

        [SerializeField] NavigationSettings m_Navigation = NavigationSettings.defaults;
        [SerializeField] TransitionKind m_TransitionKind = TransitionKind.Tint;
        [SerializeField] ColorBlock m_TintColors = ColorBlock.defaults;
        [SerializeField] StateSprites m_StateSprites;
        [SerializeField] StateTriggerNames m_TriggerNames = new StateTriggerNames();
        [SerializeField] Graphic m_VisualTarget;
        [SerializeField] bool m_InteractionEnabled = true;

        bool m_ParentGroupsAllow = true;
        VisualState m_CurrentVisualState = VisualState.Idle;
        readonly List<CanvasGroup> m_GroupScratchList = new List<CanvasGroup>();
        bool m_Hovered;
        bool m_Held;
        bool m_Focused;

        protected SelectableBase() { }

        public NavigationSettings navigation
        {
            get { return m_Navigation; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_Navigation, value)) OnPropertyChanged(); }
        }

        public TransitionKind transitionKind
        {
            get { return m_TransitionKind; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_TransitionKind, value)) OnPropertyChanged(); }
        }

        public ColorBlock tintColors
        {
            get { return m_TintColors; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_TintColors, value)) OnPropertyChanged(); }
        }

        public StateSprites stateSprites
        {
            get { return m_StateSprites; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_StateSprites, value)) OnPropertyChanged(); }
        }

        public StateTriggerNames triggerNames
        {
            get { return m_TriggerNames; }
            set { if (PropertyChangeHelper.SetReferenceIfChanged(ref m_TriggerNames, value)) OnPropertyChanged(); }
        }

        public Graphic visualTarget
        {
            get { return m_VisualTarget; }
            set { if (PropertyChangeHelper.SetReferenceIfChanged(ref m_VisualTarget, value)) OnPropertyChanged(); }
        }

        public bool interactionEnabled
        {
            get { return m_InteractionEnabled; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_InteractionEnabled, value)) OnPropertyChanged(); }
        }

        // For subclasses; setting them refreshes nothing.
        protected bool hovered { get { return m_Hovered; } set { m_Hovered = value; } }
        protected bool held { get { return m_Held; } set { m_Held = value; } }
        protected bool focused { get { return m_Focused; } set { m_Focused = value; } }

        protected VisualState currentVisualState { get { return m_CurrentVisualState; } }

        // The visual target when it is a sprite graphic; setting assigns the target without a refresh.
        public SpriteGraphic visualTargetImage
        {
            get { return m_VisualTarget as SpriteGraphic; }
            set { m_VisualTarget = value; }
        }

        public Animator animatorComponent { get { return GetComponent<Animator>(); } }

        // The list itself, not a copy: the enabled widgets in enabling order.
        public static List<SelectableBase> GetActiveWidgets() { return activeWidgets; }

        // Slot order of the operations this class adds: CanInteract, ClearVisualState, ApplyVisualState,
        // FindLeft, FindRight, FindUp, FindDown, OnMoved, OnPointerPressed, OnPointerReleased, OnPointerEntered,
        // OnPointerExited, OnSelected, OnDeselected, SelectThis.
        public virtual bool CanInteract() { return m_ParentGroupsAllow && m_InteractionEnabled; }

        protected virtual void ClearVisualState()
        {
            string idleTrigger = m_TriggerNames.idleTrigger;
            m_Hovered = false;
            m_Held = false;
            m_Focused = false;
            switch (m_TransitionKind)
            {
                case TransitionKind.Tint: StartTint(Color.white, true); break;
                case TransitionKind.SwapSprite: ShowSprite(null); break;
                case TransitionKind.AnimatorTrigger: FireTrigger(idleTrigger); break;
            }
        }

        protected virtual void ApplyVisualState(VisualState state, bool instant)
        {
            Color colour;
            Sprite sprite;
            string trigger;
            switch (state)
            {
                case VisualState.Idle:
                    colour = m_TintColors.idleColor; sprite = null; trigger = m_TriggerNames.idleTrigger; break;
                case VisualState.Hovered:
                    colour = m_TintColors.hoveredColor; sprite = m_StateSprites.hoverSprite; trigger = m_TriggerNames.hoverTrigger; break;
                case VisualState.Pushed:
                    colour = m_TintColors.pushedColor; sprite = m_StateSprites.pushedSprite; trigger = m_TriggerNames.pushedTrigger; break;
                case VisualState.Unavailable:
                    colour = m_TintColors.unavailableColor; sprite = m_StateSprites.unavailableSprite; trigger = m_TriggerNames.unavailableTrigger; break;
                default:
                    colour = Color.black; sprite = null; trigger = string.Empty; break;
            }
            if (!gameObject.activeInHierarchy)
                return;
            switch (m_TransitionKind)
            {
                case TransitionKind.Tint: StartTint(colour * m_TintColors.tintMultiplier, instant); break;
                case TransitionKind.SwapSprite: ShowSprite(sprite); break;
                case TransitionKind.AnimatorTrigger: FireTrigger(trigger); break;
            }
        }

        public virtual SelectableBase FindLeft() { return FindAlong(m_Navigation.leftTarget, 1, new Vector3(-1, 0, 0)); }
        public virtual SelectableBase FindRight() { return FindAlong(m_Navigation.rightTarget, 1, new Vector3(1, 0, 0)); }
        public virtual SelectableBase FindUp() { return FindAlong(m_Navigation.upTarget, 2, new Vector3(0, 1, 0)); }
        public virtual SelectableBase FindDown() { return FindAlong(m_Navigation.downTarget, 2, new Vector3(0, -1, 0)); }

        public virtual void OnMoved(MoveEventData eventData)
        {
            switch (eventData.moveDirection)
            {
                case NavDirection.Left: MoveSelectionTo(eventData, FindLeft()); break;
                case NavDirection.Up: MoveSelectionTo(eventData, FindUp()); break;
                case NavDirection.Right: MoveSelectionTo(eventData, FindRight()); break;
                case NavDirection.Down: MoveSelectionTo(eventData, FindDown()); break;
            }
        }

        // Only the primary button presses a widget; a press also selects it when it takes part in navigation.
        public virtual void OnPointerPressed(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left)
                return;
            if (CanInteract() && m_Navigation.mode != NavigationMode.NoNavigation)
            {
                EventSystem system = EventSystem.activeInstance;
                if (system != null)
                    system.Select(gameObject, eventData);
            }
            m_Held = true;
            RefreshVisualState(eventData);
        }

        public virtual void OnPointerReleased(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left)
                return;
            m_Held = false;
            RefreshVisualState(eventData);
        }

        public virtual void OnPointerEntered(PointerEventData eventData)
        {
            m_Hovered = true;
            RefreshVisualState(eventData);
        }

        public virtual void OnPointerExited(PointerEventData eventData)
        {
            m_Hovered = false;
            RefreshVisualState(eventData);
        }

        public virtual void OnSelected(BaseEventData eventData)
        {
            m_Focused = true;
            RefreshVisualState(eventData);
        }

        public virtual void OnDeselected(BaseEventData eventData)
        {
            m_Focused = false;
            RefreshVisualState(eventData);
        }

        // Refused while the event system is already changing the selection (from a select handler).
        public virtual void SelectThis()
        {
            EventSystem system = EventSystem.activeInstance;
            if (system == null || system.selectionInProgress)
                return;
            system.Select(gameObject);
        }

        protected override void Awake()
        {
            if (m_VisualTarget == null)
                m_VisualTarget = GetComponent<Graphic>();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            activeWidgets.Add(this);
            m_CurrentVisualState = m_Focused ? VisualState.Hovered : VisualState.Idle;
            ApplyCurrentVisualState(true);
        }

        protected override void OnDisable()
        {
            activeWidgets.Remove(this);
            ClearVisualState();
            base.OnDisable();
        }

        // Every group on a level is read (an ignoring group beside a blocking one still blocks); a group that
        // is not interactable or that ignores its parents ends the walk after its level.
        protected override void OnCanvasGroupChanged()
        {
            bool allow = true;
            Transform level = transform;
            while (level != null)
            {
                level.GetComponents(m_GroupScratchList);
                bool stop = false;
                for (int i = 0; i < m_GroupScratchList.Count; ++i)
                {
                    if (!m_GroupScratchList[i].interactable)
                    {
                        allow = false;
                        stop = true;
                    }
                    if (m_GroupScratchList[i].ignoreParentGroups)
                        stop = true;
                }
                if (stop)
                    break;
                level = level.parent;
            }
            if (allow != m_ParentGroupsAllow)
            {
                m_ParentGroupsAllow = allow;
                OnPropertyChanged();
            }
        }

        protected override void OnDidApplyAnimationProperties() { OnPropertyChanged(); }

        protected void OnPropertyChanged() { ApplyCurrentVisualState(false); }

        protected bool IsPressedNow() { return IsActive() && m_Hovered && m_Held; }

        protected bool IsHighlightedFor(BaseEventData eventData)
        {
            if (!IsActive() || IsPressedNow())
                return false;
            bool highlighted = m_Focused;
            if (eventData != null && eventData.GetType() == typeof(PointerEventData))
            {
                GameObject pressed = ((PointerEventData)eventData).pressedObject;
                highlighted |= (m_Held && !m_Hovered && pressed == gameObject) ||
                               (!m_Held && m_Hovered && pressed == gameObject) ||
                               (!m_Held && m_Hovered && pressed == null);
            }
            else
            {
                highlighted |= m_Hovered;
            }
            return highlighted;
        }

        protected void RecomputeVisualState(BaseEventData eventData)
        {
            if (IsPressedNow())
                m_CurrentVisualState = VisualState.Pushed;
            else if (IsHighlightedFor(eventData))
                m_CurrentVisualState = VisualState.Hovered;
            else
                m_CurrentVisualState = VisualState.Idle;
        }

        protected void RefreshVisualState(BaseEventData eventData)
        {
            if (!IsActive())
                return;
            RecomputeVisualState(eventData);
            ApplyCurrentVisualState(false);
        }

        // The shown state may be Unavailable while the computed one is not.
        protected void ApplyCurrentVisualState(bool instant)
        {
            VisualState state = m_CurrentVisualState;
            if (IsActive() && !CanInteract())
                state = VisualState.Unavailable;
            ApplyVisualState(state, instant);
        }

        void StartTint(Color colour, bool instant)
        {
            if (m_VisualTarget == null)
                return;
            m_VisualTarget.FadeColor(colour, instant ? 0f : m_TintColors.fadeTime, true, true);
        }

        // Null shows the graphic's own sprite again.
        void ShowSprite(Sprite sprite)
        {
            SpriteGraphic image = visualTargetImage;
            if (image == null)
                return;
            image.substituteSprite = sprite;
        }

        // Every trigger of the four is reset first, so only the new state's one is left set.
        void FireTrigger(string name)
        {
            Animator animator = animatorComponent;
            if (animator == null || !animator.enabled || !animator.isActiveAndEnabled ||
                animator.runtimeAnimatorController == null || string.IsNullOrEmpty(name))
                return;
            animator.ResetTrigger(m_TriggerNames.idleTrigger);
            animator.ResetTrigger(m_TriggerNames.pushedTrigger);
            animator.ResetTrigger(m_TriggerNames.hoverTrigger);
            animator.ResetTrigger(m_TriggerNames.unavailableTrigger);
            animator.SetTrigger(name);
        }

        SelectableBase FindAlong(SelectableBase explicitTarget, int axisBit, Vector3 localDirection)
        {
            if (m_Navigation.mode == NavigationMode.ExplicitTargets)
                return explicitTarget;
            if (((int)m_Navigation.mode & axisBit) == 0)
                return null;
            return FindNearestInDirection(transform.rotation * localDirection);
        }

        // The enabled widget whose centre lies most nearly along the direction from this widget's edge,
        // weighted towards near ones (dot over squared distance); the earlier enabled wins a tie.
        public SelectableBase FindNearestInDirection(Vector3 worldDirection)
        {
            Vector3 direction = worldDirection.normalized;
            Vector3 localDirection = Quaternion.Inverse(transform.rotation) * direction;
            Vector3 origin = transform.TransformPoint(
                EdgePointInDirection(transform as RectTransform, new Vector2(localDirection.x, localDirection.y)));
            float bestScore = float.NegativeInfinity;
            SelectableBase best = null;
            for (int i = 0; i < activeWidgets.Count; ++i)
            {
                SelectableBase candidate = activeWidgets[i];
                if (candidate == this || candidate == null)
                    continue;
                if (!candidate.CanInteract() || candidate.navigation.mode == NavigationMode.NoNavigation)
                    continue;
                RectTransform candidateRect = candidate.transform as RectTransform;
                Vector3 centre = candidateRect != null ? (Vector3)candidateRect.rect.center : Vector3.zero;
                Vector3 offset = candidate.transform.TransformPoint(centre) - origin;
                float along = Vector3.Dot(direction, offset);
                if (along <= 0)
                    continue;
                float score = along / offset.sqrMagnitude;
                if (score > bestScore)
                {
                    bestScore = score;
                    best = candidate;
                }
            }
            return best;
        }

        // The point of the rect's edge the direction points at (the direction moved onto the unit square);
        // a zero direction gives the centre, a null rect the origin.
        public static Vector3 EdgePointInDirection(RectTransform rect, Vector2 direction)
        {
            if (rect == null)
                return Vector3.zero;
            if (direction != Vector2.zero)
                direction /= Mathf.Max(Mathf.Abs(direction.x), Mathf.Abs(direction.y));
            Rect area = rect.rect;
            Vector2 point = area.center + Vector2.Scale(area.size, direction * 0.5f);
            return new Vector3(point.x, point.y, 0);
        }

        // A target that is gone, null or inactive leaves the selection where it is.
        protected void MoveSelectionTo(BaseEventData eventData, SelectableBase target)
        {
            if (target != null && target.IsActive())
                eventData.selectedObject = target.gameObject;
        }
    }
}
