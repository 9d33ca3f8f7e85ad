using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Layout values as scene data brings them: stored in the component's fields before it wakes.
    [TestFixture]
    public class LoadedValueTests : SceneFixture
    {
        const float kTolerance = 1e-3f;

        [SetUp]
        public void Clear() { Canvas.ForceUpdateCanvases(); }

        static void Store(Component component, string field, object value)
        {
            FieldInfo info = null;
            for (System.Type type = component.GetType(); info == null && type != null; type = type.BaseType)
                info = type.GetField(field, BindingFlags.Instance | BindingFlags.NonPublic);
            Assert.IsNotNull(info, field);
            info.SetValue(component, value);
        }

        RectTransform Rect(string name, Transform parent, float width, float height)
        {
            RectTransform rect = Make(name, parent).AddComponent<RectTransform>();
            rect.sizeDelta = new Vector2(width, height);
            return rect;
        }

        // A row of three cells of preferred width 20, gap 5, as loaded: inactive until every value is in place.
        RowLayoutContainer LoadedRow(out RectTransform[] cells)
        {
            RectTransform rect = Rect("Row", null, 200, 30);
            rect.gameObject.SetActive(false);
            RowLayoutContainer row = rect.gameObject.AddComponent<RowLayoutContainer>();
            row.gap = 5;
            row.stretchChildrenX = false;
            cells = new RectTransform[3];
            for (int i = 0; i < 3; ++i)
            {
                cells[i] = Rect("Cell" + i, rect, 0, 0);
                LayoutSizeHints hints = cells[i].gameObject.AddComponent<LayoutSizeHints>();
                hints.widthPreferred = 20;
            }
            return row;
        }

        static void WakeAndLayOut(Component container)
        {
            container.gameObject.SetActive(true);
            LayoutRebuildTask.MarkForRebuild((RectTransform)container.transform);
            Canvas.ForceUpdateCanvases();
        }

        [TestCase(float.NaN)]
        [TestCase(float.PositiveInfinity)]
        [TestCase(float.NegativeInfinity)]
        public void ANonFiniteSizeHintIsRefusedWithOneWarningAndTheRowStillLaysOut(float bad)
        {
            RectTransform[] cells;
            RowLayoutContainer row = LoadedRow(out cells);
            Store(cells[1].GetComponent<LayoutSizeHints>(), "m_WidthPreferred", bad);
            LogCapture.Start();
            WakeAndLayOut(row);
            string log = LogCapture.Stop();
            Assert.AreEqual(-1f, cells[1].GetComponent<LayoutSizeHints>().widthPreferred, "no opinion instead");
            StringAssert.Contains("'Cell1'", log);
            StringAssert.Contains("widthPreferred", log);
            Assert.AreEqual(log.IndexOf("widthPreferred"), log.LastIndexOf("widthPreferred"), "one warning");
            Assert.AreEqual(20, cells[0].sizeDelta.x, kTolerance);
            Assert.AreEqual(25, cells[1].anchoredPosition.x - cells[1].sizeDelta.x * cells[1].pivot.x, kTolerance,
                            "the second cell still starts after the first and the gap");
            Assert.AreEqual(20, cells[2].sizeDelta.x, kTolerance);
        }

        [Test]
        public void ANonFiniteGapIsRefusedAndTheCellsLieSideBySide()
        {
            RectTransform[] cells;
            RowLayoutContainer row = LoadedRow(out cells);
            Store(row, "m_Gap", float.NaN);
            LogCapture.Start();
            WakeAndLayOut(row);
            string log = LogCapture.Stop();
            StringAssert.Contains("'Row'", log);
            StringAssert.Contains("gap", log);
            Assert.AreEqual(0f, row.gap);
            Assert.AreEqual(40, cells[2].anchoredPosition.x - cells[2].sizeDelta.x * cells[2].pivot.x, kTolerance);
        }

        [TestCase("m_CellExtent", "cellExtent")]
        [TestCase("m_CellGap", "cellGap")]
        public void ANonFiniteGridValueIsRefusedAndTheGridPlacesItsCells(string field, string named)
        {
            RectTransform rect = Rect("Grid", null, 300, 300);
            rect.gameObject.SetActive(false);
            CellGridLayoutContainer grid = rect.gameObject.AddComponent<CellGridLayoutContainer>();
            grid.cellExtent = new Vector2(50, 40);
            grid.cellGap = new Vector2(10, 10);
            RectTransform second = null;
            for (int i = 0; i < 2; ++i)
                second = Rect("Cell" + i, rect, 0, 0);
            Store(grid, field, new Vector2(10, float.PositiveInfinity));
            LogCapture.Start();
            WakeAndLayOut(grid);
            string log = LogCapture.Stop();
            StringAssert.Contains("'Grid'", log);
            StringAssert.Contains(named, log);
            float x = second.anchoredPosition.x, y = second.anchoredPosition.y;
            Assert.IsFalse(float.IsNaN(x) || float.IsInfinity(x) || float.IsNaN(y) || float.IsInfinity(y),
                           "placed at (" + x + ", " + y + ")");
            Assert.Greater(second.sizeDelta.x, 0f);
        }
    }
}
