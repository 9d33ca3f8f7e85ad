using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A repeat button and a toolbar, with what each returned in every event.
    public class ControlPanelScript : MonoBehaviour
    {
        public readonly List<string> repeat = new List<string>();
        public readonly List<string> toolbar = new List<string>();
        public int selected = 0;
        public bool changed;

        void OnGUI()
        {
            EventType type = Event.current.type;
            bool held = GUI.RepeatButton(new Rect(0, 0, 100, 30), "hold");
            if (type == EventType.Repaint || type == EventType.MouseUp)
                repeat.Add(type + " " + held);
            GUI.changed = false;
            int result = GUI.Toolbar(new Rect(0, 100, 300, 30), selected, new[] { "a", "b", "c" });
            if (result != selected || GUI.changed)
                toolbar.Add(type + " " + result + " " + GUI.changed);
            selected = result;
        }
    }

    // Draws a prefix label on every repaint and keeps what went wrong, if anything.
    public class PrefixLabelScript : MonoBehaviour
    {
        public int drawn;
        public string failure = "";

        void OnGUI()
        {
            if (Event.current.type != EventType.Repaint)
                return;
            try
            {
                typeof(GUIStyle).GetMethod("DrawPrefixLabel", BindingFlags.Instance | BindingFlags.NonPublic)
                    .Invoke(GUI.skin.label, new object[] { new Rect(0, 0, 80, 20), new GUIContent("Name"), 7 });
                ++drawn;
            }
            catch (System.Exception e)
            {
                failure = e.ToString();
            }
        }
    }

    [TestFixture]
    public class GUIControlTests : SceneFixture
    {
        [Test]
        public void APrefixLabelIsDrawnInARepaint()
        {
            PrefixLabelScript script = Make("Label").AddComponent<PrefixLabelScript>();
            Frames.Run(2);
            Assert.AreEqual("", script.failure);
            Assert.Greater(script.drawn, 0);
        }

        [Test]
        public void ARepeatButtonIsTrueOnEveryRepaintWhileHeldAndFalseWhenReleasedOutside()
        {
            ControlPanelScript script = Make("Panel").AddComponent<ControlPanelScript>();
            Frames.Run(1);
            script.repeat.Clear();
            GUIEvents.Push(GUIEvents.MouseDown, 10, 10);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "Repaint True", "Repaint True" }, script.repeat);
            script.repeat.Clear();
            GUIEvents.Push(GUIEvents.MouseUp, 200, 10);
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "MouseUp False", "Repaint False" }, script.repeat);
        }

        [Test]
        public void AToolbarReleasedBelowItselfPicksTheNearestElementAndSetsChanged()
        {
            ControlPanelScript script = Make("Panel").AddComponent<ControlPanelScript>();
            Frames.Run(1);
            GUIEvents.Push(GUIEvents.MouseDown, 150, 115);
            GUIEvents.Push(GUIEvents.MouseUp, 280, 300);
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "MouseUp 2 True" }, script.toolbar);
            Assert.AreEqual(2, script.selected);
        }

        static Rect[] GridRects(int count, int xCount, float width, float height)
        {
            var style = new GUIStyle();
            MethodInfo calc = typeof(GUI).GetMethod("CalcMouseRects", BindingFlags.Static | BindingFlags.NonPublic);
            return (Rect[])calc.Invoke(null, new object[] { new Rect(0, 0, 100, 90), count, xCount, width, height, style,
                                                            style, style, style, false });
        }

        [Test]
        public void AGridOfFiveInTwoColumnsHasThreeRowsWithTheLastAtTheLeft()
        {
            Rect[] rects = GridRects(5, 2, 50, 30);
            Assert.AreEqual(new Rect(50, 30, 50, 30), rects[3]);
            Assert.AreEqual(new Rect(0, 60, 50, 30), rects[4]);
        }

        static bool Scaled(ScaleMode mode, float aspect, ref Rect screen, ref Rect source)
        {
            MethodInfo calc = typeof(GUI).GetMethod("CalculateScaledTextureRects", BindingFlags.Static | BindingFlags.NonPublic);
            object[] arguments = { new Rect(0, 0, 100, 100), mode, aspect, screen, source };
            bool result = (bool)calc.Invoke(null, arguments);
            screen = (Rect)arguments[3];
            source = (Rect)arguments[4];
            return result;
        }

        [Test]
        public void TexturesAreCroppedOrFittedIntoTheirRectangle()
        {
            Rect screen = new Rect(), source = new Rect();
            Assert.IsTrue(Scaled(ScaleMode.ScaleAndCrop, 2, ref screen, ref source));
            Assert.AreEqual(new Rect(0.25f, 0, 0.5f, 1), source);
            Assert.IsTrue(Scaled(ScaleMode.ScaleToFit, 2, ref screen, ref source));
            Assert.AreEqual(new Rect(0, 25, 100, 50), screen);
            Assert.AreEqual(new Rect(0, 0, 1, 1), source);
            Rect untouched = new Rect(1, 2, 3, 4);
            screen = source = untouched;
            Assert.IsFalse(Scaled((ScaleMode)3, 2, ref screen, ref source));
            Assert.AreEqual(untouched, screen);
            Assert.AreEqual(untouched, source);
        }
    }
}
