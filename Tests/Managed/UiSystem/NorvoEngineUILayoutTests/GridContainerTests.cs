using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class GridContainerTests : SceneFixture
    {
        const float kTolerance = 1e-3f;

        [SetUp]
        public void Clear() { Canvas.ForceUpdateCanvases(); }

        RectTransform[] m_Cells;

        // A grid of 10 × 10 cells with the given children in a rect of the given size.
        CellGridLayoutContainer Grid(int children, float width, float height)
        {
            RectTransform rect = Make("Grid").AddComponent<RectTransform>();
            rect.sizeDelta = new Vector2(width, height);
            CellGridLayoutContainer grid = rect.gameObject.AddComponent<CellGridLayoutContainer>();
            grid.cellExtent = new Vector2(10, 10);
            m_Cells = new RectTransform[children];
            for (int i = 0; i < children; ++i)
                m_Cells[i] = Make("Cell" + i, rect).AddComponent<RectTransform>();
            return grid;
        }

        static void Layout(Component container)
        {
            LayoutRebuildTask.MarkForRebuild((RectTransform)container.transform);
            Canvas.ForceUpdateCanvases();
        }

        static float Left(RectTransform child) { return child.anchoredPosition.x - child.sizeDelta.x * child.pivot.x; }

        static float Top(RectTransform child) { return -(child.anchoredPosition.y + child.sizeDelta.y * (1 - child.pivot.y)); }

        [Test]
        public void FlexibleFiveChildrenPreferThreeColumnsAndNeedOne()
        {
            CellGridLayoutContainer grid = Grid(5, 100, 100);
            Layout(grid);
            Assert.AreEqual(30, grid.preferredWidthHint, kTolerance, "3 columns of 10");
            Assert.AreEqual(10, grid.minWidthHint, kTolerance, "1 column");
            Assert.AreEqual(-1, grid.flexibleWidthHint, "no opinion on flexible size");
            Assert.AreEqual(0, LayoutQuery.GetFlexibleWidth((RectTransform)grid.transform), kTolerance);
        }

        [TestCase(5, 3)]
        [TestCase(4, 2)]
        public void TwoFixedRowsTakeAsManyColumnsAsNeeded(int children, int columns)
        {
            CellGridLayoutContainer grid = Grid(children, 100, 100);
            grid.countRule = GridCountRule.FixedRows;
            grid.fixedCount = 2;
            Layout(grid);
            Assert.AreEqual(columns * 10, grid.preferredWidthHint, kTolerance);
            Assert.AreEqual(20, grid.preferredHeightHint, kTolerance);
        }

        [Test]
        public void FarMoreFixedRowsThanChildrenStillPlaceThemInOneColumn()
        {
            CellGridLayoutContainer grid = Grid(2, 100, 100);
            grid.countRule = GridCountRule.FixedRows;
            grid.fixedCount = 5000;
            Layout(grid);
            Assert.AreEqual(0, Left(m_Cells[0]), kTolerance);
            Assert.AreEqual(0, Left(m_Cells[1]), kTolerance, "the second child under the first");
            Assert.AreEqual(10, Top(m_Cells[1]), kTolerance);
        }

        [Test]
        public void AWidthOfExactlyThreeCellsAndTwoGapsHoldsThreeColumns()
        {
            CellGridLayoutContainer grid = Grid(7, 34, 100);
            grid.cellGap = new Vector2(2, 3);
            Layout(grid);
            Assert.AreEqual(12 * 2, Left(m_Cells[2]), kTolerance, "the third cell ends the first row");
            Assert.AreEqual(0, Left(m_Cells[3]), kTolerance, "the fourth starts the second row");
            Assert.AreEqual(13, Top(m_Cells[3]), kTolerance);
            Assert.AreEqual(0, Left(m_Cells[6]), kTolerance, "the seventh alone in column 0 of row 3");
            Assert.AreEqual(26, Top(m_Cells[6]), kTolerance);
            Assert.AreEqual(10 * 3 + 3 * 2, grid.preferredHeightHint, kTolerance, "three rows of 10 with two gaps of 3");
            Assert.AreEqual(new Vector2(10, 10), m_Cells[0].sizeDelta);
        }

        [Test]
        public void ABottomRightOriginPutsTheFirstChildInTheBottomRightUsedCell()
        {
            CellGridLayoutContainer grid = Grid(5, 30, 30);
            grid.originCorner = GridCorner.BottomRight;
            Layout(grid);
            Assert.AreEqual(20, Left(m_Cells[0]), kTolerance);
            Assert.AreEqual(10, Top(m_Cells[0]), kTolerance, "two rows used: the bottom one");
            Assert.AreEqual(0, Left(m_Cells[2]), kTolerance, "the first row fills towards the left");
            Assert.AreEqual(20, Left(m_Cells[3]), kTolerance);
            Assert.AreEqual(0, Top(m_Cells[3]), kTolerance, "the next row above");
        }

        [Test]
        public void ColumnsFirstGoesDownBeforeAcross()
        {
            CellGridLayoutContainer grid = Grid(3, 30, 20);
            grid.fillAxis = GridFillAxis.ColumnsFirst;
            Layout(grid);
            Assert.AreEqual(0, Left(m_Cells[1]), kTolerance);
            Assert.AreEqual(10, Top(m_Cells[1]), kTolerance);
            Assert.AreEqual(10, Left(m_Cells[2]), kTolerance);
            Assert.AreEqual(0, Top(m_Cells[2]), kTolerance);
        }

        [TestCase(0)]
        [TestCase(-3)]
        public void AFixedCountBelowOneCountsAsOne(int count)
        {
            CellGridLayoutContainer grid = Grid(3, 100, 100);
            grid.countRule = GridCountRule.FixedColumns;
            grid.fixedCount = count;
            Layout(grid);
            Assert.AreEqual(count, grid.fixedCount, "stored as given");
            Assert.AreEqual(10, grid.preferredWidthHint, kTolerance);
            Assert.AreEqual(30, grid.preferredHeightHint, kTolerance);
            Assert.AreEqual(20, Top(m_Cells[2]), kTolerance);
        }

        [Test]
        public void ACellAndGapTakingNoRoomHoldOneCellPerLine()
        {
            CellGridLayoutContainer grid = Grid(3, 100, 100);
            grid.cellExtent = new Vector2(0, 0);
            grid.cellGap = new Vector2(-1, 0);
            Layout(grid);
            for (int i = 0; i < 3; ++i)
            {
                Assert.IsFalse(float.IsNaN(m_Cells[i].anchoredPosition.x) || float.IsNaN(m_Cells[i].anchoredPosition.y));
                Assert.IsFalse(float.IsInfinity(grid.preferredHeightHint));
            }
            Assert.AreEqual(0, Top(m_Cells[0]), kTolerance);
        }
    }
}
