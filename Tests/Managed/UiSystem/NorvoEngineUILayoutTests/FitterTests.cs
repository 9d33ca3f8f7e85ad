using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class FitterTests : SceneFixture
    {
        const float kTolerance = 1e-3f;

        [SetUp]
        public void Clear()
        {
            Canvas.ForceUpdateCanvases();
            LayoutLog.Calls.Clear();
        }

        RectTransform Rect(string name, Transform parent = null) { return Make(name, parent).AddComponent<RectTransform>(); }

        [Test]
        public void WidthDrivesHeightAtOnce()
        {
            RectTransform rect = Rect("Box");
            rect.sizeDelta = new Vector2(300, 10);
            AspectRatioKeeper keeper = rect.gameObject.AddComponent<AspectRatioKeeper>();
            keeper.aspectRatio = 2;
            keeper.keepMode = AspectKeepMode.WidthDrivesHeight;
            Assert.AreEqual(150, rect.rect.height, kTolerance);
            keeper.keepMode = AspectKeepMode.HeightDrivesWidth;
            Assert.AreEqual(300, rect.rect.width, kTolerance);
        }

        [TestCase(AspectKeepMode.FitInsideParent, 400f, 200f, 0f, -200f)]
        [TestCase(AspectKeepMode.CoverParent, 800f, 400f, 400f, 0f)]
        public void FittingInsideOrCoveringTheParentKeepsTheRatio(AspectKeepMode mode, float width, float height, float deltaX, float deltaY)
        {
            RectTransform parent = Rect("Parent");
            parent.sizeDelta = new Vector2(400, 400);
            RectTransform rect = Rect("Box", parent);
            AspectRatioKeeper keeper = rect.gameObject.AddComponent<AspectRatioKeeper>();
            keeper.aspectRatio = 2;
            keeper.keepMode = mode;
            Assert.AreEqual(width, rect.rect.width, kTolerance);
            Assert.AreEqual(height, rect.rect.height, kTolerance);
            Assert.AreEqual(deltaX, rect.sizeDelta.x, kTolerance);
            Assert.AreEqual(deltaY, rect.sizeDelta.y, kTolerance);
            Assert.AreEqual(Vector2.zero, rect.anchorMin);
            Assert.AreEqual(Vector2.one, rect.anchorMax);
        }

        [Test]
        public void WithoutARectParentTheParentSizeIsZero()
        {
            RectTransform rect = Rect("Lonely");
            rect.sizeDelta = new Vector2(50, 50);
            AspectRatioKeeper keeper = rect.gameObject.AddComponent<AspectRatioKeeper>();
            keeper.aspectRatio = 2;
            keeper.keepMode = AspectKeepMode.FitInsideParent;
            Assert.AreEqual(Vector2.zero, rect.sizeDelta);
        }

        [Test]
        public void TheContentSizeDriverGivesTheRectItsReportedSizeBeforeOtherDrivers()
        {
            RectTransform rect = Rect("Box");
            rect.sizeDelta = new Vector2(5, 5);
            FixedElement element = rect.gameObject.AddComponent<FixedElement>();
            element.minWidth = 60;
            element.preferredWidth = 120;
            element.minHeight = 30;
            element.preferredHeight = 40;
            rect.gameObject.AddComponent<RecordingContainer>();
            ContentSizeDriver driver = rect.gameObject.AddComponent<ContentSizeDriver>();
            driver.horizontalFit = SizeFitRule.FitPreferred;
            driver.verticalFit = SizeFitRule.FitMinimum;
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(new Vector2(120, 30), rect.rect.size);
        }

        // The driver resizes the column during the vertical pass; the column must still place its rows after.
        [Test]
        public void AColumnSizedByItsOwnDriverStillLaysOutItsRowsVertically()
        {
            RectTransform column = Rect("Column");
            column.gameObject.AddComponent<ColumnLayoutContainer>().gap = 10;
            column.gameObject.AddComponent<ContentSizeDriver>().verticalFit = SizeFitRule.FitPreferred;
            RectTransform[] rows = new RectTransform[3];
            for (int i = 0; i < 3; ++i)
            {
                rows[i] = Rect("Row " + i, column);
                rows[i].gameObject.AddComponent<LayoutSizeHints>().heightPreferred = 30;
            }
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(110f, column.rect.height, kTolerance);
            float[] tops = new float[3];
            for (int i = 0; i < 3; ++i)
                tops[i] = rows[i].rect.height == 30f ? -rows[i].anchoredPosition.y - 15f : float.NaN;
            CollectionAssert.AreEqual(new[] { 0f, 40f, 80f }, tops);
        }

        [Test]
        public void ADriverThatFitsNothingChangesNothingButStillQueuesLayout()
        {
            RectTransform parent = Rect("Row");
            parent.gameObject.AddComponent<RecordingContainer>();
            RectTransform rect = Rect("Box", parent);
            rect.sizeDelta = new Vector2(7, 9);
            rect.gameObject.AddComponent<FixedElement>().preferredWidth = 100;
            Canvas.ForceUpdateCanvases();
            LayoutLog.Calls.Clear();
            ContentSizeDriver driver = rect.gameObject.AddComponent<ContentSizeDriver>();
            Canvas.ForceUpdateCanvases();
            CollectionAssert.Contains(LayoutLog.Calls, "Row.driveX", "enabling queues the container above");
            LayoutLog.Calls.Clear();
            driver.enabled = false;
            Canvas.ForceUpdateCanvases();
            CollectionAssert.Contains(LayoutLog.Calls, "Row.driveX", "so does disabling");
            Assert.AreEqual(new Vector2(7, 9), rect.sizeDelta);
        }
    }
}
