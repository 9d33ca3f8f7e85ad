// Sizes a designer sets on a rect to override what its other components report (at priority 1, so any
// non-negative value here wins over theirs), or a switch that takes the rect out of its parent
// container. A negative value (the default −1) is no opinion.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class LayoutSizeHints : UIComponentBase, ILayoutElement, ILayoutExclusion
    {
        [SerializeField] bool m_ExcludedFromLayout;
        [SerializeField] float m_WidthMin = -1;
        [SerializeField] float m_HeightMin = -1;
        [SerializeField] float m_WidthPreferred = -1;
        [SerializeField] float m_HeightPreferred = -1;
        [SerializeField] float m_WidthFlexible = -1;
        [SerializeField] float m_HeightFlexible = -1;

        protected LayoutSizeHints() { }

        protected override void Awake()
        {
            base.Awake();
            LoadedLayoutValues.KeepFinite(this, "widthMin", ref m_WidthMin, -1);
            LoadedLayoutValues.KeepFinite(this, "heightMin", ref m_HeightMin, -1);
            LoadedLayoutValues.KeepFinite(this, "widthPreferred", ref m_WidthPreferred, -1);
            LoadedLayoutValues.KeepFinite(this, "heightPreferred", ref m_HeightPreferred, -1);
            LoadedLayoutValues.KeepFinite(this, "widthFlexible", ref m_WidthFlexible, -1);
            LoadedLayoutValues.KeepFinite(this, "heightFlexible", ref m_HeightFlexible, -1);
        }

        public virtual bool excludedFromLayout
        {
            get { return m_ExcludedFromLayout; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_ExcludedFromLayout, value)) HintsChanged(); }
        }

        public virtual float widthMin
        {
            get { return m_WidthMin; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_WidthMin, value)) HintsChanged(); }
        }

        public virtual float heightMin
        {
            get { return m_HeightMin; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_HeightMin, value)) HintsChanged(); }
        }

        public virtual float widthPreferred
        {
            get { return m_WidthPreferred; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_WidthPreferred, value)) HintsChanged(); }
        }

        public virtual float heightPreferred
        {
            get { return m_HeightPreferred; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_HeightPreferred, value)) HintsChanged(); }
        }

        public virtual float widthFlexible
        {
            get { return m_WidthFlexible; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_WidthFlexible, value)) HintsChanged(); }
        }

        public virtual float heightFlexible
        {
            get { return m_HeightFlexible; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_HeightFlexible, value)) HintsChanged(); }
        }

        public virtual void MeasureHorizontal() { }

        public virtual void MeasureVertical() { }

        public virtual float minWidthHint { get { return m_WidthMin; } }
        public virtual float preferredWidthHint { get { return m_WidthPreferred; } }
        public virtual float flexibleWidthHint { get { return m_WidthFlexible; } }
        public virtual float minHeightHint { get { return m_HeightMin; } }
        public virtual float preferredHeightHint { get { return m_HeightPreferred; } }
        public virtual float flexibleHeightHint { get { return m_HeightFlexible; } }
        public virtual int hintPriority { get { return 1; } }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkLayoutDirty();
        }

        protected override void OnDisable()
        {
            MarkLayoutDirty();
            base.OnDisable();
        }

        protected override void OnTransformParentChanged() { MarkLayoutDirty(); }

        protected override void OnBeforeTransformParentChanged() { MarkLayoutDirty(); }

        // An animation writes the fields without the setters.
        protected override void OnDidApplyAnimationProperties() { HintsChanged(); }

        // The layout keeps resolved sizes for the rest of its run: a new value tells it they are stale.
        void HintsChanged()
        {
            LayoutComponents.NoteHintsChanged(transform as RectTransform);
            MarkLayoutDirty();
        }

        protected void MarkLayoutDirty()
        {
            if (IsActive())
                LayoutRebuildTask.MarkForRebuild(transform as RectTransform);
        }
    }
}
