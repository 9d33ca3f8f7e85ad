// The scene of the layout benchmark and its two loops: re-laying out a 500-child grid and a 300-rect
// column of rows after their roots resize, through the layout passes, and a plain script making the same
// rect calls itself.
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoBench
{
    public static class LayoutBenchLoops
    {
        const int kGridChildren = 500;
        const int kGridColumns = 25;
        const float kCell = 10f;
        const int kRows = 20;
        const int kCellsPerRow = 14;
        const float kRowCellWidth = 20f;
        const float kRowHeight = 12f;

        static RectTransform s_Grid, s_Column, s_PlainGrid, s_PlainColumn;
        // Each loop counts its own frames, so both lay out the same widths in the same order.
        static int s_LayoutFrame, s_PlainFrame;

        static RectTransform Rect(string name, Transform parent)
        {
            GameObject gameObject = new GameObject(name);
            RectTransform rect = gameObject.AddComponent<RectTransform>();
            if (parent != null)
                rect.SetParent(parent, false);
            return rect;
        }

        // Two copies of each tree: one laid out by the containers, one moved by the plain loop. Returns
        // the number of laid-out rects of one copy.
        public static int Prepare()
        {
            s_Grid = Rect("Grid", null);
            CellGridLayoutContainer grid = s_Grid.gameObject.AddComponent<CellGridLayoutContainer>();
            grid.cellExtent = new Vector2(kCell, kCell);
            grid.countRule = GridCountRule.FixedColumns;
            grid.fixedCount = kGridColumns;
            s_PlainGrid = Rect("Plain Grid", null);
            for (int i = 0; i < kGridChildren; ++i)
            {
                Rect("Cell", s_Grid);
                Rect("Cell", s_PlainGrid);
            }

            s_Column = Rect("Column", null);
            ColumnLayoutContainer column = s_Column.gameObject.AddComponent<ColumnLayoutContainer>();
            column.stretchChildrenY = false;
            s_PlainColumn = Rect("Plain Column", null);
            for (int r = 0; r < kRows; ++r)
            {
                RectTransform row = Rect("Row", s_Column);
                RowLayoutContainer rowLayout = row.gameObject.AddComponent<RowLayoutContainer>();
                rowLayout.stretchChildrenY = false;
                RectTransform plainRow = Rect("Row", s_PlainColumn);
                for (int c = 0; c < kCellsPerRow; ++c)
                {
                    LayoutSizeHints hints = Rect("Cell", row).gameObject.AddComponent<LayoutSizeHints>();
                    hints.widthPreferred = kRowCellWidth;
                    hints.heightPreferred = kRowHeight;
                    Rect("Cell", plainRow);
                }
            }
            Resize(0);
            Canvas.ForceUpdateCanvases();
            // One frame of each must leave both copies with the same rects, or the loops compare
            // different work.
            LayoutFrames(1);
            PlainFrames(1);
            if (!SameRects(s_Grid, s_PlainGrid) || !SameRects(s_Column, s_PlainColumn))
                return -1;
            return kGridChildren + kRows + kRows * kCellsPerRow;
        }

        static bool SameRects(RectTransform a, RectTransform b)
        {
            if (a.anchorMin != b.anchorMin || a.anchorMax != b.anchorMax || a.sizeDelta != b.sizeDelta ||
                a.anchoredPosition != b.anchoredPosition || a.childCount != b.childCount)
            {
                Debug.LogError("The layout and the plain loop differ at " + a.name + ": " + a.rect + " against " + b.rect);
                return false;
            }
            for (int i = 0; i < a.childCount; ++i)
                if (!SameRects((RectTransform)a.GetChild(i), (RectTransform)b.GetChild(i)))
                    return false;
            return true;
        }

        // The roots' new sizes: two widths in turn, so every frame changes every child.
        static float Width(int frame) { return frame % 2 == 0 ? 600f : 700f; }

        static void Resize(int frame)
        {
            float width = Width(frame);
            s_Grid.sizeDelta = new Vector2(width, 400);
            s_Column.sizeDelta = new Vector2(width, 400);
        }

        public static void LayoutFrames(int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                Resize(++s_LayoutFrame);
                LayoutRebuildTask.MarkForRebuild(s_Grid);
                LayoutRebuildTask.MarkForRebuild(s_Column);
                Canvas.ForceUpdateCanvases();
            }
        }

        // The same rect calls with the positions worked out in place.
        public static void PlainFrames(int frames)
        {
            Vector2 topLeft = new Vector2(0, 1), cell = new Vector2(kCell, kCell);
            for (int i = 0; i < frames; ++i)
            {
                float width = Width(++s_PlainFrame);
                s_PlainGrid.sizeDelta = new Vector2(width, 400);
                s_PlainColumn.sizeDelta = new Vector2(width, 400);
                for (int c = 0; c < kGridChildren; ++c)
                {
                    RectTransform child = (RectTransform)s_PlainGrid.GetChild(c);
                    child.anchorMin = topLeft;
                    child.anchorMax = topLeft;
                    child.sizeDelta = cell;
                    child.SetInsetAndSizeFromParentEdge(0, (c % kGridColumns) * kCell, kCell);
                    child.SetInsetAndSizeFromParentEdge(2, (c / kGridColumns) * kCell, kCell);
                }
                float extra = (width - kCellsPerRow * kRowCellWidth) / kCellsPerRow;
                for (int r = 0; r < kRows; ++r)
                {
                    RectTransform row = (RectTransform)s_PlainColumn.GetChild(r);
                    row.SetInsetAndSizeFromParentEdge(0, 0, width);
                    row.SetInsetAndSizeFromParentEdge(2, r * kRowHeight, kRowHeight);
                    for (int c = 0; c < kCellsPerRow; ++c)
                    {
                        RectTransform child = (RectTransform)row.GetChild(c);
                        child.SetInsetAndSizeFromParentEdge(0, c * (kRowCellWidth + extra), kRowCellWidth + extra);
                        child.SetInsetAndSizeFromParentEdge(2, 0, kRowHeight);
                    }
                }
            }
        }
    }
}
