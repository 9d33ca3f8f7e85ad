using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class RebuildRegistryTests : SceneFixture
    {
        [SetUp]
        public void ClearLog()
        {
            // Whatever an earlier fixture left queued runs now, out of this test's log.
            Canvas.ForceUpdateCanvases();
            RebuildLog.Calls.Clear();
        }

        RecordingElement Element(string name, Transform transform = null) { return new RecordingElement(name, transform); }

        [Test]
        public void AnElementRegisteredTwiceIsRebuiltOncePerStage()
        {
            RecordingElement layout = Element("a");
            RecordingElement graphic = Element("g");
            CanvasRebuildRegistry.RegisterForLayoutRebuild(layout);
            CanvasRebuildRegistry.RegisterForLayoutRebuild(layout);
            CanvasRebuildRegistry.RegisterForGraphicRebuild(graphic);
            CanvasRebuildRegistry.RegisterForGraphicRebuild(graphic);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.AreEqual(new[] { "a.before", "a.layout", "a.after", "g.render", "g.last" }, RebuildLog.Calls);
            RebuildLog.Calls.Clear();
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(RebuildLog.Calls, "the queues are empty after a run");
        }

        [Test]
        public void LayoutRunsParentsBeforeChildrenAndANullTransformAsTheTop()
        {
            Transform root = Make("Root").transform;
            Transform child = Make("Child", root).transform;
            Transform grandchild = Make("Grandchild", child).transform;
            CanvasRebuildRegistry.RegisterForLayoutRebuild(Element("2", grandchild));
            CanvasRebuildRegistry.RegisterForLayoutRebuild(Element("1", child));
            CanvasRebuildRegistry.RegisterForLayoutRebuild(Element("0", root));
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(new[] { "0.before", "1.before", "2.before" }, RebuildLog.Calls.GetRange(0, 3).ToArray());

            RebuildLog.Calls.Clear();
            CanvasRebuildRegistry.RegisterForLayoutRebuild(Element("1", child));
            CanvasRebuildRegistry.RegisterForLayoutRebuild(Element("null"));
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual("null.before", RebuildLog.Calls[0]);
        }

        [Test]
        public void OneRegisteredDuringLayoutGetsLayoutAndAfterLayoutOnly()
        {
            RecordingElement late = Element("late");
            RecordingElement first = Element("first");
            first.during = stage =>
            {
                if (stage == CanvasRebuildStage.Layout)
                    CanvasRebuildRegistry.RegisterForLayoutRebuild(late);
            };
            CanvasRebuildRegistry.RegisterForLayoutRebuild(first);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.AreEqual(new[] { "first.before", "first.layout", "late.layout", "first.after", "late.after" },
                                      RebuildLog.Calls);
        }

        [Test]
        public void AGraphicQueuedDuringLayoutIsRebuiltInTheSameRun()
        {
            RecordingElement graphic = Element("g");
            RecordingElement layout = Element("a");
            layout.during = stage => CanvasRebuildRegistry.RegisterForGraphicRebuild(graphic);
            CanvasRebuildRegistry.RegisterForLayoutRebuild(layout);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.AreEqual(new[] { "a.before", "a.layout", "a.after", "g.render", "g.last" }, RebuildLog.Calls);
        }

        [Test]
        public void AGraphicAskingDuringTheGraphicStagesIsLoggedAndRebuiltNextRun()
        {
            RecordingElement late = Element("late");
            RecordingElement graphic = Element("g");
            graphic.during = stage =>
            {
                if (stage == CanvasRebuildStage.BeforeRender)
                    CanvasRebuildRegistry.RegisterForGraphicRebuild(late);
            };
            CanvasRebuildRegistry.RegisterForGraphicRebuild(graphic);
            LogCapture.Start();
            Canvas.ForceUpdateCanvases();
            string log = LogCapture.Stop();
            StringAssert.Contains("while the graphics are being rebuilt: late", log);
            CollectionAssert.AreEqual(new[] { "g.render", "g.last" }, RebuildLog.Calls);
            RebuildLog.Calls.Clear();
            Canvas.ForceUpdateCanvases();
            CollectionAssert.AreEqual(new[] { "late.render", "late.last" }, RebuildLog.Calls);
        }

        [Test]
        public void AThrowingElementIsLoggedAndTheOthersGoOn()
        {
            Transform holder = Make("Thrower").transform;
            RecordingElement thrower = Element("t", holder);
            thrower.throws = true;
            CanvasRebuildRegistry.RegisterForGraphicRebuild(thrower);
            CanvasRebuildRegistry.RegisterForGraphicRebuild(Element("g"));
            LogCapture.Start();
            Canvas.ForceUpdateCanvases();
            string log = LogCapture.Stop();
            StringAssert.Contains("t cannot rebuild", log);
            CollectionAssert.AreEqual(new[] { "t.render", "g.render", "t.last", "g.last" }, RebuildLog.Calls);
            Assert.IsFalse(CanvasRebuildRegistry.IsRebuildingGraphics());
        }

        [Test]
        public void ADestroyedElementIsNeverAsked()
        {
            RecordingComponentElement element = Make("Gone").AddComponent<RecordingComponentElement>();
            CanvasRebuildRegistry.RegisterForLayoutRebuild(element);
            CanvasRebuildRegistry.RegisterForGraphicRebuild(element);
            Object.DestroyImmediate(element);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(RebuildLog.Calls);
        }

        [Test]
        public void RemovalDuringAStageIsRefusedWithALog()
        {
            RecordingElement other = Element("other");
            RecordingElement remover = Element("remover");
            remover.during = stage =>
            {
                if (stage == CanvasRebuildStage.BeforeLayout)
                {
                    Assert.IsTrue(CanvasRebuildRegistry.IsRebuildingLayout());
                    CanvasRebuildRegistry.UnregisterFromRebuild(other);
                }
            };
            CanvasRebuildRegistry.RegisterForLayoutRebuild(remover);
            CanvasRebuildRegistry.RegisterForLayoutRebuild(other);
            LogCapture.Start();
            Canvas.ForceUpdateCanvases();
            string log = LogCapture.Stop();
            StringAssert.Contains("while it is being rebuilt: other", log);
            CollectionAssert.Contains(RebuildLog.Calls, "other.after", "the refused removal leaves it queued");

            RebuildLog.Calls.Clear();
            CanvasRebuildRegistry.RegisterForGraphicRebuild(other);
            CanvasRebuildRegistry.UnregisterFromRebuild(other);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsEmpty(RebuildLog.Calls, "removal between runs takes it out");
        }

        [Test]
        public void TheFramesCanvasStepRunsPendingRebuilds()
        {
            CanvasRebuildRegistry.RegisterForGraphicRebuild(Element("frame"));
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "frame.render", "frame.last" }, RebuildLog.Calls);
        }
    }
}
