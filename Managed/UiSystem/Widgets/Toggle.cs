// An on/off widget: a primary-button click or a submit flips it, its check graphic fades in or out, and
// onValueChanged is raised with the new state. Toggles sharing a ToggleSet act as radio buttons. A toggle
// belongs to its set's member list exactly while it is enabled; the group reference survives disabling.
// A set that was destroyed counts as none (engine null test), so its toggles act alone.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class Toggle : SelectableBase, IPointerClickHandler, ISubmitHandler, ICanvasElement
    {
        // Seconds the check graphic takes to fade in or out.
        const float kCheckFadeTime = 0.1f;

        [SerializeField] Graphic m_CheckGraphic;
        [SerializeField] ToggleSet m_Group;
        [SerializeField] ToggleChangeEvent m_OnValueChanged = new ToggleChangeEvent();
        [SerializeField] ToggleFadeMode m_FadeMode = ToggleFadeMode.FadeCheck;
        [SerializeField] bool m_IsOn;

        protected Toggle() { }

        public Graphic checkGraphic { get { return m_CheckGraphic; } set { m_CheckGraphic = value; } }
        public ToggleChangeEvent onValueChanged { get { return m_OnValueChanged; } set { m_OnValueChanged = value; } }
        public ToggleFadeMode fadeMode { get { return m_FadeMode; } set { m_FadeMode = value; } }

        // Leaves the old set and joins the new one; a toggle that is on switches the new set's others off.
        public ToggleSet group
        {
            get { return m_Group; }
            set
            {
                SetMembership(value, true);
                PlayCheckFade(true);
            }
        }

        public bool isOn
        {
            get { return m_IsOn; }
            set { Set(value, true); }
        }

        public void Set(bool value, bool raiseEvent)
        {
            if (m_IsOn == value)
                return;
            m_IsOn = value;
            if (m_Group != null && IsActive())
            {
                // In a set that must keep one on, the last one on cannot be switched off by itself.
                if (m_IsOn || (!m_Group.AnyToggleOn() && !m_Group.allowAllOff))
                {
                    m_IsOn = true;
                    m_Group.NotifyToggleOn(this);
                }
            }
            PlayCheckFade(m_FadeMode == ToggleFadeMode.NoFade);
            if (raiseEvent)
                m_OnValueChanged.Invoke(m_IsOn);
        }

        // Fully opaque when on, transparent when off; the time scale does not slow it.
        public void PlayCheckFade(bool instant)
        {
            if (m_CheckGraphic == null)
                return;
            m_CheckGraphic.FadeAlpha(m_IsOn ? 1f : 0f, instant ? 0f : kCheckFadeTime, true);
        }

        public virtual void OnPointerClicked(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left)
                return;
            FlipByUser();
        }

        public virtual void OnSubmitted(BaseEventData eventData) { FlipByUser(); }

        // A toggle draws nothing of its own.
        public virtual void Rebuild(CanvasRebuildStage executing) { }

        protected override void OnEnable()
        {
            base.OnEnable();
            SetMembership(m_Group, false);
            PlayCheckFade(true);
        }

        protected override void OnDisable()
        {
            SetMembership(null, false);
            base.OnDisable();
        }

        protected override void Start() { PlayCheckFade(true); }

        void FlipByUser()
        {
            if (!IsActive() || !CanInteract())
                return;
            isOn = !isOn;
        }

        // assign false re-registers with (or leaves) the current set without changing the reference.
        void SetMembership(ToggleSet newSet, bool assign)
        {
            ToggleSet oldSet = m_Group;
            if (oldSet != null)
                oldSet.UnregisterToggle(this);
            if (assign)
                m_Group = newSet;
            if (m_Group != null && IsActive())
                m_Group.RegisterToggle(this);
            if (newSet != null && newSet != oldSet && m_IsOn && IsActive())
                m_Group.NotifyToggleOn(this);
        }
    }
}
