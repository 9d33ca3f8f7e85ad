using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // The layout keeps each rect's layout components between frames; what changes between two layouts
    // must still reach the second one.
    [TestFixture]
    public class KeptComponentsTests : SceneFixture
    {
        const float kTolerance = 1e-3f;

        RectTransform m_Row;
        RectTransform[] m_Cells;
        LayoutSizeHints[] m_Hints;

        [SetUp]
        public void MakeRow()
        {
            Canvas.ForceUpdateCanvases();
            m_Row = Make("Row", null).AddComponent<RectTransform>();
            m_Row.sizeDelta = new Vector2(300, 30);
            RowLayoutContainer row = m_Row.gameObject.AddComponent<RowLayoutContainer>();
            row.stretchChildrenX = false;
            m_Cells = new RectTransform[3];
            m_Hints = new LayoutSizeHints[3];
            for (int i = 0; i < 3; ++i)
            {
                m_Cells[i] = Make("Cell" + i, m_Row).AddComponent<RectTransform>();
                m_Hints[i] = m_Cells[i].gameObject.AddComponent<LayoutSizeHints>();
                m_Hints[i].widthPreferred = 20;
            }
            LayOut();
            Assert.AreEqual(20, m_Cells[1].sizeDelta.x, kTolerance, "the first layout");
        }

        void LayOut()
        {
            LayoutRebuildTask.MarkForRebuild(m_Row);
            Canvas.ForceUpdateCanvases();
        }

        static float Left(RectTransform child) { return child.anchoredPosition.x - child.sizeDelta.x * child.pivot.x; }

        [Test]
        public void AHintDisabledOrEnabledAfterALayoutCountsInTheNext()
        {
            m_Hints[1].enabled = false;
            LayOut();
            Assert.AreEqual(0, m_Cells[1].sizeDelta.x, kTolerance, "without its hints the cell has no size");
            m_Hints[1].enabled = true;
            m_Hints[1].widthPreferred = 35;
            LayOut();
            Assert.AreEqual(35, m_Cells[1].sizeDelta.x, kTolerance);
            Assert.AreEqual(55, Left(m_Cells[2]), kTolerance);
        }

        [Test]
        public void AnotherScriptsElementAddedLaterCountsOnceItMarksItsRect()
        {
            FixedElement wider = m_Cells[2].gameObject.AddComponent<FixedElement>();
            wider.priority = 2;
            wider.preferredWidth = 50;
            LayoutRebuildTask.MarkForRebuild(m_Cells[2]);
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(50, m_Cells[2].sizeDelta.x, kTolerance);
        }

        [Test]
        public void ADestroyedExclusionNoLongerExcludes()
        {
            m_Cells[0].gameObject.AddComponent<FixedElement>().preferredWidth = 10;
            m_Hints[0].excludedFromLayout = true;
            LayOut();
            Assert.AreEqual(0, Left(m_Cells[1]), kTolerance, "the first cell is out");
            m_Hints[0].enabled = false;
            LayOut();
            Assert.AreEqual(0, Left(m_Cells[1]), kTolerance, "a disabled exclusion still excludes");
            Object.DestroyImmediate(m_Hints[0]);
            LayOut();
            Assert.AreEqual(10, Left(m_Cells[1]), kTolerance, "the first cell is back, at its other element's size");
        }

        // A child's sizes are asked for in the measure and again in the arrange of each axis; what
        // changes in between is what the arrange places by.
        [TestCase(true, TestName = "ASizeHintSetBetweenTheMeasureAndTheArrangeIsWhatTheArrangeUses")]
        [TestCase(false, TestName = "AnotherScriptsElementChangedBetweenTheMeasureAndTheArrangeIsWhatTheArrangeUses")]
        public void AChangeBetweenTheMeasureAndTheArrangeOfAnAxisCounts(bool throughSizeHints)
        {
            FixedElement other = null;
            if (!throughSizeHints)
            {
                m_Hints[1].enabled = false;
                other = m_Cells[1].gameObject.AddComponent<FixedElement>();
                other.preferredWidth = 20;
            }
            ActingSelfDriver driver = m_Row.gameObject.AddComponent<ActingSelfDriver>();
            driver.horizontal = () =>
            {
                if (throughSizeHints)
                    m_Hints[1].widthPreferred = 40;
                else
                    other.preferredWidth = 40;
            };
            LayOut();
            Assert.AreEqual(40, m_Cells[1].sizeDelta.x, kTolerance);
            Assert.AreEqual(60, Left(m_Cells[2]), kTolerance, "the next cell follows the new size");
        }

        [Test]
        public void AChildAddedAfterALayoutIsPlacedInTheNext()
        {
            RectTransform fourth = Make("Cell3", m_Row).AddComponent<RectTransform>();
            fourth.gameObject.AddComponent<LayoutSizeHints>().widthPreferred = 20;
            LayOut();
            Assert.AreEqual(60, Left(fourth), kTolerance);
        }
    }
}
