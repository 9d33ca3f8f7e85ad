// Keeps its rect at a width-to-height ratio: one side follows the other, or the rect fits inside or
// covers its parent. It sizes the rect as soon as something changes rather than in the layout passes.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class AspectRatioKeeper : UIComponentBase, ILayoutDriver, ILayoutSelfDriver
    {
        [SerializeField] AspectKeepMode m_KeepMode = AspectKeepMode.NoKeep;
        [SerializeField] float m_AspectRatio = 1;
        RectTransform m_Rect;

        protected AspectRatioKeeper() { }

        public AspectKeepMode keepMode
        {
            get { return m_KeepMode; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_KeepMode, value)) MarkDirty(); }
        }

        // Width divided by height.
        public float aspectRatio
        {
            get { return m_AspectRatio; }
            set { if (PropertyChangeHelper.SetValueIfChanged(ref m_AspectRatio, value)) MarkDirty(); }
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

        public virtual void DriveHorizontal() { }

        public virtual void DriveVertical() { }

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

        protected override void OnRectTransformDimensionsChange() { ApplyAspect(); }

        protected void MarkDirty()
        {
            if (IsActive())
                ApplyAspect();
        }

        void ApplyAspect()
        {
            if (!IsActive())
                return;
            RectTransform rect = rectCache;
            Rect area = rect.rect;
            switch (m_KeepMode)
            {
            case AspectKeepMode.WidthDrivesHeight:
                rect.SetSizeWithCurrentAnchors(1, area.width / m_AspectRatio);
                break;
            case AspectKeepMode.HeightDrivesWidth:
                rect.SetSizeWithCurrentAnchors(0, area.height * m_AspectRatio);
                break;
            case AspectKeepMode.FitInsideParent:
            case AspectKeepMode.CoverParent:
            {
                rect.anchorMin = Vector2.zero;
                rect.anchorMax = Vector2.one;
                rect.anchoredPosition = Vector2.zero;
                Vector2 delta = Vector2.zero;
                Vector2 parent = ParentSize();
                if ((parent.y * m_AspectRatio < parent.x) != (m_KeepMode == AspectKeepMode.FitInsideParent))
                    delta.y = SizeDeltaFor(parent.x / m_AspectRatio, 1);
                else
                    delta.x = SizeDeltaFor(parent.y * m_AspectRatio, 0);
                rect.sizeDelta = delta;
                break;
            }
            default:
                break;
            }
        }

        float SizeDeltaFor(float size, int axis)
        {
            RectTransform rect = rectCache;
            return size - ParentSize()[axis] * (rect.anchorMax[axis] - rect.anchorMin[axis]);
        }

        Vector2 ParentSize()
        {
            RectTransform parent = rectCache.parent as RectTransform;
            return parent == null ? Vector2.zero : parent.rect.size;
        }
    }
}
