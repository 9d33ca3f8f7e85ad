// Children in one line with a gap between neighbours: along the line each child grows from its minimum
// towards its preferred size in proportion to the space there is, and only space beyond the preferred
// total is shared by flexible weight; across the line each child fills the inner size within its limits.
using System.Runtime.CompilerServices;

namespace NorvoEngine.UI
{
    public abstract class LinearLayoutContainer : LayoutContainerBase
    {
        [SerializeField] float m_Gap;
        [SerializeField] bool m_StretchChildrenX = true;
        [SerializeField] bool m_StretchChildrenY = true;

        protected LinearLayoutContainer() { }

        protected override void Awake()
        {
            base.Awake();
            LoadedLayoutValues.KeepFinite(this, "gap", ref m_Gap, 0f);
        }

        public float gap
        {
            get { return m_Gap; }
            set { SetProperty(ref m_Gap, value); }
        }

        // On: every child counts with a flexible size of at least 1 on that axis.
        public bool stretchChildrenX
        {
            get { return m_StretchChildrenX; }
            set { SetProperty(ref m_StretchChildrenX, value); }
        }

        public bool stretchChildrenY
        {
            get { return m_StretchChildrenY; }
            set { SetProperty(ref m_StretchChildrenY, value); }
        }

        // vertical: the line runs top to bottom (a column); across is the axis that crosses the line.
        protected void MeasureAlongAxis(int axis, bool vertical)
        {
            float pad = Padding(axis);
            float minTotal = pad, preferredTotal = pad, flexTotal = 0;
            bool across = vertical ^ (axis == 1);
            for (int i = 0; i < layoutChildren.Count; ++i)
            {
                LayoutRectRecord child = SizedChild(i, axis);
                float min = child.sizesMin, preferred = child.sizesPreferred, flexible = CountedFlexible(child, axis);
                if (across)
                {
                    minTotal = Max(min + pad, minTotal);
                    preferredTotal = Max(preferred + pad, preferredTotal);
                    flexTotal = Max(flexible, flexTotal);
                }
                else
                {
                    minTotal += min + m_Gap;
                    preferredTotal += preferred + m_Gap;
                    flexTotal += flexible;
                }
            }
            if (!across && layoutChildren.Count > 0)
            {
                minTotal -= m_Gap;
                preferredTotal -= m_Gap;
            }
            preferredTotal = Max(minTotal, preferredTotal);
            StoreAxisTotals(minTotal, preferredTotal, flexTotal, axis);
        }

        protected void ArrangeAlongAxis(int axis, bool vertical)
        {
            float size = rectCache.rect.size[axis];
            bool across = vertical ^ (axis == 1);
            if (across)
            {
                float padding = Padding(axis), leading = LeadingInset(axis);
                float inner = size - padding;
                for (int i = 0; i < layoutChildren.Count; ++i)
                {
                    LayoutRectRecord child = SizedChild(i, axis);
                    float min = child.sizesMin, preferred = child.sizesPreferred, flexible = CountedFlexible(child, axis);
                    float limit = flexible > 0 ? size : preferred;
                    float childSize = inner < min ? min : (inner > limit ? limit : inner);
                    PlaceLayoutChild(i, axis, AlignedStartOffset(axis, childSize, size, padding, leading), childSize);
                }
                return;
            }
            float pos = LeadingInset(axis);
            float minTotalSize = GetTotalMin(axis), preferredTotalSize = GetTotalPreferred(axis), flexTotalSize = GetTotalFlexible(axis);
            if (flexTotalSize == 0 && preferredTotalSize < size)
                pos = AlignedStartOffset(axis, preferredTotalSize - Padding(axis));
            float lerp = 0;
            if (minTotalSize != preferredTotalSize)
                lerp = Mathf.Clamp01((size - minTotalSize) / (preferredTotalSize - minTotalSize));
            float extraPerFlex = 0;
            if (size > preferredTotalSize && flexTotalSize > 0)
                extraPerFlex = (size - preferredTotalSize) / flexTotalSize;
            for (int i = 0; i < layoutChildren.Count; ++i)
            {
                LayoutRectRecord child = SizedChild(i, axis);
                float min = child.sizesMin, preferred = child.sizesPreferred, flexible = CountedFlexible(child, axis);
                float childSize = min + (preferred - min) * lerp + flexible * extraPerFlex;
                PlaceLayoutChild(i, axis, pos, childSize);
                pos += childSize + m_Gap;
            }
        }

        // The record of layout child i with the child's sizes on the axis in its sizes fields. Asked
        // for every child in both passes of each axis: inlined when the runtime is told to.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        LayoutRectRecord SizedChild(int i, int axis)
        {
            LayoutRectRecord record = layoutChildRecords[i];
            if (!LayoutQuery.HasKeptSizes(record, axis))
                LayoutQuery.ResolveAxisSizes(record, axis);
            return record;
        }

        // The flexible size the child counts with: at least 1 on an axis whose stretch flag is set.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        float CountedFlexible(LayoutRectRecord sized, int axis)
        {
            float flexible = sized.sizesFlexible;
            return (axis == 0 ? m_StretchChildrenX : m_StretchChildrenY) ? Max(flexible, 1) : flexible;
        }

        // Math.Max's answer, NaN included, without its call: the passes take it several times a child.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        static float Max(float a, float b) { return a > b || float.IsNaN(a) ? a : b; }
    }
}
