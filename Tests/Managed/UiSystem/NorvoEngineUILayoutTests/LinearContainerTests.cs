using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class LinearContainerTests : SceneFixture
    {
        const float kTolerance = 1e-3f;

        [SetUp]
        public void Clear() { Canvas.ForceUpdateCanvases(); }

        RectTransform Rect(string name, Transform parent = null) { return Make(name, parent).AddComponent<RectTransform>(); }

        // A row of three children with min 10 and preferred 20, gap 5, no insets, in the given width.
        RowLayoutContainer Row(float width, bool stretch, out RectTransform[] cells)
        {
            RectTransform rect = Rect("Row");
            rect.sizeDelta = new Vector2(width, 30);
            RowLayoutContainer row = rect.gameObject.AddComponent<RowLayoutContainer>();
            row.gap = 5;
            row.stretchChildrenX = stretch;
            cells = new RectTransform[3];
            for (int i = 0; i < 3; ++i)
            {
                cells[i] = Rect("Cell" + i, rect);
                FixedElement element = cells[i].gameObject.AddComponent<FixedElement>();
                element.minWidth = 10;
                element.preferredWidth = 20;
            }
            return row;
        }

        static void Layout(Component container)
        {
            LayoutRebuildTask.MarkForRebuild((RectTransform)container.transform);
            Canvas.ForceUpdateCanvases();
        }

        // Distance of the child's left edge from its parent's left edge.
        static float Left(RectTransform child) { return child.anchoredPosition.x - child.sizeDelta.x * child.pivot.x; }

        // Distance of the child's top edge from its parent's top edge.
        static float Top(RectTransform child) { return -(child.anchoredPosition.y + child.sizeDelta.y * (1 - child.pivot.y)); }

        [Test]
        public void BetweenMinAndPreferredEachChildGrowsByTheSameShareOfItsSpan()
        {
            RectTransform[] cells;
            RowLayoutContainer row = Row(45, false, out cells);
            Layout(row);
            Assert.AreEqual(40, row.minWidthHint, kTolerance);
            Assert.AreEqual(70, row.preferredWidthHint, kTolerance);
            float size = 10 + 10 * 5f / 30f;
            for (int i = 0; i < 3; ++i)
            {
                Assert.AreEqual(size, cells[i].sizeDelta.x, kTolerance, "width of cell " + i);
                Assert.AreEqual(i * (size + 5), Left(cells[i]), kTolerance, "left of cell " + i);
            }
        }

        [Test]
        public void SpaceBeyondPreferredGoesToFlexibleWeightWhenStretching()
        {
            RectTransform[] cells;
            RowLayoutContainer row = Row(100, true, out cells);
            Layout(row);
            Assert.AreEqual(3, row.flexibleWidthHint, kTolerance, "stretching counts every child as flexible 1");
            for (int i = 0; i < 3; ++i)
            {
                Assert.AreEqual(30, cells[i].sizeDelta.x, kTolerance, "width of cell " + i);
                Assert.AreEqual(i * 35, Left(cells[i]), kTolerance, "left of cell " + i);
            }
        }

        [TestCase(TextAnchor.UpperLeft, 0f)]
        [TestCase(TextAnchor.MiddleCenter, 15f)]
        [TestCase(TextAnchor.LowerRight, 30f)]
        public void WithoutStretchTheLineIsAlignedAsOneBlock(TextAnchor alignment, float start)
        {
            RectTransform[] cells;
            RowLayoutContainer row = Row(100, false, out cells);
            row.contentAlignment = alignment;
            Layout(row);
            Assert.AreEqual(start, Left(cells[0]), kTolerance);
            Assert.AreEqual(start + 50, Left(cells[2]), kTolerance);
        }

        [Test]
        public void AcrossTheLineChildrenFillTheInnerSizeWithinTheirLimits()
        {
            RectTransform[] cells;
            RowLayoutContainer row = Row(100, false, out cells);
            row.insets = new RectOffset(0, 0, 4, 6);
            row.stretchChildrenY = false;
            FixedElement small = cells[0].GetComponent<FixedElement>();
            small.preferredHeight = 8;
            FixedElement big = cells[1].GetComponent<FixedElement>();
            big.minHeight = 40;
            FixedElement flexible = cells[2].GetComponent<FixedElement>();
            flexible.flexibleHeight = 1;
            Layout(row);
            Assert.AreEqual(8, cells[0].sizeDelta.y, kTolerance, "limited by its preferred height");
            Assert.AreEqual(40, cells[1].sizeDelta.y, kTolerance, "its min wins over the smaller inner size");
            Assert.AreEqual(20, cells[2].sizeDelta.y, kTolerance, "a flexible child fills the inner 20");
            Assert.AreEqual(4, Top(cells[2]), kTolerance, "below the top inset");
            Assert.AreEqual(50, row.minHeightHint, kTolerance, "the largest min plus the insets");
        }

        [Test]
        public void AColumnRunsTopToBottomAndExcludedOrInactiveChildrenTakeNoSpace()
        {
            RectTransform rect = Rect("Column");
            rect.sizeDelta = new Vector2(50, 200);
            ColumnLayoutContainer column = rect.gameObject.AddComponent<ColumnLayoutContainer>();
            column.stretchChildrenY = false;
            column.gap = 2;
            RectTransform[] cells = new RectTransform[4];
            for (int i = 0; i < 4; ++i)
            {
                cells[i] = Rect("Cell" + i, rect);
                cells[i].gameObject.AddComponent<FixedElement>().preferredHeight = 30;
            }
            LayoutSizeHints hints = cells[1].gameObject.AddComponent<LayoutSizeHints>();
            hints.excludedFromLayout = true;
            hints.enabled = false;
            cells[2].gameObject.SetActive(false);
            Vector2 excludedBefore = cells[1].anchoredPosition;
            Layout(column);
            Assert.AreEqual(0, Top(cells[0]), kTolerance);
            Assert.AreEqual(32, Top(cells[3]), kTolerance, "the excluded and the inactive child are skipped");
            Assert.AreEqual(62, column.preferredHeightHint, kTolerance);
            Assert.AreEqual(excludedBefore, cells[1].anchoredPosition, "a disabled exclusion still excludes");
            Assert.AreEqual(50, cells[0].sizeDelta.x, kTolerance, "across, a stretched child fills the width");
        }

        [Test]
        public void AnEmptyContainerMeasuresItsInsetsOnly()
        {
            RectTransform rect = Rect("Empty");
            RowLayoutContainer row = rect.gameObject.AddComponent<RowLayoutContainer>();
            row.insets = new RectOffset(3, 4, 5, 6);
            row.gap = 10;
            Layout(row);
            Assert.AreEqual(7, row.minWidthHint, kTolerance);
            Assert.AreEqual(7, row.preferredWidthHint, kTolerance);
            Assert.AreEqual(11, row.preferredHeightHint, kTolerance);
            Assert.AreEqual(0, row.flexibleWidthHint, kTolerance);
        }
    }
}
