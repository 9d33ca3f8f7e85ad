using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // What the manager's passes make of two fingers on the glass together and of a mouse without touches.
    [TestFixture]
    public class InputPathTests : UIFixture
    {
        const int kMouse0 = 323;

        [TearDown]
        public void LetGoOfTheMouse()
        {
            DeviceInput.Key(kMouse0, false);
            Frames.Run(1, kFrame);
            manager.UseMultiTouch = false;
        }

        // Fingers 0 and 1 together at world points, one frame.
        static void TwoFingers(TouchPhase phase0, float x0, float y0, TouchPhase phase1, float x1, float y1)
        {
            Vector2 first = ScreenOf(x0, y0), second = ScreenOf(x1, y1);
            DeviceInput.TwoTouches((int)phase0, first.x, 480f - first.y, (int)phase1, second.x, 480f - second.y);
            Frames.Run(1, kFrame);
        }

        static void MouseAt(float x, float y)
        {
            Vector2 screen = ScreenOf(x, y);
            DeviceInput.Mouse(screen.x, screen.y);
        }

        static void MouseButton(bool down)
        {
            DeviceInput.Key(kMouse0, down);
            Frames.Run(1, kFrame);
        }

        [Test]
        public void InMultiTouchModeEachFingerHoldsItsOwnItem()
        {
            manager.UseMultiTouch = true;
            sp2dUIItem a = MakeItem("A", 0, 0);
            sp2dUIItem b = MakeItem("B", 3, 0);
            Frames.Run(1, kFrame);
            TwoFingers(TouchPhase.Began, 0, 0, TouchPhase.Began, 3, 0);
            Assert.AreEqual("A down, B down", Journal());
            Assert.IsTrue(a.IsPressed && b.IsPressed);
            Assert.AreSame(b, manager.CurrentPressedItem, "the newest press");

            TwoFingers(TouchPhase.Stationary, 0, 0, TouchPhase.Ended, 3, 0);
            Assert.AreEqual("A down, B down, B up, B click, B release", Journal());
            Assert.IsTrue(a.IsPressed, "the other finger still holds its item");
            Assert.AreSame(a, manager.CurrentPressedItem);

            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual("A down, B down, B up, B click, B release, A up, A click, A release", Journal());
            Assert.IsNull(manager.CurrentPressedItem);
        }

        [Test]
        public void InMultiTouchModeAFingerThatLeavesReleasesOnlyItsItem()
        {
            manager.UseMultiTouch = true;
            MakeItem("A", 0, 0);
            MakeItem("B", 3, 0);
            Frames.Run(1, kFrame);
            TwoFingers(TouchPhase.Began, 0, 0, TouchPhase.Began, 3, 0);
            // Finger 0 is gone without an end: its item is released over nothing, so no click.
            Finger(1, TouchPhase.Stationary, 3, 0);
            Assert.AreEqual("A down, B down, A up, A release", Journal());
        }

        [Test]
        public void InSingleTouchModeTwoNewFingersMakeOnePress()
        {
            MakeItem("A", 0, 0);
            MakeItem("B", 3, 0);
            Frames.Run(1, kFrame);
            TwoFingers(TouchPhase.Began, 0, 0, TouchPhase.Began, 3, 0);
            Assert.AreEqual("B down", Journal(), "the last new finger of the frame");
            TwoFingers(TouchPhase.Ended, 0, 0, TouchPhase.Ended, 3, 0);
            Assert.AreEqual("B down, B up, B click, B release", Journal(), "only its own finger ends it");
        }

        [Test]
        public void AMouseClickWithoutTouchesPressesAndClicks()
        {
            MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            MouseAt(0, 0);
            MouseButton(true);
            Assert.AreEqual("A down", Journal());
            MouseButton(false);
            Assert.AreEqual("A down, A up, A click, A release", Journal());
        }

        [Test]
        public void AMouseDraggedOffTheItemReleasesWithoutAClick()
        {
            MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            MouseAt(0, 0);
            MouseButton(true);
            MouseAt(3, 0);
            Frames.Run(1, kFrame);
            MouseButton(false);
            Assert.AreEqual("A down, A up, A release", Journal());
        }

        [Test]
        public void InMultiTouchModeTheMouseIsOneMoreFinger()
        {
            manager.UseMultiTouch = true;
            sp2dUIItem item = MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            MouseAt(0, 0);
            MouseButton(true);
            Assert.AreSame(item, manager.CurrentPressedItem);
            MouseButton(false);
            Assert.AreEqual("A down, A up, A click, A release", Journal());
            Assert.IsNull(manager.CurrentPressedItem);
        }

        [Test]
        public void AMouseOverAHoverItemHoversAndLeavingEndsIt()
        {
            sp2dUIItem item = MakeItem("H", 0, 0);
            item.isHoverEnabled = true;
            item.OnHoverOver += () => happened.Add("H over");
            item.OnHoverOut += () => happened.Add("H out");
            DeviceInput.Step();
            Frames.Run(1, kFrame);
            MouseAt(0, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual("H over", Journal());
            MouseAt(3, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual("H over, H out", Journal());
        }
    }
}
