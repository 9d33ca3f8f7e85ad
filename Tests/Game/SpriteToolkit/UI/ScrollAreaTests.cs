using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A vertical scroll area at the origin: a window 4 units tall over a background item 8 units square,
    // and content 10 units long under the content root.
    [TestFixture]
    public class ScrollAreaTests : UIFixture
    {
        const float kNear = 1e-5f;
        sp2dUIScrollableArea area;
        GameObject content;
        int scrolled;

        sp2dUIScrollableArea MakeArea(float contentLength, sp2dUIScrollbar scrollbar = null)
        {
            GameObject held = Make("Area");
            held.SetActive(false);
            var made = held.AddComponent<sp2dUIScrollableArea>();
            sp2dUIItem background = MakeItem("Background", 0, 0, held.transform);
            background.GetComponent<BoxCollider>().size = new Vector3(8, 8, 1);
            background.acceptsChildPresses = true;
            content = Make("Content", held.transform);
            made.backgroundItem = background;
            made.contentRoot = content;
            made.scrollbar = scrollbar;
            made.visibleLength = 4;
            made.contentLength = contentLength;
            made.OnScroll += a => ++scrolled;
            held.SetActive(true);
            Frames.Run(1, kFrame);
            happened.Clear();
            scrolled = 0;
            return made;
        }

        sp2dUIScrollbar MakeScrollbar()
        {
            var made = Make("Scrollbar").AddComponent<sp2dUIScrollbar>();
            made.trackLength = 4;
            made.thumbLength = 1;
            return made;
        }

        // The manager's wheel event, as a wheel turn over the hovered area raises it.
        void Wheel(float delta)
        {
            FieldInfo field = typeof(sp2dUIManager).GetField("onScrollWheel", BindingFlags.NonPublic | BindingFlags.Instance);
            var handlers = (Action<float>)field.GetValue(manager);
            Assert.IsNotNull(handlers, "the area listens to the wheel");
            handlers(delta);
        }

        [Test]
        public void ContentThatFitsIgnoresPressesAndHidesTheScrollbar()
        {
            sp2dUIScrollbar scrollbar = MakeScrollbar();
            area = MakeArea(3, scrollbar);
            Assert.IsFalse(scrollbar.gameObject.activeSelf);
            area.Value = 1;
            Assert.AreEqual(0f, content.transform.localPosition.y, kNear, "a negative range places the content at 0");
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Moved, 0, 2);
            Assert.IsFalse(area.IsSwiping);
            Assert.AreEqual(0f, content.transform.localPosition.y, kNear);
        }

        [TestCase(0.01f, false)]
        [TestCase(0.019f, false)]
        [TestCase(0.021f, true)]
        [TestCase(0.3f, true)]
        public void OnlyAMoveBeyondTheSlopSwipesAndEndsTheButtonsPress(float move, bool swipes)
        {
            area = MakeArea(10);
            sp2dUIItem button = MakeItem("Button", 0, 0, content.transform);
            button.transform.localPosition = new Vector3(0, 0, -0.5f);
            button.SetParentItem(area.backgroundItem);
            happened.Clear();
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Moved, 0, move);
            Assert.AreEqual(swipes, area.IsSwiping);
            Finger(0, TouchPhase.Ended, 0, move);
            Assert.AreEqual(!swipes, happened.Contains("Button click"), Journal());
            Assert.IsTrue(happened.Contains("Button up"), Journal());
        }

        [Test]
        public void PulledBeforeTheStartItStretchesThenSpringsBackExactly()
        {
            area = MakeArea(10);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Moved, 0, -1);
            float pulled = content.transform.localPosition.y;
            Assert.AreEqual(-1f * (1f - 1f / (2f * 4f)), pulled, kNear);
            Finger(0, TouchPhase.Moved, 0, -2);
            Assert.AreEqual(-2f * (1f - 1f / 8f), content.transform.localPosition.y, kNear);

            Finger(0, TouchPhase.Ended, 0, -2);
            float velocity = 0f;
            float expected = Mathf.SmoothDamp(-1.75f, 0f, ref velocity, 0.05f, float.PositiveInfinity, kFrame);
            Assert.AreEqual(expected, content.transform.localPosition.y, kNear, "one spring step");
            int frames = 0;
            while (area.IsSwiping && frames++ < 200)
                NoFingers();
            Assert.IsFalse(area.IsSwiping, "at rest");
            Assert.AreEqual(0f, content.transform.localPosition.y, "snapped exactly to the start");
            Assert.AreEqual(0f, area.Value);
        }

        [Test]
        public void AReleasedSwipeCoastsOnAndStopsInsideTheRange()
        {
            area = MakeArea(10);
            area.Value = 0.5f;
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Moved, 0, 0.2f);
            Finger(0, TouchPhase.Moved, 0, 0.4f);
            Finger(0, TouchPhase.Ended, 0, 0.4f);
            float released = content.transform.localPosition.y;
            NoFingers();
            Assert.Greater(content.transform.localPosition.y, released, "coasting on");
            int frames = 0;
            while (area.IsSwiping && frames++ < 400)
                NoFingers();
            Assert.IsFalse(area.IsSwiping);
            Assert.That(area.Value, Is.InRange(0f, 1f));
        }

        // The content coasts by the last finger move (0.2) times the UI delta times 20, and that speed loses
        // 2.5 times the UI delta of itself each update; the release's own update took the first step.
        [Test]
        public void ACoastMovesByTheLastFingerMoveAndSlowsByItsDecay()
        {
            area = MakeArea(10);
            area.Value = 0.5f;
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Moved, 0, 0.2f);
            Finger(0, TouchPhase.Moved, 0, 0.4f);
            Finger(0, TouchPhase.Ended, 0, 0.4f);
            const float keep = 1f - kFrame * 2.5f;
            float before = content.transform.localPosition.y;
            NoFingers();
            float first = content.transform.localPosition.y - before;
            Assert.AreEqual(0.2f * keep * kFrame * 20f, first, 1e-5f, "the second coasting step");
            before = content.transform.localPosition.y;
            NoFingers();
            float second = content.transform.localPosition.y - before;
            Assert.AreEqual(first * keep, second, 1e-5f, "slowed by the decay again");
        }

        [Test]
        public void TheWheelStepsExactlyATenthAndClamps()
        {
            area = MakeArea(10);
            area.backgroundItem.HoverOver(null);
            Wheel(-1f);
            Wheel(-1f);
            Assert.AreEqual(0.2f, area.Value, kNear);
            Wheel(1f);
            Wheel(1f);
            Wheel(1f);
            Assert.AreEqual(0f, area.Value);
            Wheel(0f);
            Assert.AreEqual(4, scrolled, "no event at the clamp");
        }

        [Test]
        public void SettingTheCurrentValueRepositionsWithoutAnEvent()
        {
            sp2dUIScrollbar scrollbar = MakeScrollbar();
            area = MakeArea(10, scrollbar);
            area.Value = 0.5f;
            Assert.AreEqual(1, scrolled);
            content.transform.localPosition = Vector3.zero;
            scrollbar.SetValueWithoutEvent(0f);
            area.Value = 0.5f;
            Assert.AreEqual(1, scrolled);
            Assert.AreEqual(3f, content.transform.localPosition.y, kNear);
            Assert.AreEqual(0.5f, scrollbar.Value, kNear);
        }

        [Test]
        public void TheLinkedScrollbarDrivesTheArea()
        {
            sp2dUIScrollbar scrollbar = MakeScrollbar();
            area = MakeArea(10, scrollbar);
            scrollbar.Value = 0.25f;
            Assert.AreEqual(0.25f, area.Value, kNear);
            Assert.AreEqual(1.5f, content.transform.localPosition.y, kNear);
        }

        [Test]
        public void ANewContentLengthKeepsTheContentInPlace()
        {
            area = MakeArea(10);
            area.Value = 0.5f;
            area.ContentLength = 16;
            Assert.AreEqual(0.25f, area.Value, kNear);
            Assert.AreEqual(3f, content.transform.localPosition.y, kNear);
            area.ContentLength = 4;
            Assert.AreEqual(0f, area.Value);
            Assert.AreEqual(0f, content.transform.localPosition.y, kNear);
        }

        [Test]
        public void AHorizontalAreaMovesItsContentLeft()
        {
            area = MakeArea(10);
            area.axis = sp2dUIScrollableArea.ScrollAxis.X;
            area.Value = 1f;
            Assert.AreEqual(-6f, content.transform.localPosition.x, kNear);
        }

        [Test]
        public void AColumnLayoutSetsTheContentLength()
        {
            area = MakeArea(10);
            var column = content.AddComponent<sp2dUIRowColumnFrame>();
            column.boundsMin = new Vector3(0, -12, 0);
            area.ContentLayout = column;
            column.AddLayout(Make("Row").AddComponent<sp2dUIFrame>(), new sp2dUIFrameEntry());
            Assert.AreEqual(12f, area.ContentLength, kNear);
        }

        [Test]
        public void MeasuringCountsActiveMeshesAndTheOrigin()
        {
            area = MakeArea(10);
            GameObject quad = Make("Quad", content.transform);
            quad.SetActive(false);
            quad.AddComponent<MeshFilter>();
            quad.AddComponent<sp2dUIQuad>().size = new Vector2(2, 3);
            quad.SetActive(true);
            quad.transform.localPosition = new Vector3(0, -4, 0);
            GameObject hidden = Make("Hidden", content.transform);
            hidden.AddComponent<MeshFilter>();
            var big = hidden.AddComponent<sp2dUIQuad>();
            big.size = new Vector2(50, 50);
            big.Build();
            hidden.SetActive(false);
            Assert.AreEqual(5.5f, area.MeasureContent(), kNear);
        }

        [Test]
        public void MeasuringNoMeshLogsAndAnswersMostOfTheWindow()
        {
            area = MakeArea(10);
            LogCapture.Start();
            float measured = area.MeasureContent();
            StringAssert.Contains("no mesh under the content root", LogCapture.Stop());
            Assert.AreEqual(3.6f, measured, kNear);
        }
    }
}
