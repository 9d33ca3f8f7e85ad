using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class ScrollAreaTests : ScrollFixture
    {
        const float kFrame = 1.0f / 30.0f;

        ScrollArea m_Area;
        RectTransform m_Content;

        // A 100 x 100 view over a content of the given size whose pivot and top edge sit at the view's top.
        void MakeArea(float width, float height)
        {
            RectTransform view = Make("View", canvas.transform).AddComponent<RectTransform>();
            view.sizeDelta = new Vector2(100, 100);
            m_Content = Make("Content", view).AddComponent<RectTransform>();
            m_Content.pivot = new Vector2(0.5f, 1f);
            m_Content.sizeDelta = new Vector2(width, height);
            m_Content.anchoredPosition = new Vector2(0, 50);
            m_Area = view.gameObject.AddComponent<ScrollArea>();
            m_Area.contentRect = m_Content;
            Canvas.ForceUpdateCanvases();
        }

        // The critically damped spring step, written out to check the area's return against.
        static float SpringStep(float current, float target, ref float velocity, float smoothTime, float dt)
        {
            float omega = 2f / smoothTime;
            float x = omega * dt;
            float k = 1f / (1f + x + 0.48f * x * x + 0.235f * x * x * x);
            float change = current - target;
            float temp = (velocity + omega * change) * dt;
            velocity = (velocity - omega * temp) * k;
            return target + (change + temp) * k;
        }

        [Test]
        public void ContentSmallerThanTheViewStaysWhereItIsAndReadsZeroOrOne()
        {
            MakeArea(50, 50);
            m_Area.currentVelocity = new Vector2(0, 300);
            Frames.Run(30, kFrame);
            Assert.AreEqual(0f, m_Content.anchoredPosition.x, 1e-3f);
            Assert.AreEqual(50f, m_Content.anchoredPosition.y, 1e-3f, "padded to the view below its top pivot");
            Assert.AreEqual(new Vector2(0, 0), m_Area.normalizedPosition);
            Vector2 centre = ScreenPointOf((RectTransform)m_Area.transform, Vector2.zero);
            m_Area.boundsMode = ContentBoundsMode.Hard;
            m_Area.OnDragStarted(PointerAt(centre));
            m_Area.OnDragged(PointerAt(centre + new Vector2(30, -30)));
            Assert.AreEqual(new Vector2(0, 50), m_Content.anchoredPosition);
        }

        [Test]
        public void ReleasedPastTheTopASpringyAreaReturnsAlongTheSpringAndStopsAtTheEdge()
        {
            MakeArea(100, 400);
            m_Content.anchoredPosition = new Vector2(0, 30);
            Frames.Run(1, kFrame);
            float velocity = 0f;
            float expected = SpringStep(30, 50, ref velocity, 0.1f, kFrame);
            Assert.AreEqual(expected, m_Content.anchoredPosition.y, 1e-3f);
            Frames.Run(90, kFrame);
            Assert.AreEqual(50f, m_Content.anchoredPosition.y, 1e-3f);
            // The last steps are below the engine's vector inequality and are not written: it rests.
            Assert.AreEqual(0f, m_Area.currentVelocity.y, 0.01f);
            float rest = m_Content.anchoredPosition.y;
            Frames.Run(5, kFrame);
            Assert.AreEqual(rest, m_Content.anchoredPosition.y);
        }

        [Test]
        public void AFlingKeepsItsShareOfSpeedAfterOneSecondAndStopsBelowOneUnit()
        {
            MakeArea(100, 100000);
            m_Content.anchoredPosition = new Vector2(0, 5000);
            m_Area.currentVelocity = new Vector2(0, 300);
            Frames.Run(30, kFrame);
            Assert.AreEqual(300f * 0.135f, m_Area.currentVelocity.y, 0.5f);
            Frames.Run(90, kFrame);
            Assert.AreEqual(Vector2.zero, m_Area.currentVelocity);
            float stopped = m_Content.anchoredPosition.y;
            Frames.Run(3, kFrame);
            Assert.AreEqual(stopped, m_Content.anchoredPosition.y);
        }

        [Test]
        public void AHardAreaNeverShowsContentPastAnEdge()
        {
            MakeArea(100, 400);
            m_Area.boundsMode = ContentBoundsMode.Hard;
            Vector2 centre = ScreenPointOf((RectTransform)m_Area.transform, Vector2.zero);
            m_Area.OnDragStarted(PointerAt(centre));
            m_Area.OnDragged(PointerAt(centre + new Vector2(0, -200)));
            Assert.AreEqual(50f, m_Content.anchoredPosition.y, kTolerance, "drag");
            m_Area.OnDragEnded(PointerAt(centre));
            m_Area.currentVelocity = new Vector2(0, -5000);
            var tops = new List<float>();
            for (int i = 0; i < 5; ++i)
            {
                Frames.Run(1, kFrame);
                tops.Add(m_Content.anchoredPosition.y);
            }
            CollectionAssert.AreEqual(new[] { 50f, 50f, 50f, 50f, 50f }, tops, "momentum");
            var wheel = PointerAt(centre);
            wheel.scrollAmount = new Vector2(0, 500);
            m_Area.OnScrolled(wheel);
            Assert.AreEqual(50f, m_Content.anchoredPosition.y, kTolerance, "wheel");
            wheel.scrollAmount = new Vector2(0, -5000);
            m_Area.OnScrolled(wheel);
            Assert.AreEqual(350f, m_Content.anchoredPosition.y, kTolerance, "wheel to the bottom edge");
        }

        [Test]
        public void ASpringyDragPastAnEdgeFollowsLessAndLess()
        {
            MakeArea(100, 400);
            Vector2 centre = ScreenPointOf((RectTransform)m_Area.transform, Vector2.zero);
            m_Area.OnDragStarted(PointerAt(centre));
            m_Area.OnDragged(PointerAt(centre + new Vector2(0, -100)));
            float pulled = 50f - m_Content.anchoredPosition.y;
            // 100 past the edge of a 100 view: (1 - 1 / (0.55 + 1)) x 100.
            Assert.AreEqual((1f - 1f / 1.55f) * 100f, pulled, 1e-3f);
        }

        [Test]
        public void TheWheelOnAVerticalOnlyAreaScrollsByItsLargerAxis()
        {
            MakeArea(300, 400);
            m_Area.scrollsHorizontally = false;
            m_Area.wheelSensitivity = 2f;
            m_Content.anchoredPosition = new Vector2(0, 200);
            var wheel = PointerAt(Vector2.zero);
            wheel.scrollAmount = new Vector2(-30, 10);
            m_Area.OnScrolled(wheel);
            Assert.AreEqual(new Vector2(0, 140), m_Content.anchoredPosition);
        }

        [Test]
        public void ANormalisedPositionWithinAHundredthOfAUnitChangesNothing()
        {
            MakeArea(100, 400);
            Assert.AreEqual(1f, m_Area.verticalNormalizedPosition, kTolerance);
            m_Area.currentVelocity = new Vector2(0, 20);
            m_Area.verticalNormalizedPosition = 1f - 0.00002f;
            Assert.AreEqual(new Vector2(0, 50), m_Content.anchoredPosition);
            Assert.AreEqual(20f, m_Area.currentVelocity.y, "nothing was set, so the velocity stays");
            m_Area.verticalNormalizedPosition = 0.5f;
            Assert.AreEqual(200f, m_Content.anchoredPosition.y, kTolerance);
            Assert.AreEqual(0f, m_Area.currentVelocity.y);
        }

        [Test]
        public void ALinkedBarFollowsTheContentAndMovesIt()
        {
            MakeArea(100, 400);
            PlainGraphic back = MakeGraphic<PlainGraphic>("Bar", canvas.transform, 20, 100);
            RectTransform handle = MakeStretched("Handle", MakeStretched("SlidingArea", back.transform));
            ScrollPositionBar bar = back.gameObject.AddComponent<ScrollPositionBar>();
            bar.direction = ScrollBarDirection.BottomToTop;
            bar.handleRect = handle;
            m_Area.verticalBar = bar;
            m_Content.anchoredPosition = new Vector2(0, 200);
            Frames.Run(1, kFrame);
            Assert.AreEqual(0.25f, bar.size, kTolerance, "a 100 view over 400 of content");
            Assert.AreEqual(0.5f, bar.value, kTolerance);
            bar.value = 0f;
            Assert.AreEqual(350f, m_Content.anchoredPosition.y, kTolerance);
            m_Area.verticalBar = null;
            bar.value = 1f;
            Assert.AreEqual(350f, m_Content.anchoredPosition.y, kTolerance, "an unlinked bar moves nothing");
        }

        [Test]
        public void AViewWhoseTransformIsNotARectTransformRaisesInvalidCast()
        {
            GameObject plain = Make("PlainView");
            ScrollArea area = plain.AddComponent<ScrollArea>();
            area.contentRect = Make("Content", plain.transform).AddComponent<RectTransform>();
            Assert.Throws<InvalidCastException>(() => { float unused = area.verticalNormalizedPosition; });
            area.enabled = false;
        }

        [Test]
        public void ZeroSizeContentAndZeroSpringTimeMoveNothingToNaN()
        {
            MakeArea(0, 0);
            m_Area.springTime = 0f;
            m_Content.anchoredPosition = new Vector2(500, -500);
            Frames.Run(5, kFrame);
            Vector2 position = m_Content.anchoredPosition;
            Assert.IsFalse(float.IsNaN(position.x) || float.IsNaN(position.y));
            Assert.IsFalse(float.IsNaN(m_Area.normalizedPosition.x) || float.IsNaN(m_Area.normalizedPosition.y));
            MakeArea(100, 400);
            m_Area.springTime = 0f;
            m_Content.anchoredPosition = new Vector2(0, 0);
            Frames.Run(3, kFrame);
            Assert.AreEqual(50f, m_Content.anchoredPosition.y, 1e-3f, "at the edge at once, not NaN");
        }
    }
}
