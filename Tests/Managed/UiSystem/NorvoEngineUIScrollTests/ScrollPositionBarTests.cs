using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class ScrollPositionBarTests : ScrollFixture
    {
        const float kFrame = 1.0f / 30.0f;

        ScrollPositionBar m_Bar;
        RectTransform m_Track;
        RectTransform m_Handle;
        List<float> m_Raised;

        // A 200 x 20 bar (20 x 200 when vertical) whose sliding area fills it and holds a stretched handle.
        ScrollPositionBar MakeBar(ScrollBarDirection direction)
        {
            bool horizontal = direction == ScrollBarDirection.LeftToRight || direction == ScrollBarDirection.RightToLeft;
            PlainGraphic back = MakeGraphic<PlainGraphic>("Bar", canvas.transform, horizontal ? 200 : 20,
                                                          horizontal ? 20 : 200);
            m_Track = MakeStretched("SlidingArea", back.transform);
            m_Handle = MakeStretched("Handle", m_Track);
            m_Bar = back.gameObject.AddComponent<ScrollPositionBar>();
            m_Bar.direction = direction;
            m_Bar.handleRect = m_Handle;
            m_Raised = new List<float>();
            m_Bar.onValueChanged.AddListener(v => m_Raised.Add(v));
            return m_Bar;
        }

        [Test]
        public void FiveStepsReadTheNearestStepAndRaiseAgainForAnOffStepValue()
        {
            MakeBar(ScrollBarDirection.LeftToRight).numberOfSteps = 5;
            m_Bar.value = 0.3f;
            Assert.AreEqual(0.25f, m_Bar.value);
            Assert.AreEqual(0.25f, m_Bar.stepSize);
            m_Bar.value = 0.3f;
            CollectionAssert.AreEqual(new[] { 0.25f, 0.25f }, m_Raised);
        }

        [TestCase(1.5f, 1f)]
        [TestCase(-0.5f, 0f)]
        public void TheStoredValueStaysBetweenZeroAndOne(float input, float stored)
        {
            MakeBar(ScrollBarDirection.LeftToRight).value = 0.5f;
            m_Bar.value = input;
            Assert.AreEqual(stored, m_Bar.value);
        }

        [TestCase(ScrollBarDirection.LeftToRight, 0.2f, 0.4f)]
        [TestCase(ScrollBarDirection.RightToLeft, 0.6f, 0.8f)]
        [TestCase(ScrollBarDirection.TopToBottom, 0.6f, 0.8f)]
        public void TheHandleIsPlacedByItsAnchorsAlongTheAxis(ScrollBarDirection direction, float min, float max)
        {
            MakeBar(direction).value = 0.25f;
            int axis = (int)m_Bar.axis;
            Assert.AreEqual(min, m_Handle.anchorMin[axis], kTolerance);
            Assert.AreEqual(max, m_Handle.anchorMax[axis], kTolerance);
            Assert.AreEqual(0f, m_Handle.anchorMin[1 - axis]);
            Assert.AreEqual(1f, m_Handle.anchorMax[1 - axis]);
        }

        [Test]
        public void DraggingTheHandleFollowsThePointerAndSizeOneIgnoresIt()
        {
            MakeBar(ScrollBarDirection.LeftToRight).value = 0f;
            Vector2 start = ScreenPointOf(m_Handle, m_Handle.rect.center + new Vector2(3, 0));
            m_Bar.OnDragStarted(PointerAt(start));
            m_Bar.OnDragged(PointerAt(start + new Vector2(80, 0)));
            Assert.AreEqual(0.5f, m_Bar.value, kTolerance, "80 of a 160 span, grabbed 3 right of the centre");
            m_Bar.size = 1f;
            m_Raised.Clear();
            m_Bar.OnDragged(PointerAt(start + new Vector2(-80, 0)));
            Assert.AreEqual(0.5f, m_Bar.value);
            CollectionAssert.IsEmpty(m_Raised);
        }

        [Test]
        public void ATrackOfNoLengthMovesNeitherBarNorSliderToNaN()
        {
            MakeBar(ScrollBarDirection.LeftToRight).value = 0.5f;
            ((RectTransform)m_Bar.transform).sizeDelta = new Vector2(0, 20);
            Vector2 start = ScreenPointOf(m_Handle, Vector2.zero);
            m_Bar.OnDragStarted(PointerAt(start));
            m_Bar.OnDragged(PointerAt(start + new Vector2(30, 0)));
            Assert.AreEqual(0.5f, m_Bar.value);
            PlainGraphic track = MakeGraphic<PlainGraphic>("Slider", canvas.transform, 0, 20);
            RectTransform fill = MakeStretched("Fill", MakeStretched("FillArea", track.transform));
            ValueSlider slider = track.gameObject.AddComponent<ValueSlider>();
            slider.fillArea = fill;
            slider.value = 0.5f;
            slider.OnPointerPressed(PointerAt(start + new Vector2(30, 0)));
            Assert.AreEqual(0.5f, slider.value);
        }

        [Test]
        public void RightToLeftDraggedFarLeftReadsOne()
        {
            MakeBar(ScrollBarDirection.RightToLeft).value = 0f;
            Vector2 start = ScreenPointOf(m_Handle, m_Handle.rect.center);
            m_Bar.OnDragStarted(PointerAt(start));
            m_Bar.OnDragged(PointerAt(start + new Vector2(-1000, 0)));
            Assert.AreEqual(1f, m_Bar.value);
        }

        [TestCase(ScrollBarDirection.LeftToRight, -90f, 0.6f, -0.2f)]
        [TestCase(ScrollBarDirection.BottomToTop, -90f, 0.6f, -0.2f)]
        [TestCase(ScrollBarDirection.LeftToRight, 90f, 0.2f, 0.2f)]
        [TestCase(ScrollBarDirection.TopToBottom, 90f, 0.2f, 0.2f)]
        public void HoldingOnTheTrackPagesByTheSizeEachFrameUntilRelease(ScrollBarDirection direction, float along,
                                                                          float start, float step)
        {
            MakeBar(direction).value = start;
            Frames.Run(1, kFrame);
            Vector2 local = m_Bar.axis == ScrollBarAxis.HorizontalAxis ? new Vector2(along, 0) : new Vector2(0, along);
            PointerEventData press = PointerAt(ScreenPointOf(m_Track, local));
            m_Bar.OnPointerPressed(press);
            float pressed = m_Bar.value;
            Frames.Run(1, kFrame);
            Assert.AreEqual(pressed + step, m_Bar.value, kTolerance);
            m_Bar.OnPointerReleased(press);
            float released = m_Bar.value;
            Frames.Run(3, kFrame);
            Assert.AreEqual(released, m_Bar.value, "no page steps after release");
            Assert.AreNotEqual(start, released);
        }

        [Test]
        public void AHorizontalBarChangesOnLeftAndRightAndLeavesOnUpAndDown()
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            MakeBar(ScrollBarDirection.LeftToRight).value = 0.5f;
            PlainGraphic right = MakeGraphic<PlainGraphic>("Right", canvas.transform, 40, 20);
            right.rectTransform.anchoredPosition = new Vector2(300, 0);
            right.gameObject.AddComponent<PushButton>();
            PlainGraphic below = MakeGraphic<PlainGraphic>("Below", canvas.transform, 40, 20);
            below.rectTransform.anchoredPosition = new Vector2(0, -200);
            below.gameObject.AddComponent<PushButton>();
            m_Bar.SelectThis();
            m_Bar.OnMoved(Move(NavDirection.Right));
            Assert.AreEqual(0.6f, m_Bar.value, kTolerance);
            m_Bar.OnMoved(Move(NavDirection.Left));
            m_Bar.OnMoved(Move(NavDirection.Left));
            Assert.AreEqual(0.4f, m_Bar.value, kTolerance);
            Assert.AreSame(m_Bar.gameObject, events.selectedObject);
            m_Bar.OnMoved(Move(NavDirection.Down));
            Assert.AreSame(below.gameObject, events.selectedObject);
            Assert.AreEqual(0.4f, m_Bar.value, kTolerance);
        }
    }
}
