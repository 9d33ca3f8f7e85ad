using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A window laid out with groups, spaces and buttons, in a style with margins and paddings.
    public class LayoutWindowScript : MonoBehaviour
    {
        public Rect windowRect = new Rect(100, 50, 300, 120);
        public int clicks;
        public readonly List<Rect> buttonRects = new List<Rect>();
        public readonly List<EventType> clickEvents = new List<EventType>();
        GUISkin skin;

        void OnGUI()
        {
            if (skin == null)
            {
                skin = ScriptableObject.CreateInstance<GUISkin>();
                skin.button.fixedWidth = 40;
                skin.button.fixedHeight = 20;
                skin.button.margin.left = skin.button.margin.right = 4;
                skin.button.margin.top = skin.button.margin.bottom = 4;
                skin.window.padding.left = skin.window.padding.right = 8;
                skin.window.padding.top = 20;
                skin.window.padding.bottom = 5;
            }
            GUI.skin = skin;
            windowRect = GUI.Window(5, windowRect, Contents, "Layout");
        }

        void Contents(int id)
        {
            GUILayout.FlexibleSpace();
            GUILayout.BeginHorizontal();
            Button();
            GUILayout.FlexibleSpace();
            Button();
            GUILayout.Space(5);
            Button();
            GUILayout.EndHorizontal();
        }

        void Button()
        {
            EventType type = Event.current.type;
            if (GUILayout.Button("b"))
            {
                clicks++;
                clickEvents.Add(type);
            }
            if (Event.current.type == EventType.Repaint || type == EventType.MouseDown)
                if (buttonRects.Count < 3)
                    buttonRects.Add(GUILayoutUtilityProbe.LastRect());
        }
    }

    // The rectangles the layout placed, read where the layout keeps them (the replaying group's last entry).
    static class GUILayoutUtilityProbe
    {
        public static Rect LastRect()
        {
            Type utility = typeof(GUILayoutUtility);
            object current = utility.GetField("current", Flags.Static).GetValue(null);
            object group = current.GetType().GetField("topLevel", Flags.Instance).GetValue(current);
            var entries = (System.Collections.IList)group.GetType().GetField("entries", Flags.Instance).GetValue(group);
            int cursor = (int)group.GetType().GetField("cursor", Flags.Instance).GetValue(group);
            object entry = entries[cursor - 1];
            return (Rect)entry.GetType().GetField("rect", Flags.Instance).GetValue(entry);
        }
    }

    static class Flags
    {
        public const System.Reflection.BindingFlags Static =
            System.Reflection.BindingFlags.Static | System.Reflection.BindingFlags.NonPublic;
        public const System.Reflection.BindingFlags Instance = System.Reflection.BindingFlags.Instance |
                                                                System.Reflection.BindingFlags.NonPublic |
                                                                System.Reflection.BindingFlags.Public;
    }

    [TestFixture]
    public class GUILayoutTests : SceneFixture
    {
        LayoutWindowScript script;

        [SetUp]
        public void MakeScript()
        {
            Window.SetScreenSize(1024, 768);
            script = Make("GUI").AddComponent<LayoutWindowScript>();
        }

        [Test]
        public void AWindowLaysOutItsGroupsInsideItsPadding()
        {
            GUIEvents.Push(GUIEvents.MouseUp, -100, -100);
            Frames.Run(1);
            // Layout, then the event: the rects of the second pass are the placed ones.
            script.buttonRects.Clear();
            // Inside the window, beside the buttons: the window function sees the press.
            GUIEvents.Push(GUIEvents.MouseDown, 100 + 150, 50 + 60);
            Frames.Run(1);
            Assert.AreEqual(3, script.buttonRects.Count);
            // Window-local: padding 8 on the left, the first button's margin does not add at the group's edge.
            Assert.AreEqual(new Rect(8, 95, 40, 20), script.buttonRects[0]);
            // The last button ends at the right padding; the fixed space of 5 and the margins sit before it.
            Assert.AreEqual(new Rect(252, 95, 40, 20), script.buttonRects[2]);
            Assert.AreEqual(new Rect(203, 95, 40, 20), script.buttonRects[1]);
        }

        [Test]
        public void AButtonIsPressedInTheFrameItIsReleasedOverIt()
        {
            GUIEvents.Push(GUIEvents.MouseUp, -100, -100);
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseDown, 100 + 8 + 10, 50 + 95 + 10);
            Frames.Run(1);
            Assert.AreEqual(0, script.clicks, "a press alone is no click");
            GUIEvents.Push(GUIEvents.MouseUp, 100 + 8 + 10, 50 + 95 + 10);
            Frames.Run(1);
            Assert.AreEqual(1, script.clicks);
            Assert.AreEqual(EventType.MouseUp, script.clickEvents[0]);

            GUIEvents.Tap(100 + 252 + 1, 50 + 95 + 1);
            Frames.Run(1);
            Assert.AreEqual(2, script.clicks, "press and release in one frame click once");
        }

        [Test]
        public void ReleasingOutsideTheButtonIsNoClick()
        {
            GUIEvents.Push(GUIEvents.MouseDown, 100 + 8 + 10, 50 + 95 + 10);
            GUIEvents.Push(GUIEvents.MouseUp, 100 + 8 + 100, 50 + 95 + 10);
            Frames.Run(1);
            Assert.AreEqual(0, script.clicks);
        }
    }
}
