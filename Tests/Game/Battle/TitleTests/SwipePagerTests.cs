using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Drags of the mouse pointer over a pager of 568-unit pages, with the thresholds unscaled.
    [TestFixture]
    public class SwipePagerTests : TitleFixture
    {
        readonly List<string> events = new List<string>();

        SwipePager Listen(SwipePager pager)
        {
            events.Clear();
            pager.DragStarted += () => events.Add("DragStarted");
            pager.DragEnded += () => events.Add("DragEnded");
            pager.Tapped += () => events.Add("Tapped");
            pager.PageSettled += page => events.Add("PageSettled " + page);
            return pager;
        }

        [Test]
        public void ATouchMovingLessThanTheThresholdIsATapAndTheViewStays()
        {
            SwipePager pager = Listen(MakePager(3, 0));
            Press();
            DragBy(-4f, 0f, 1);
            Release();
            Step(30);
            CollectionAssert.AreEqual(new[] { "Tapped" }, events);
            Assert.AreEqual(0, pager.GetCurrentPage());
            Assert.AreEqual(0f, pager.transform.position.x, 1e-4f);
        }

        [Test]
        public void WithOnePageEveryDragSettlesBackOnPageZero()
        {
            SwipePager pager = Listen(MakePager(1, 0));
            Press();
            DragBy(-40f, 0f, 10); // far and fast
            Release();
            Step(60);
            CollectionAssert.AreEqual(new[] { "DragStarted", "DragEnded", "PageSettled 0" }, events);
            Assert.AreEqual(0f, pager.transform.position.x, 1e-4f);
        }

        // Movement of the finger per frame and frames: a flick is judged on the last 0.2 s only.
        [TestCase(-30f, 3, 1, Description = "a fast short swipe left flicks on")]
        [TestCase(30f, 3, 0, Description = "a fast swipe right on page 0 has no page back")]
        [TestCase(-10f, 4, 0, Description = "slow and short: back where it was")]
        [TestCase(-6f, 50, 1, Description = "slow but past half a page: on")]
        public void AReleaseChoosesThePageFromSpeedOrDistance(float dx, int frames, int page)
        {
            SwipePager pager = Listen(MakePager(3, 0));
            Press();
            DragBy(dx, 0f, frames);
            Release();
            Step(60);
            Assert.AreEqual(page, pager.GetCurrentPage());
            Assert.AreEqual(568f * page, pager.transform.position.x, 1e-3f);
            CollectionAssert.AreEqual(new[] { "DragStarted", "DragEnded", "PageSettled " + page }, events);
        }

        [Test]
        public void DraggingBeyondTheFirstPageFollowsAtAQuarter()
        {
            SwipePager pager = MakePager(3, 0);
            Press();
            DragBy(8f, 0f, 1); // becomes a drag
            DragBy(20f, 0f, 1);
            Assert.AreEqual(-20f, pager.transform.position.x, 1e-3f, "the first step is still within the page");
            DragBy(20f, 0f, 1);
            Assert.AreEqual(-25f, pager.transform.position.x, 1e-3f);
        }

        [Test]
        public void WithoutOverscrollTheViewStopsAtTheEnds()
        {
            SwipePager pager = MakePager(3, 0);
            pager.allowOverscroll = false;
            Press();
            DragBy(8f, 0f, 1);
            DragBy(20f, 0f, 3);
            Assert.AreEqual(0f, pager.transform.position.x, 1e-4f);
        }

        [Test]
        public void SetPageOutOfRangeLogsAndKeepsThePage()
        {
            SwipePager pager = Listen(MakePager(3, 1));
            LogCapture.Start();
            pager.SetPage(3);
            StringAssert.Contains(SwipePager.kPageRangeError, LogCapture.Stop());
            Assert.AreEqual(1, pager.GetCurrentPage());
            pager.SetPage(2);
            Step(5);
            Assert.AreEqual(2, pager.GetCurrentPage());
            Assert.AreEqual(1136f, pager.transform.position.x, 1e-3f, "jumps there at once");
            CollectionAssert.IsEmpty(events, "a jump settles nothing");
        }

        [Test]
        public void SwitchingInputOffEndsADragAsIfReleased()
        {
            SwipePager pager = Listen(MakePager(3, 0));
            Press();
            DragBy(-6f, 0f, 3);
            pager.SetInputEnabled(false);
            Assert.IsFalse(pager.IsDragging());
            DragBy(-20f, 0f, 3);
            Step(60);
            CollectionAssert.AreEqual(new[] { "DragStarted", "DragEnded", "PageSettled 0" }, events);
        }

        // A press that a GUI control takes in the GUI pass after the pager's frame (the frame-rate window
        // dragged by it) moves the window only; a control left held from before the press takes nothing.
        [Test]
        public void APressTheGuiTakesNeitherDragsNorTapsThePages()
        {
            SwipePager pager = Listen(MakePager(3, 0));
            try
            {
                Press();
                GUIUtility.hotControl = 42;
                DragBy(-30f, 0f, 3);
                Release();
                Step(60);
                CollectionAssert.IsEmpty(events);
                Assert.AreEqual(0, pager.GetCurrentPage());
                Assert.AreEqual(0f, pager.transform.position.x, 1e-4f);

                Press(); // 42 still held: it was there before this press
                DragBy(-30f, 0f, 3);
                Release();
                Step(60);
                Assert.AreEqual(1, pager.GetCurrentPage());
            }
            finally
            {
                GUIUtility.hotControl = 0;
            }
        }

        [Test]
        public void VerticalPagesLieDownward()
        {
            SwipePager pager = Listen(MakePager(3, 0));
            pager.SetVertical(true);
            pager.ComputeTargets();
            Press();
            DragBy(0f, 30f, 3); // the finger moves up: the view goes down to the next page
            Release();
            Step(60);
            Assert.AreEqual(1, pager.GetCurrentPage());
            Assert.AreEqual(-568f, pager.transform.position.y, 1e-3f);
        }
    }
}
