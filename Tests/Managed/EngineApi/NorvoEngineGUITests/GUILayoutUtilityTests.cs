using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Runs one piece of layout code in every event and keeps what it answered or threw, by event type.
    public class LayoutProbeScript : MonoBehaviour
    {
        public Func<EventType, object> body;
        public readonly Dictionary<EventType, object> answers = new Dictionary<EventType, object>();

        void OnGUI()
        {
            EventType type = Event.current.type;
            try
            {
                answers[type] = body(type);
            }
            catch (Exception e)
            {
                answers[type] = e;
            }
        }
    }

    // One layout button of a given width in the behaviour's own tree, and one in a window whose id is this
    // behaviour's instance id: the rectangles their repaints read back.
    public class TwoTreesScript : MonoBehaviour
    {
        public float width, windowWidth;
        public Rect placed, windowPlaced;

        void OnGUI()
        {
            GUILayout.Button("b", GUILayout.Width(width), GUILayout.Height(20));
            if (Event.current.type == EventType.Repaint)
                placed = GUILayoutUtilityProbe.LastRect();
            GUI.Window(GetInstanceID(), new Rect(500, 10, 200, 100), Contents, "");
        }

        void Contents(int id)
        {
            GUILayout.Button("w", GUILayout.Width(windowWidth), GUILayout.Height(20));
            if (Event.current.type == EventType.Repaint)
                windowPlaced = GUILayoutUtilityProbe.LastRect();
        }
    }

    // A window that can be dragged by any point.
    public class DraggedWindowScript : MonoBehaviour
    {
        public Rect windowRect = new Rect(100, 50, 200, 100);

        void OnGUI() { windowRect = GUI.Window(3, windowRect, id => GUI.DragWindow(), "drag me"); }
    }

    [TestFixture]
    public class GUILayoutUtilityTests : SceneFixture
    {
        static readonly Rect kDummy = new Rect(0, 0, 1, 1);

        [SetUp]
        public void ScreenSize() { Window.SetScreenSize(1024, 768); }

        LayoutProbeScript Probe(Func<EventType, object> body)
        {
            LayoutProbeScript script = Make("Probe").AddComponent<LayoutProbeScript>();
            script.body = body;
            Frames.Run(2);
            return script;
        }

        [Test]
        public void WhileTheTreeIsBuiltRectangleRequestsAnswerTheDummy()
        {
            LayoutProbeScript script = Probe(type =>
            {
                Rect content = GUILayoutUtility.GetRect(new GUIContent("label"), GUI.skin.label);
                Rect sized = GUILayoutUtility.GetRect(30, 40, GUILayout.ExpandWidth(false));
                GUILayout.Label("drawn in Layout at the dummy");
                return new[] { content, sized, GUILayoutUtility.GetLastRect() };
            });
            CollectionAssert.AreEqual(new[] { kDummy, kDummy, kDummy }, (Rect[])script.answers[EventType.Layout]);
            var placed = (Rect[])script.answers[EventType.Repaint];
            Assert.AreEqual(30, placed[1].width);
            Assert.AreEqual(40, placed[1].height);
        }

        [Test]
        public void LayingOutAtAGivenWidthAnswersTheMinimumHeight()
        {
            LayoutProbeScript script = Probe(type =>
            {
                GUILayoutUtility.GetRect(10, 20);
                GUILayoutUtility.GetRect(10, 100, 30, 200);
                if (type != EventType.Layout)
                    return null;
                var height = (float)typeof(GUILayoutUtility).GetMethod("LayoutFromInspector", Flags.Static)
                                 .Invoke(null, new object[] { 300f });
                object root = typeof(GUILayoutUtility).GetProperty("topLevel", Flags.Static).GetValue(null, null);
                return new object[] { height, LayoutTree.RectOf(root).width };
            });
            var answer = (object[])script.answers[EventType.Layout];
            Assert.AreEqual(50, (float)answer[0]);
            Assert.AreEqual(300, (float)answer[1]);
        }

        [Test]
        public void ANullContentIsReportedAndMeasuredAsEmpty()
        {
            GUIStyle style = LayoutTree.Plain();
            style.fixedWidth = 40;
            LogCapture.Start();
            LayoutProbeScript script = Probe(type => GUILayoutUtility.GetRect(null, style));
            string log = LogCapture.Stop();
            StringAssert.Contains("GUIContent is null", log);
            Assert.AreEqual(kDummy, script.answers[EventType.Layout]);
            Assert.AreEqual(40, ((Rect)script.answers[EventType.Repaint]).width);
        }

        [Test]
        public void ControlsThatDifferBetweenLayoutAndReplayFail()
        {
            LayoutProbeScript late = Probe(type =>
            {
                if (type == EventType.Repaint)
                    GUILayout.Label("only in Repaint");
                return null;
            });
            Assert.IsInstanceOf<ArgumentException>(late.answers[EventType.Repaint]);
            StringAssert.Contains("Repaint", ((Exception)late.answers[EventType.Repaint]).Message);

            LayoutProbeScript extraEnd = Probe(type =>
            {
                GUILayout.EndHorizontal();
                return null;
            });
            Assert.IsInstanceOf<InvalidOperationException>(extraEnd.answers[EventType.Layout]);
        }

        [Test]
        public void BehavioursAndAWindowOfTheSameIdKeepTheirOwnTrees()
        {
            TwoTreesScript first = Make("First").AddComponent<TwoTreesScript>();
            first.width = 50;
            first.windowWidth = 30;
            TwoTreesScript second = Make("Second").AddComponent<TwoTreesScript>();
            second.width = 80;
            second.windowWidth = 60;
            Frames.Run(2);
            Assert.AreEqual(50, first.placed.width);
            Assert.AreEqual(80, second.placed.width);
            Assert.AreEqual(30, first.windowPlaced.width);
            Assert.AreEqual(60, second.windowPlaced.width);
        }

        [Test]
        public void AWindowFunctionsSkinEndsWithTheFunction()
        {
            GUISkin own = ScriptableObject.CreateInstance<GUISkin>();
            GUISkin windows = ScriptableObject.CreateInstance<GUISkin>();
            GUISkin inside = null;
            LayoutProbeScript script = Probe(type =>
            {
                if (type != EventType.Repaint)
                    return null;
                GUI.skin = own;
                GUI.WindowFunction function = id =>
                {
                    inside = GUI.skin;
                    GUI.skin = null;
                };
                typeof(GUI).GetMethod("CallWindowDelegate", Flags.Static)
                    .Invoke(null, new object[] { function, 7, windows, 0, 0f, 0f, GUIStyle.none });
                return GUI.skin;
            });
            Assert.AreSame(windows, inside);
            Assert.AreSame(own, script.answers[EventType.Repaint]);
            NorvoEngine.Object.DestroyImmediate(own);
            NorvoEngine.Object.DestroyImmediate(windows);
        }

        [Test]
        public void DragWindowWithoutARectangleDragsByAnyPoint()
        {
            DraggedWindowScript script = Make("Dragged").AddComponent<DraggedWindowScript>();
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseDown, 280, 140);
            Frames.Run(1);
            GUIEvents.Push(3, 300, 150);
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseUp, 300, 150);
            Frames.Run(1);
            Assert.AreEqual(new Rect(120, 60, 200, 100), script.windowRect);
        }

        // A pass of a tree of its own (id 424242) from inside a running pass: built in a Layout event at a
        // screen width of 1024, then ended again in the given event and layout kind at a width of 600. The
        // root's width afterwards says whether that end laid the tree out.
        [TestCase(EventType.Layout, 1, true)]
        [TestCase(EventType.Layout, 2, true)]
        [TestCase(EventType.Layout, 5, false)]
        [TestCase(EventType.Repaint, 1, false)]
        public void EndingAPassLaysOutOnlyAfterALayoutEventWithALayoutKind(EventType second, int layoutType, bool laidOut)
        {
            const int kOwnTree = 424242;
            Type utility = typeof(GUIUtility);
            Action<EventType, int> pass = (type, kind) =>
            {
                Event outer = Event.current;
                Event.current = new Event { type = type };
                try
                {
                    utility.GetMethod("BeginGUI", Flags.Static).Invoke(null, new object[] { 0, kOwnTree, 1 });
                    if (type == EventType.Layout)
                        GUILayoutUtility.GetRect(10, 10000, 10, 20);
                    utility.GetMethod("EndGUI", Flags.Static).Invoke(null, new object[] { kind });
                }
                finally
                {
                    Event.current = outer;
                }
            };
            float width = -1;
            try
            {
                Probe(type =>
                {
                    if (type != EventType.Repaint || width >= 0)
                        return null;
                    pass(EventType.Layout, 1);
                    Window.SetScreenSize(600, 400);
                    pass(second, layoutType);
                    object root = typeof(GUILayoutUtility).GetProperty("topLevel", Flags.Static).GetValue(null, null);
                    width = LayoutTree.RectOf(root).width;
                    return null;
                });
            }
            finally
            {
                Window.SetScreenSize(1024, 768);
            }
            Assert.AreNotEqual(-1, width, "the passes ran");
            Assert.AreEqual(laidOut, width == 600, "root width " + width);
        }
    }
}
