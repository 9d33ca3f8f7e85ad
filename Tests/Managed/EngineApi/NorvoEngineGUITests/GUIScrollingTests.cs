using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A 200 x 200 scroll view with 15-pixel scrollbars and no margins; keeps what its repaints saw.
    public class ScrollViewScript : MonoBehaviour
    {
        public Rect viewRect = new Rect(0, 0, 400, 300);
        public Vector2 scroll;
        public bool noBackgroundOverload;
        public Rect clip;
        public string failure = "";

        static GUIStyle Bar(GUIStyle skinStyle, bool horizontal)
        {
            var style = new GUIStyle(skinStyle);
            style.margin = new RectOffset();
            if (horizontal)
                style.fixedHeight = 15;
            else
                style.fixedWidth = 15;
            return style;
        }

        void OnGUI()
        {
            try
            {
                GUIStyle hs = Bar(GUI.skin.horizontalScrollbar, true), vs = Bar(GUI.skin.verticalScrollbar, false);
                Rect position = new Rect(0, 0, 200, 200);
                if (noBackgroundOverload)
                    scroll = GUI.BeginScrollView(position, scroll, viewRect, false, false, hs, vs);
                else
                    scroll = GUI.BeginScrollView(position, scroll, viewRect, hs, vs);
                if (Event.current.type == EventType.Repaint)
                    clip = (Rect)typeof(GUIClip).GetMethod("GetTopRect", BindingFlags.Static | BindingFlags.NonPublic,
                                                           null, Type.EmptyTypes, null).Invoke(null, null);
                GUI.EndScrollView();
            }
            catch (Exception e)
            {
                failure = e.ToString();
            }
        }
    }

    // One horizontal scroller 200 wide with 20-pixel arrows over 0..1000 (or reversed), value kept between events.
    public class ScrollerScript : MonoBehaviour
    {
        public float value = 500;
        public bool reversed;
        public int repaintSteps;

        void OnGUI()
        {
            var track = new GUIStyle();
            var thumb = new GUIStyle();
            thumb.fixedWidth = 10;
            var arrow = new GUIStyle();
            arrow.fixedWidth = 20;
            MethodInfo scroller = typeof(GUI).GetMethod("Scroller", BindingFlags.Static | BindingFlags.NonPublic);
            float left = reversed ? 1000 : 0, right = reversed ? 0 : 1000;
            float result = (float)scroller.Invoke(null, new object[] { new Rect(0, 0, 200, 20), value, 0f, left, right, track, thumb,
                                                                       arrow, arrow, true });
            if (Event.current.type == EventType.Repaint && result != value)
                ++repaintSteps;
            value = result;
        }
    }

    [TestFixture]
    public class GUIScrollingTests : SceneFixture
    {
        static readonly FieldInfo s_ClockSource =
            typeof(GUI).Assembly.GetType("NorvoEngine.GUIClock").GetField("source", BindingFlags.Static | BindingFlags.NonPublic);
        DateTime now;
        object savedSource;

        [SetUp]
        public void TakeTheClock()
        {
            now = new DateTime(2026, 1, 1, 12, 0, 0);
            savedSource = s_ClockSource.GetValue(null);
            s_ClockSource.SetValue(null, (Func<DateTime>)(() => now));
        }

        [TearDown]
        public void GiveBackTheClock()
        {
            s_ClockSource.SetValue(null, savedSource);
            GUIUtility.hotControl = 0;
            typeof(GUI).GetField("s_ScrollControlId", BindingFlags.Static | BindingFlags.NonPublic).SetValue(null, 0);
        }

        ScrollViewScript View(Rect viewRect, Vector2 scroll)
        {
            ScrollViewScript script = Make("View").AddComponent<ScrollViewScript>();
            script.viewRect = viewRect;
            script.scroll = scroll;
            Frames.Run(1);
            Assert.AreEqual("", script.failure);
            return script;
        }

        [Test]
        public void ContentLargerBothWaysShowsBothBarsAndClipsToWhatIsLeft()
        {
            ScrollViewScript script = View(new Rect(0, 0, 400, 300), Vector2.zero);
            Assert.AreEqual(new Rect(0, 0, 185, 185), script.clip);
            // The vertical bar's track lies right of x 185: a press low on it scrolls down, one left of it does not.
            GUIEvents.Tap(180, 150);
            Frames.Run(1);
            Assert.AreEqual(0, script.scroll.y);
            GUIEvents.Tap(192, 150);
            Frames.Run(1);
            Assert.Greater(script.scroll.y, 0);
        }

        [TestCase(180, 300, 185, 200, TestName = "ContentFittingInWidthGetsOnlyAVerticalBar")]
        [TestCase(190, 300, 185, 185, TestName = "AVerticalBarThatStealsTheWidthAddsAHorizontalOne")]
        [TestCase(100, 100, 200, 200, TestName = "ContentThatFitsGetsNoBars")]
        public void BarsAppearWhereTheContentDoesNotFit(float width, float height, float clipWidth, float clipHeight)
        {
            ScrollViewScript script = View(new Rect(0, 0, width, height), Vector2.zero);
            Assert.AreEqual(new Rect(0, 0, clipWidth, clipHeight), script.clip);
        }

        [Test]
        public void NarrowContentForcesTheHorizontalScrollToZero()
        {
            ScrollViewScript script = View(new Rect(0, 0, 100, 300), new Vector2(50, 20));
            Assert.AreEqual(0, script.scroll.x);
            Assert.AreEqual(20, script.scroll.y);
        }

        [Test]
        public void TheOverloadWithoutABackgroundDrawsAndThrowsNothing()
        {
            ScrollViewScript script = Make("View").AddComponent<ScrollViewScript>();
            script.noBackgroundOverload = true;
            Frames.Run(2);
            Assert.AreEqual("", script.failure);
            Assert.AreEqual(new Rect(0, 0, 185, 185), script.clip);
        }

        [Test]
        public void AScrollViewOutsideOnGUIThrowsAndEndWithoutBeginIsAnInvalidOperation()
        {
            Assert.Throws<ArgumentException>(() => GUI.BeginScrollView(new Rect(0, 0, 10, 10), Vector2.zero, new Rect(0, 0, 20, 20)));
            Assert.Throws<InvalidOperationException>(() => GUI.EndScrollView());
        }

        int HoldLeftArrow(ScrollerScript script, int milliseconds)
        {
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseDown, 10, 10);
            Frames.Run(1);
            for (int elapsed = 10; elapsed <= milliseconds; elapsed += 10)
            {
                now = now.AddMilliseconds(10);
                Frames.Run(1);
            }
            return script.repaintSteps;
        }

        [Test]
        public void AHeldArrowStepsAtOnceAfter250MillisecondsThenEvery30()
        {
            ScrollerScript script = Make("Scroller").AddComponent<ScrollerScript>();
            // At 0, at 250, then at 280, 310, … 1000.
            Assert.AreEqual(27, HoldLeftArrow(script, 1000));
            Assert.AreEqual(500 - 27 * 10, script.value, 1e-3);
            GUIEvents.Push(GUIEvents.MouseUp, 10, 10);
            Frames.Run(1);
            script.repaintSteps = 0;
            GUIEvents.Push(GUIEvents.MouseDown, 10, 10);
            Frames.Run(1);
            Assert.AreEqual(1, script.repaintSteps, "a new press steps at once");
        }

        [Test]
        public void AReversedRangeStepsTheOtherWayAndClampsToIt()
        {
            ScrollerScript script = Make("Scroller").AddComponent<ScrollerScript>();
            script.reversed = true;
            script.value = 995;
            HoldLeftArrow(script, 0);
            Assert.AreEqual(1000, script.value, 1e-3, "the left arrow moves towards the left value, clamped");
        }

        static readonly Type s_State = typeof(GUI).GetNestedType("ScrollViewState", BindingFlags.NonPublic);

        static object State(Rect visible, Rect view)
        {
            object state = Activator.CreateInstance(s_State);
            s_State.GetField("visibleRect").SetValue(state, visible);
            s_State.GetField("viewRect").SetValue(state, view);
            return state;
        }

        static Vector2 Scroll(object state) { return (Vector2)s_State.GetField("scrollPosition").GetValue(state); }
        static bool Apply(object state) { return (bool)s_State.GetField("apply").GetValue(state); }

        static bool Towards(object state, Rect position, float maxDelta)
        {
            return (bool)s_State.GetMethod("ScrollTowards").Invoke(state, new object[] { position, maxDelta });
        }

        [Test]
        public void ScrollTowardsWithNoDeltaAnswersWithoutMoving()
        {
            object state = State(new Rect(0, 0, 100, 100), new Rect(0, 0, 1000, 1000));
            Assert.IsTrue(Towards(state, new Rect(500, 0, 10, 10), 0));
            Assert.AreEqual(Vector2.zero, Scroll(state));
            Assert.IsFalse(Apply(state));
            Assert.IsFalse(Towards(state, new Rect(10, 10, 10, 10), 5), "already visible");
            Assert.IsTrue(Towards(state, new Rect(500, 0, 10, 10), 5));
            Assert.AreEqual(new Vector2(5, 0), Scroll(state));
            Assert.IsTrue(Apply(state));
        }

        [Test]
        public void ScrollToOfATooLargeRectCentresItThenClampsToTheContent()
        {
            object state = State(new Rect(0, 0, 100, 100), new Rect(0, 0, 1000, 1000));
            s_State.GetMethod("ScrollTo").Invoke(state, new object[] { new Rect(400, 400, 300, 300) });
            Assert.AreEqual(new Vector2(500, 500), Scroll(state));
            state = State(new Rect(0, 0, 100, 100), new Rect(0, 0, 1000, 1000));
            s_State.GetMethod("ScrollTo").Invoke(state, new object[] { new Rect(850, 0, 300, 50) });
            Assert.AreEqual(new Vector2(900, 0), Scroll(state));
        }

        [Test]
        public void ScrollRequestsOutsideAScrollViewDoNothing()
        {
            Assert.IsFalse(GUI.ScrollTowards(new Rect(0, 0, 10, 10), 5));
            Assert.DoesNotThrow(() => GUI.ScrollTo(new Rect(0, 0, 10, 10)));
        }
    }
}
