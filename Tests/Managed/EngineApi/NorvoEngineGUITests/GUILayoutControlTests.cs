using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Every kind of layout control once, in the behaviour's own layout; keeps the rectangles its repaint placed.
    public class LayoutControlsScript : MonoBehaviour
    {
        public readonly Dictionary<string, Rect> rects = new Dictionary<string, Rect>();
        public string failure = "";
        public int toolbar = 1;
        public string text = "abc";

        void Keep(string name)
        {
            if (Event.current.type == EventType.Repaint)
                rects[name] = GUILayoutUtilityProbe.LastRect();
        }

        void OnGUI()
        {
            try
            {
                var stretching = new GUIStyle(GUI.skin.textField);
                stretching.stretchWidth = true;
                GUILayout.Space(20);
                Keep("space");
                GUILayout.Button("a rather wide button", GUILayout.MaxWidth(50));
                Keep("maxWidth");
                text = GUILayout.TextField(text, stretching);
                Keep("stretching");
                text = GUILayout.TextField(text, stretching, GUILayout.ExpandWidth(false));
                Keep("notStretching");
                GUILayout.TextField(text, 2, stretching);
                GUILayout.TextArea("one\ntwo");
                GUILayout.PasswordField("secret", '*');
                GUILayout.Toggle(true, "on");
                GUILayout.RepeatButton("hold");
                GUILayout.Box(new GUIContent("box"));
                toolbar = GUILayout.Toolbar(toolbar, new[] { "x", "y", "z" });
                GUILayout.HorizontalSlider(0.5f, 0, 1);
                GUILayout.VerticalSlider(0.5f, 0, 1);
                GUILayout.HorizontalScrollbar(0, 1, 0, 10);
                GUILayout.VerticalScrollbar(0, 1, 0, 10);
            }
            catch (Exception e)
            {
                failure = e.ToString();
            }
        }
    }

    // A layout scroll view 300 wide around a 500-wide button; keeps its scroll group from the repaint.
    public class LayoutScrollViewScript : MonoBehaviour
    {
        public object group;
        public string failure = "";

        void OnGUI()
        {
            try
            {
                GUILayout.BeginScrollView(Vector2.zero, GUILayout.Width(300), GUILayout.Height(200));
                if (Event.current.type == EventType.Repaint)
                    group = typeof(GUILayoutUtility).GetField("current", Flags.Static).GetValue(null).GetType()
                                .GetField("topLevel", Flags.Instance)
                                .GetValue(typeof(GUILayoutUtility).GetField("current", Flags.Static).GetValue(null));
                GUILayout.Label("wide", new GUIStyle(), GUILayout.Width(500), GUILayout.Height(50));
                GUILayout.EndScrollView();
            }
            catch (Exception e)
            {
                failure = e.ToString();
            }
        }
    }

    // An area 200 wide holding a 350-wide label and a 2:1 aspect rectangle; keeps what the layout answered.
    public class LayoutAreaScript : MonoBehaviour
    {
        public Rect layoutLastRect, firstLastRect, aspectRect;
        public string failure = "";

        void OnGUI()
        {
            try
            {
                EventType type = Event.current.type;
                if (type != EventType.Layout)
                    firstLastRect = GUILayoutUtility.GetLastRect();
                GUILayout.BeginArea(new Rect(10, 20, 200, 400));
                GUILayout.Label("wide", new GUIStyle(), GUILayout.Width(350), GUILayout.Height(20));
                Rect aspect = GUILayoutUtility.GetAspectRect(2, GUILayout.ExpandWidth(true));
                if (type == EventType.Layout)
                    layoutLastRect = GUILayoutUtility.GetLastRect();
                else if (type == EventType.Repaint)
                    aspectRect = aspect;
                GUILayout.EndArea();
            }
            catch (Exception e)
            {
                failure = e.ToString();
            }
        }
    }

    [TestFixture]
    public class GUILayoutControlTests : SceneFixture
    {
        [Test]
        public void AnAreaKeepsItsWidthAndAnAspectRectFollowsTheWidth()
        {
            LogCapture.Start();
            LayoutAreaScript script = Make("Area").AddComponent<LayoutAreaScript>();
            Frames.Run(2);
            string log = LogCapture.Stop();
            Assert.AreEqual("", script.failure);
            Assert.AreEqual(new Rect(0, 0, 1, 1), script.layoutLastRect);
            Assert.AreEqual(new Rect(0, 0, 1, 1), script.firstLastRect, "nothing placed yet");
            StringAssert.Contains("GetLast", log);
            Assert.AreEqual(200, script.aspectRect.width);
            Assert.AreEqual(100, script.aspectRect.height);
        }

        static object Field(object target, string name)
        {
            return target.GetType().GetField(name, Flags.Instance | System.Reflection.BindingFlags.Public).GetValue(target);
        }

        [Test]
        public void ALayoutScrollViewGivesItsContentItsFullWidthBehindAHorizontalBar()
        {
            LayoutScrollViewScript script = Make("Scroll").AddComponent<LayoutScrollViewScript>();
            Frames.Run(2);
            Assert.AreEqual("", script.failure);
            Assert.IsNotNull(script.group);
            Assert.AreEqual("GUIScrollGroup", script.group.GetType().Name);
            Assert.IsTrue((bool)Field(script.group, "needsHorizontalScrollbar"));
            Assert.AreEqual(500, (float)Field(script.group, "clientWidth"));
            Assert.AreEqual(300, ((Rect)Field(script.group, "rect")).width);
        }

        [Test]
        public void EveryLayoutControlIsPlacedAndTheOptionsBindItsSize()
        {
            LayoutControlsScript script = Make("Controls").AddComponent<LayoutControlsScript>();
            Frames.Run(2);
            Assert.AreEqual("", script.failure);
            Assert.AreEqual(20, script.rects["space"].height);
            Assert.AreEqual(0, script.rects["space"].width, "a space does not stretch");
            Assert.LessOrEqual(script.rects["maxWidth"].width, 50);
            Assert.Less(script.rects["notStretching"].width, script.rects["stretching"].width);
            Assert.AreEqual(1, script.toolbar);
            Assert.AreEqual("abc", script.text, "no input changed the fields");
        }

        static object Grid(int count, int xCount)
        {
            var style = new GUIStyle();
            style.fixedWidth = 20;
            style.fixedHeight = 10;
            var contents = new GUIContent[count];
            for (int i = 0; i < count; ++i)
                contents[i] = new GUIContent("c");
            Type sizer = typeof(GUI).Assembly.GetType("NorvoEngine.GUIGridSizer");
            return sizer.GetConstructors(Flags.Instance)[0].Invoke(new object[] { contents, xCount, style, null });
        }

        [Test]
        public void AGridOfSevenInThreeColumnsHasThreeRowsAndNoColumnsMeasureNothing()
        {
            object grid = Grid(7, 3);
            Assert.AreEqual(60, (float)Field(grid, "minWidth"));
            Assert.AreEqual(30, (float)Field(grid, "minHeight"));
            grid = Grid(7, 0);
            Assert.AreEqual(0, (float)Field(grid, "minWidth"));
            Assert.AreEqual(0, (float)Field(grid, "maxHeight"));
        }
    }
}
