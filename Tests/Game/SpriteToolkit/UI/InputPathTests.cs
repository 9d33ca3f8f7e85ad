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

        // The mouse as a touch: held still it is Stationary, moved it is Moved with the press point minus the
        // pointer as its delta (in pixels), and each held frame lasts the UI clock's frame.
        [TestCase(false)]
        [TestCase(true)]
        public void AHeldMouseIsStationaryUntilItMovesAndCarriesThePressPointMinusThePointer(bool multiTouch)
        {
            manager.UseMultiTouch = multiTouch;
            sp2dUIItem item = MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            MouseAt(0, 0);
            MouseButton(true);
            Assert.AreEqual(TouchPhase.Began, item.Touch.Phase);
            Assert.AreEqual(9999, item.Touch.FingerId);
            Frames.Run(1, kFrame);
            Assert.AreEqual(TouchPhase.Stationary, item.Touch.Phase);
            Assert.AreEqual(Vector2.zero, item.Touch.DeltaPosition);
            Assert.AreEqual(kFrame, item.Touch.DeltaTime, 1e-5f);

            MouseAt(0.25f, 0.1f);
            Frames.Run(1, kFrame);
            Assert.AreEqual(TouchPhase.Moved, item.Touch.Phase);
            Assert.AreEqual(-0.25f * kPixelsPerUnit, item.Touch.DeltaPosition.x, 1e-3f);
            Assert.AreEqual(-0.1f * kPixelsPerUnit, item.Touch.DeltaPosition.y, 1e-3f);
            Assert.AreEqual(ScreenOf(0.25f, 0.1f).x, item.Touch.Position.x, 1e-3f);
            MouseButton(false);
            Assert.AreEqual("A down, A up, A click, A release", Journal(), "still over the item");
        }

        // Six fingers down together in multi-touch mode: the first five in the engine's order press their
        // items, the sixth is not seen.
        [Test]
        public void AMultiTouchPassTakesAtMostFiveFingers()
        {
            manager.UseMultiTouch = true;
            for (int i = 0; i < 6; ++i)
                MakeItem("F" + i, -2.5f + i, 0);
            Frames.Run(1, kFrame);
            Vector2 first = ScreenOf(-2.5f, 0);
            DeviceInput.Fingers(6, (int)TouchPhase.Began, first.x, 480f - first.y, kPixelsPerUnit);
            Frames.Run(1, kFrame);
            Assert.AreEqual("F0 down, F1 down, F2 down, F3 down, F4 down", Journal());
            happened.Clear();
            DeviceInput.Fingers(6, (int)TouchPhase.Ended, first.x, 480f - first.y, kPixelsPerUnit);
            Frames.Run(1, kFrame);
            StringAssert.DoesNotContain("F5", Journal());
            StringAssert.Contains("F4 up, F4 click, F4 release", Journal());
        }
    }
}
