using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // One slider event at a time, outside a GUI pass, with the repeat clock in the test's hands.
    [TestFixture]
    public class SliderHandlerTests
    {
        const int kId = 4242;
        static readonly Type s_Handler = typeof(GUI).Assembly.GetType("NorvoEngine.SliderHandler");
        static readonly FieldInfo s_ClockSource =
            typeof(GUI).Assembly.GetType("NorvoEngine.GUIClock").GetField("source", BindingFlags.Static | BindingFlags.NonPublic);

        GUIStyle track, thumb;
        DateTime now;
        object savedSource;
        Event savedEvent;

        [SetUp]
        public void MakeStyles()
        {
            track = new GUIStyle();
            thumb = new GUIStyle();
            thumb.fixedWidth = 10;
            now = new DateTime(2026, 1, 1, 12, 0, 0);
            savedSource = s_ClockSource.GetValue(null);
            s_ClockSource.SetValue(null, (Func<DateTime>)(() => now));
            savedEvent = Event.current;
        }

        [TearDown]
        public void Restore()
        {
            s_ClockSource.SetValue(null, savedSource);
            GUIUtility.hotControl = 0;
            Event.current = savedEvent;
        }

        float Send(EventType type, float x, float value, float size = 0, float start = 0, float end = 10)
        {
            var e = new Event();
            e.type = type;
            e.mousePosition = new Vector2(x, 5);
            Event.current = e;
            object handler = Activator.CreateInstance(s_Handler, new object[] { new Rect(0, 0, 110, 20), value, size, start,
                                                                                end, track, thumb, true, kId });
            return (float)s_Handler.GetMethod("Handle").Invoke(handler, null);
        }

        [Test]
        public void APressJumpsTheThumbUnderThePointerAndADragMovesItByPixels()
        {
            Assert.AreEqual(5, Send(EventType.MouseDown, 55, 0), 1e-4, "10 pixels per value");
            Assert.AreEqual(kId, GUIUtility.hotControl);
            Assert.AreEqual(7, Send(EventType.MouseDrag, 75, 5), 1e-4);
            Assert.AreEqual(7, Send(EventType.MouseUp, 75, 7), 1e-4);
            Assert.AreEqual(0, GUIUtility.hotControl);
            Assert.AreEqual(7, Send(EventType.MouseDrag, 95, 7), 1e-4, "no drag after the release");
        }

        [Test]
        public void AReversedRangeMovesTheOtherWayAndStillClamps()
        {
            Assert.AreEqual(8, Send(EventType.MouseDown, 25, 0, 0, 10, 0), 1e-4);
            Send(EventType.MouseUp, 25, 8, 0, 10, 0);
            Assert.AreEqual(10, Send(EventType.MouseDown, 1, 0, 0, 10, 0), 1e-4);
        }

        [Test]
        public void AThinThumbIsGrabbedSixPixelsAroundItsCentre()
        {
            thumb.fixedWidth = 4; // 10.6 pixels per value: at 5 the thumb spans 53..57
            Assert.AreEqual(5, Send(EventType.MouseDown, 49.5f, 5), 1e-4, "a grab does not move it");
            Send(EventType.MouseUp, 49.5f, 5);
            Assert.AreNotEqual(5, Send(EventType.MouseDown, 48, 5), "outside the grab area it jumps");
        }

        [Test]
        public void AnEmptySliderAndOtherEventsLeaveTheValue()
        {
            Assert.AreEqual(3, Send(EventType.MouseDown, 55, 3, 0, 4, 4));
            Assert.AreEqual(0, GUIUtility.hotControl);
            Assert.AreEqual(3, Send(EventType.KeyDown, 55, 3));
            Assert.AreEqual(3, Send(EventType.ScrollWheel, 55, 3));
        }

        [Test]
        public void AHeldTrackPagesAtOnceAfter250MillisecondsThenEvery30()
        {
            // A scrollbar of 0..10 showing 2: the thumb spans 0..30 pixels at 0.
            Assert.AreEqual(1.8f, Send(EventType.MouseDown, 100, 0, 2), 1e-4, "0.9 of the visible size");
            Assert.AreEqual(1.8f, Send(EventType.Repaint, 100, 1.8f, 2), 1e-4, "not yet");
            now = now.AddMilliseconds(250);
            Assert.AreEqual(3.6f, Send(EventType.Repaint, 100, 1.8f, 2), 1e-4);
            now = now.AddMilliseconds(29);
            Assert.AreEqual(3.6f, Send(EventType.Repaint, 100, 3.6f, 2), 1e-4);
            now = now.AddMilliseconds(1);
            Assert.AreEqual(5.4f, Send(EventType.Repaint, 100, 3.6f, 2), 1e-4);
        }
    }
}
