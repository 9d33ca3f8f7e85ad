// What every layout container shares: the insets kept free inside its rect, where smaller content sits,
// the children that take part, the measured totals per axis (which parent containers read as this
// container's layout hints) and the placing of one child. Positions are measured from the rect's left
// and top edges.
using System.Collections.Generic;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public abstract class LayoutContainerBase : UIComponentBase, ILayoutElement, ILayoutDriver, ILayoutContainer
    {
        [SerializeField] RectOffset m_Insets = new RectOffset();
        [SerializeField] TextAnchor m_ContentAlignment = TextAnchor.UpperLeft;
        RectTransform m_Rect;
        readonly List<RectTransform> m_LayoutChildren = new List<RectTransform>();
        // The layout's record of each of those children, for the size queries and the placing, read by
        // index (a list's indexer is a real call each); the first m_LayoutChildren.Count entries count.
        LayoutRectRecord[] m_LayoutChildRecords = new LayoutRectRecord[0];
        // Written through the indexer, which the compiler does not count as an assignment.
        Vector2 m_TotalMin = Vector2.zero, m_TotalPreferred = Vector2.zero, m_TotalFlexible = Vector2.zero;

        protected LayoutContainerBase() { }

        public RectOffset insets
        {
            get { return m_Insets; }
            set { SetProperty(ref m_Insets, value); }
        }

        public TextAnchor contentAlignment
        {
            get { return m_ContentAlignment; }
            set { SetProperty(ref m_ContentAlignment, value); }
        }

        protected RectTransform rectCache
        {
            get
            {
                // The engine's null test, as the bool test inlines it shorter than == null.
                if (!m_Rect)
                    m_Rect = GetComponent<RectTransform>();
                return m_Rect;
            }
        }

        protected List<RectTransform> layoutChildren { get { return m_LayoutChildren; } }

        // The records of layoutChildren, in the same order; the first layoutChildren.Count entries count.
        internal LayoutRectRecord[] layoutChildRecords { get { return m_LayoutChildRecords; } }

        public virtual void MeasureHorizontal() { CollectLayoutChildren(); }

        public abstract void MeasureVertical();
        public abstract void DriveHorizontal();
        public abstract void DriveVertical();

        public virtual float minWidthHint { get { return m_TotalMin.x; } }
        public virtual float preferredWidthHint { get { return m_TotalPreferred.x; } }
        public virtual float flexibleWidthHint { get { return m_TotalFlexible.x; } }
        public virtual float minHeightHint { get { return m_TotalMin.y; } }
        public virtual float preferredHeightHint { get { return m_TotalPreferred.y; } }
        public virtual float flexibleHeightHint { get { return m_TotalFlexible.y; } }
        public virtual int hintPriority { get { return 0; } }

        protected float GetTotalMin(int axis) { return m_TotalMin[axis]; }
        protected float GetTotalPreferred(int axis) { return m_TotalPreferred[axis]; }
        protected float GetTotalFlexible(int axis) { return m_TotalFlexible[axis]; }

        protected void StoreAxisTotals(float min, float preferred, float flexible, int axis)
        {
            m_TotalMin[axis] = min;
            m_TotalPreferred[axis] = preferred;
            m_TotalFlexible[axis] = flexible;
            LayoutComponents.NoteHintsChanged(rectCache);
        }

        // Insets on both sides of the axis: left and right for axis 0, top and bottom for axis 1.
        protected float Padding(int axis) { return axis == 0 ? m_Insets.horizontal : m_Insets.vertical; }

        // Where content of requiredSize starts on the axis; a negative surplus makes it stick out.
        protected float AlignedStartOffset(int axis, float requiredSize)
        {
            return AlignedStartOffset(axis, requiredSize, rectCache.rect.size[axis], Padding(axis), LeadingInset(axis));
        }

        // The same from values the caller read once for all its children: every read of the rect or of
        // an inset is a call into the engine.
        protected float AlignedStartOffset(int axis, float requiredSize, float available, float padding, float leadingInset)
        {
            float surplus = available - (requiredSize + padding);
            int anchor = (int)m_ContentAlignment;
            float factor = axis == 0 ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
            return leadingInset + surplus * factor;
        }

        // The inset the axis starts from: left for axis 0, top for axis 1.
        protected float LeadingInset(int axis) { return axis == 0 ? m_Insets.left : m_Insets.top; }

        // Edges of the parent: 0 left for axis 0, 2 top for axis 1. Whether the child is active was
        // settled when the children were collected.
        protected void PlaceChild(RectTransform child, int axis, float position, float size)
        {
            if (!child)
                return;
            child.SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 2, position, size);
        }

        // The same for layout child i.
        internal void PlaceLayoutChild(int i, int axis, float position, float size)
        {
            RectTransform child = m_LayoutChildRecords[i].rect;
            if (!child)
                return;
            child.SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 2, position, size);
        }

        protected void MarkLayoutDirty()
        {
            if (IsActive())
                LayoutRebuildTask.MarkForRebuild(rectCache);
        }

        // Stores a changed value and marks the layout; the same value marks nothing.
        protected void SetProperty<T>(ref T current, T value)
        {
            if ((current == null && value == null) || (current != null && current.Equals(value)))
                return;
            current = value;
            MarkLayoutDirty();
        }

        bool IsRootContainer
        {
            get
            {
                Transform parent = rectCache.parent;
                if (parent == null)
                    return true;
                RectTransform parentRect = parent as RectTransform;
                if (parentRect == null)
                    return parent.GetComponent(typeof(ILayoutContainer)) == null;
                // Enabled or not.
                return !LayoutComponents.Filled(parentRect).holdsAnyContainer;
            }
        }

        void CollectLayoutChildren()
        {
            m_LayoutChildren.Clear();
            LayoutRectRecord record = LayoutComponents.Record(rectCache);
            LayoutComponents.ListChildren(record);
            if (m_LayoutChildRecords.Length < record.childCount)
                m_LayoutChildRecords = new LayoutRectRecord[record.childRecords.Length];
            int taken = 0;
            for (int i = 0; i < record.childCount; ++i)
            {
                LayoutRectRecord childRecord = record.childRecords[i];
                if (childRecord == null || !childRecord.rect || !childRecord.gameObject.activeInHierarchy)
                    continue;
                // Found whether enabled or not: a disabled exclusion still excludes. The passes have
                // mostly checked the child already in this run.
                if (!LayoutComponents.IsCurrent(childRecord))
                    LayoutComponents.Refreshed(childRecord);
                ILayoutExclusion exclusion = childRecord.exclusion;
                if (exclusion != null && exclusion.excludedFromLayout)
                    continue;
                m_LayoutChildren.Add(childRecord.rect);
                // Storing into the array costs a type check; the same children as last time need none.
                if (m_LayoutChildRecords[taken] != childRecord)
                    m_LayoutChildRecords[taken] = childRecord;
                ++taken;
            }
            for (int i = taken; i < m_LayoutChildRecords.Length && m_LayoutChildRecords[i] != null; ++i)
                m_LayoutChildRecords[i] = null;
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkLayoutDirty();
        }

        protected override void OnDisable()
        {
            LayoutRebuildTask.MarkForRebuild(rectCache);
            base.OnDisable();
        }

        protected override void OnDidApplyAnimationProperties() { MarkLayoutDirty(); }

        protected override void OnRectTransformDimensionsChange()
        {
            if (IsRootContainer)
                MarkLayoutDirty();
        }

        protected virtual void OnTransformChildrenChanged() { MarkLayoutDirty(); }
    }
}
