// Sets its rect's width and/or height to the minimum or preferred size the rect's layout elements
// report, in the layout passes, before the rect's other drivers.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class ContentSizeDriver : UIComponentBase, ILayoutDriver, ILayoutSelfDriver
    {
        [SerializeField] SizeFitRule m_HorizontalFit = SizeFitRule.NoFit;
        [SerializeField] SizeFitRule m_VerticalFit = SizeFitRule.NoFit;
        RectTransform m_Rect;

        protected ContentSizeDriver() { }

        public SizeFitRule horizontalFit
        {
            get { return m_HorizontalFit; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_HorizontalFit, value)) MarkDirty(); }
        }

        public SizeFitRule verticalFit
        {
            get { return m_VerticalFit; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_VerticalFit, value)) MarkDirty(); }
        }

        RectTransform rectCache
        {
            get
            {
                if (m_Rect == null)
                    m_Rect = GetComponent<RectTransform>();
                return m_Rect;
            }
        }

        public virtual void DriveHorizontal() { FitAxis(0); }

        public virtual void DriveVertical() { FitAxis(1); }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkDirty();
        }

        protected override void OnDisable()
        {
            LayoutRebuildTask.MarkForRebuild(rectCache);
            base.OnDisable();
        }

        protected override void OnRectTransformDimensionsChange() { MarkDirty(); }

        protected void MarkDirty()
        {
            if (IsActive())
                LayoutRebuildTask.MarkForRebuild(rectCache);
        }

        void FitAxis(int axis)
        {
            SizeFitRule rule = axis == 0 ? m_HorizontalFit : m_VerticalFit;
            if (rule == SizeFitRule.NoFit)
                return;
            RectTransform rect = rectCache;
            float size = rule == SizeFitRule.FitMinimum ? LayoutQuery.QueryMinSize(rect, axis) : LayoutQuery.QueryPreferredSize(rect, axis);
            rect.SetSizeWithCurrentAnchors(axis, size);
        }
    }
}
