// Children in equal cells of a fixed size, rows or columns first from any corner; the counts follow
// from a fixed number of columns or rows, or from how many cells fit the rect. The 0.001 terms keep an
// exact multiple from counting one line more, and let a width a hair short of a cell still hold it.
// A fixed count below 1 counts as 1, and a cell plus gap of 0 or less holds one cell per line, so bad
// settings give a degenerate grid, never a division by zero.
using System;

namespace NorvoEngine.UI
{
    public class CellGridLayoutContainer : LayoutContainerBase
    {
        const float kSlack = 0.001f;

        [SerializeField] GridCorner m_OriginCorner = GridCorner.TopLeft;
        [SerializeField] GridFillAxis m_FillAxis = GridFillAxis.RowsFirst;
        [SerializeField] Vector2 m_CellExtent = new Vector2(100, 100);
        [SerializeField] Vector2 m_CellGap = Vector2.zero;
        [SerializeField] GridCountRule m_CountRule = GridCountRule.Flexible;
        [SerializeField] int m_FixedCount = 2;

        protected CellGridLayoutContainer() { }

        protected override void Awake()
        {
            base.Awake();
            LoadedLayoutValues.KeepFinite(this, "cellExtent", ref m_CellExtent, new Vector2(100, 100));
            LoadedLayoutValues.KeepFinite(this, "cellGap", ref m_CellGap, Vector2.zero);
        }

        public GridCorner originCorner
        {
            get { return m_OriginCorner; }
            set { SetProperty(ref m_OriginCorner, value); }
        }

        public GridFillAxis fillAxis
        {
            get { return m_FillAxis; }
            set { SetProperty(ref m_FillAxis, value); }
        }

        public Vector2 cellExtent
        {
            get { return m_CellExtent; }
            set { SetProperty(ref m_CellExtent, value); }
        }

        public Vector2 cellGap
        {
            get { return m_CellGap; }
            set { SetProperty(ref m_CellGap, value); }
        }

        public GridCountRule countRule
        {
            get { return m_CountRule; }
            set { SetProperty(ref m_CountRule, value); }
        }

        // Stored as given; a value below 1 lays out as 1.
        public int fixedCount
        {
            get { return m_FixedCount; }
            set { SetProperty(ref m_FixedCount, value); }
        }

        int EffectiveFixedCount { get { return Math.Max(1, m_FixedCount); } }

        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            int n = layoutChildren.Count;
            int minCols, prefCols;
            if (m_CountRule == GridCountRule.FixedColumns)
                minCols = prefCols = EffectiveFixedCount;
            else if (m_CountRule == GridCountRule.FixedRows)
                minCols = prefCols = CeilToInt(n / (float)EffectiveFixedCount - kSlack);
            else
            {
                minCols = 1;
                prefCols = CeilToInt((float)Math.Sqrt(n));
            }
            float pad = Padding(0);
            float step = m_CellExtent.x + m_CellGap.x;
            StoreAxisTotals(pad + step * minCols - m_CellGap.x, pad + step * prefCols - m_CellGap.x, -1, 0);
        }

        public override void MeasureVertical()
        {
            int n = layoutChildren.Count;
            int rows;
            if (m_CountRule == GridCountRule.FixedColumns)
                rows = CeilToInt(n / (float)EffectiveFixedCount - kSlack);
            else if (m_CountRule == GridCountRule.FixedRows)
                rows = EffectiveFixedCount;
            else
                rows = CeilToInt(n / (float)FittingCount(0, rectCache.rect.width));
            float size = Padding(1) + (m_CellExtent.y + m_CellGap.y) * rows - m_CellGap.y;
            StoreAxisTotals(size, size, -1, 1);
        }

        public override void DriveHorizontal() { ArrangeCells(0); }

        public override void DriveVertical() { ArrangeCells(1); }

        void ArrangeCells(int axis)
        {
            int n = layoutChildren.Count;
            // Read by index from the records: a list's indexer is a real call each.
            LayoutRectRecord[] children = layoutChildRecords;
            if (axis == 0)
            {
                // Sizes only; positions follow in the vertical pass, once both counts are known.
                Vector2 topLeft = new Vector2(0, 1), cell = m_CellExtent;
                for (int i = 0; i < n; ++i)
                {
                    RectTransform child = children[i].rect;
                    child.anchorMin = topLeft;
                    child.anchorMax = topLeft;
                    child.sizeDelta = cell;
                }
                return;
            }
            Rect area = rectCache.rect;
            int cols, rows;
            // The other count is at least 1: with a fixed count a thousand times the children's, the slack
            // would round it down to no line at all.
            if (m_CountRule == GridCountRule.FixedColumns)
            {
                cols = EffectiveFixedCount;
                rows = Math.Max(1, CeilToInt(n / (float)cols - kSlack));
            }
            else if (m_CountRule == GridCountRule.FixedRows)
            {
                rows = EffectiveFixedCount;
                cols = Math.Max(1, CeilToInt(n / (float)rows - kSlack));
            }
            else
            {
                cols = FittingCount(0, area.width);
                rows = FittingCount(1, area.height);
            }
            int flipX = (int)m_OriginCorner % 2;
            int flipY = (int)m_OriginCorner / 2;
            int perLine, usedCols, usedRows;
            if (m_FillAxis == GridFillAxis.RowsFirst)
            {
                perLine = cols;
                usedCols = ClampInt(cols, 1, n);
                usedRows = ClampInt(rows, 1, CeilToInt(n / (float)perLine));
            }
            else
            {
                perLine = rows;
                usedRows = ClampInt(rows, 1, n);
                usedCols = ClampInt(cols, 1, CeilToInt(n / (float)perLine));
            }
            Vector2 required = new Vector2(usedCols * m_CellExtent.x + (usedCols - 1) * m_CellGap.x,
                                           usedRows * m_CellExtent.y + (usedRows - 1) * m_CellGap.y);
            Vector2 start = new Vector2(AlignedStartOffset(0, required.x), AlignedStartOffset(1, required.y));
            bool rowsFirst = m_FillAxis == GridFillAxis.RowsFirst;
            float width = m_CellExtent.x, height = m_CellExtent.y;
            float stepX = width + m_CellGap.x, stepY = height + m_CellGap.y;
            // The place along the line and the line of child i, counted on rather than divided out:
            // i mod perLine and i div perLine (perLine is at least 1 whenever there is a child).
            int along = 0, line = 0;
            for (int i = 0; i < n; ++i, ++along)
            {
                if (along == perLine)
                {
                    along = 0;
                    ++line;
                }
                int x = rowsFirst ? along : line;
                int y = rowsFirst ? line : along;
                if (flipX == 1)
                    x = usedCols - 1 - x;
                if (flipY == 1)
                    y = usedRows - 1 - y;
                // Placed from the left and the top edges, as PlaceChild does, without its call per axis;
                // a child destroyed by what the first placement set off is left alone. The bool test is
                // the engine's null test in a fraction of the instructions == null inlines to.
                RectTransform child = children[i].rect;
                if (!child)
                    continue;
                child.SetInsetAndSizeFromParentEdge(0, start.x + stepX * x, width);
                if (child)
                    child.SetInsetAndSizeFromParentEdge(2, start.y + stepY * y, height);
            }
        }

        // How many cells fit the extent on the axis: at least 1, and 1 when a cell and its gap take no room.
        int FittingCount(int axis, float extent)
        {
            float step = m_CellExtent[axis] + m_CellGap[axis];
            if (step <= 0)
                return 1;
            return Math.Max(1, (int)Math.Floor((extent - Padding(axis) + m_CellGap[axis] + kSlack) / step));
        }

        static int CeilToInt(float value) { return (int)Math.Ceiling(value); }

        static int ClampInt(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
    }
}
