using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class LayoutQueryTests : SceneFixture
    {
        RectTransform Rect(string name, Transform parent = null) { return Make(name, parent).AddComponent<RectTransform>(); }

        FixedElement Element(RectTransform rect, int priority, float preferredWidth)
        {
            FixedElement element = rect.gameObject.AddComponent<FixedElement>();
            element.priority = priority;
            element.preferredWidth = preferredWidth;
            return element;
        }

        [Test]
        public void TheHighestPriorityWithAnOpinionWinsAndTheLargestAmongEquals()
        {
            RectTransform rect = Rect("Box");
            FixedElement fifty = Element(rect, 1, 50);
            FixedElement eighty = Element(rect, 1, 80);
            Element(rect, 5, -1);
            ILayoutElement source;
            Assert.AreEqual(80, LayoutQuery.ResolveLayoutValue(rect, e => e.preferredWidthHint, 0, out source));
            Assert.AreSame(eighty, source);
            eighty.preferredWidth = 50;
            LayoutQuery.ResolveLayoutValue(rect, e => e.preferredWidthHint, 0, out source);
            Assert.AreSame(fifty, source, "the first one found wins a tie");

            FixedElement thirty = Element(rect, 2, 30);
            Assert.AreEqual(30, LayoutQuery.GetPreferredWidth(rect));
            thirty.enabled = false;
            Assert.AreEqual(50, LayoutQuery.GetPreferredWidth(rect), "a disabled element has no say");
        }

        [Test]
        public void PreferredIsNeverBelowMinAndANullRectIsZero()
        {
            RectTransform rect = Rect("Box");
            FixedElement element = Element(rect, 0, 40);
            element.minWidth = 70;
            element.minHeight = 10;
            element.preferredHeight = 25;
            element.flexibleHeight = 2;
            Assert.AreEqual(70, LayoutQuery.QueryPreferredSize(rect, 0));
            Assert.AreEqual(70, LayoutQuery.QueryMinSize(rect, 0));
            Assert.AreEqual(25, LayoutQuery.QueryPreferredSize(rect, 1));
            Assert.AreEqual(10, LayoutQuery.QueryMinSize(rect, 1));
            Assert.AreEqual(2, LayoutQuery.QueryFlexibleSize(rect, 1));
            Assert.AreEqual(0, LayoutQuery.QueryFlexibleSize(rect, 0), "no opinion anywhere gives the default 0");
            Assert.AreEqual(0, LayoutQuery.ResolveLayoutValue(null, e => e.minWidthHint, 9), "a null rect is 0, not the default");
        }
    }

    [TestFixture]
    public class LayoutRebuildTaskTests : SceneFixture
    {
        [SetUp]
        public void Clear()
        {
            Canvas.ForceUpdateCanvases();
            LayoutLog.Calls.Clear();
        }

        RectTransform Rect(string name, Transform parent = null) { return Make(name, parent).AddComponent<RectTransform>(); }

        [Test]
        public void AnElementWithNoDriverAndNoContainerAboveIsNotQueued()
        {
            RectTransform parent = Rect("Parent");
            RectTransform rect = Rect("Leaf", parent);
            rect.gameObject.AddComponent<FixedElement>();
            parent.gameObject.AddComponent<FixedElement>();
            LayoutRebuildTask.MarkForRebuild(rect);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(LayoutLog.Calls);
        }

        [Test]
        public void NestedContainersLayOutFromTheOutermostMeasuringUpAndDrivingDown()
        {
            RectTransform outer = Rect("Outer");
            RectTransform inner = Rect("Inner", outer);
            RectTransform leaf = Rect("Leaf", inner);
            outer.gameObject.AddComponent<RecordingContainer>();
            inner.gameObject.AddComponent<RecordingContainer>();
            inner.gameObject.AddComponent<RecordingSelfDriver>();
            leaf.gameObject.AddComponent<FixedElement>();
            LayoutRebuildTask.MarkForRebuild(leaf);
            LayoutRebuildTask.MarkForRebuild(inner);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.AreEqual(new[] { "Leaf.measureX", "Inner.measureX", "Outer.measureX",
                                              "Outer.driveX", "Inner.selfX", "Inner.driveX",
                                              "Leaf.measureY", "Inner.measureY", "Outer.measureY",
                                              "Outer.driveY", "Inner.selfY", "Inner.driveY" },
                                      LayoutLog.Calls, "one run, from the top container only");
        }

        [Test]
        public void ADisabledContainerDoesNotCountAsAContainerParent()
        {
            RectTransform outer = Rect("Outer");
            RectTransform inner = Rect("Inner", outer);
            RectTransform leaf = Rect("Leaf", inner);
            outer.gameObject.AddComponent<RecordingContainer>();
            inner.gameObject.AddComponent<RecordingContainer>().enabled = false;
            leaf.gameObject.AddComponent<FixedElement>();
            LayoutRebuildTask.MarkForRebuild(leaf);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(LayoutLog.Calls, "the walk stops below the disabled one, and the leaf drives nothing");
            Assert.IsFalse(LayoutRebuildTask.IsContainerParent(inner));
            Assert.IsTrue(LayoutRebuildTask.IsContainerParent(outer));
        }

        [Test]
        public void ADrivenRectAskingForItsPropertiesIsMarked()
        {
            RectTransform rect = Rect("Driven");
            rect.gameObject.AddComponent<RecordingSelfDriver>();
            LayoutRebuildTask.QueueLayoutRoot(null);
            RectTransform.SendReapplyDrivenProperties(rect);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.AreEqual(new[] { "Driven.selfX", "Driven.selfY" }, LayoutLog.Calls);
        }

        [Test]
        public void TasksOfOneRectAreEqualAndADestroyedRectsTaskIsSkipped()
        {
            RectTransform rect = Rect("Root");
            rect.gameObject.AddComponent<RecordingContainer>();
            LayoutRebuildTask.MarkForRebuild(rect);
            NorvoEngine.Object.DestroyImmediate(rect.gameObject);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(LayoutLog.Calls);
        }
    }

    [TestFixture]
    public class LayoutSizeHintsTests : SceneFixture
    {
        [SetUp]
        public void Clear()
        {
            Canvas.ForceUpdateCanvases();
            LayoutLog.Calls.Clear();
        }

        [Test]
        public void HintsWinOverOtherElementsAndPreferredTakesTheMin()
        {
            RectTransform rect = Make("Box").AddComponent<RectTransform>();
            FixedElement other = rect.gameObject.AddComponent<FixedElement>();
            other.minWidth = 60;
            other.preferredWidth = 300;
            LayoutSizeHints hints = rect.gameObject.AddComponent<LayoutSizeHints>();
            hints.widthPreferred = 120;
            Assert.AreEqual(120, LayoutQuery.GetPreferredWidth(rect), "max(min 60 from the other, 120)");
            other.minWidth = 150;
            Assert.AreEqual(150, LayoutQuery.GetPreferredWidth(rect), "the min still comes from the other element");
            hints.widthMin = 200;
            Assert.AreEqual(200, LayoutQuery.GetPreferredWidth(rect));
            Assert.AreEqual(200, LayoutQuery.GetMinWidth(rect));
        }

        [Test]
        public void AChangedHintMarksTheContainerAboveAndAnUnchangedOneDoesNot()
        {
            RectTransform parent = Make("Row").AddComponent<RectTransform>();
            parent.gameObject.AddComponent<RecordingContainer>();
            RectTransform child = Make("Cell", parent).AddComponent<RectTransform>();
            LayoutSizeHints hints = child.gameObject.AddComponent<LayoutSizeHints>();
            Canvas.ForceUpdateCanvases();
            LayoutLog.Calls.Clear();
            hints.heightFlexible = -1;
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(LayoutLog.Calls, "the same value marks nothing");
            hints.heightFlexible = 1;
            Canvas.ForceUpdateCanvases();
            CollectionAssert.Contains(LayoutLog.Calls, "Row.driveX");
        }
    }
}
