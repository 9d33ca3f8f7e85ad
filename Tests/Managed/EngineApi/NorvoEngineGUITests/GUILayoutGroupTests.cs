using System;
using System.Collections;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The layout tree's own classes, built and measured directly: entries, groups and the scroll group.
    static class LayoutTree
    {
        static readonly Assembly s_Engine = typeof(GUI).Assembly;
        public static readonly Type Entry = s_Engine.GetType("NorvoEngine.GUILayoutEntry");
        public static readonly Type Group = s_Engine.GetType("NorvoEngine.GUILayoutGroup");
        public static readonly Type ScrollGroup = s_Engine.GetType("NorvoEngine.GUIScrollGroup");

        // A style that does not stretch (styles stretch their width by default), with margin on every side.
        public static GUIStyle Plain(int margin = 0)
        {
            var style = new GUIStyle();
            style.stretchWidth = false;
            style.margin = new RectOffset(margin, margin, margin, margin);
            return style;
        }

        public static object MakeEntry(float minWidth, float maxWidth, GUIStyle style, params GUILayoutOption[] options)
        {
            return Activator.CreateInstance(Entry, new object[] { minWidth, maxWidth, 10f, 10f, style, options });
        }

        public static object MakeGroup(Type type, bool vertical, params object[] entries)
        {
            object group = Activator.CreateInstance(type);
            Set(group, "isVertical", vertical);
            var list = (IList)Get(group, "entries");
            foreach (object entry in entries)
                list.Add(entry);
            return group;
        }

        public static object Horizontal(params object[] entries) { return MakeGroup(Group, false, entries); }

        public static object Get(object target, string field)
        {
            PropertyInfo property = target.GetType().GetProperty(field, Flags.Instance);
            if (property != null)
                return property.GetValue(target, null);
            for (Type type = target.GetType(); type != null; type = type.BaseType)
            {
                FieldInfo info = type.GetField(field, Flags.Instance | BindingFlags.DeclaredOnly);
                if (info != null)
                    return info.GetValue(target);
            }
            throw new ArgumentException("no field " + field);
        }

        public static void Set(object target, string field, object value)
        {
            for (Type type = target.GetType(); type != null; type = type.BaseType)
            {
                FieldInfo info = type.GetField(field, Flags.Instance | BindingFlags.DeclaredOnly);
                if (info != null)
                {
                    info.SetValue(target, value);
                    return;
                }
            }
            throw new ArgumentException("no field " + field);
        }

        public static object Call(object target, string method, params object[] arguments)
        {
            return target.GetType().GetMethod(method, Flags.Instance).Invoke(target, arguments);
        }

        public static float Float(object target, string field) { return (float)Get(target, field); }
        public static Rect RectOf(object entry) { return (Rect)Get(entry, "rect"); }

        // Widths measured, then placed at x across width.
        public static void PlaceHorizontally(object group, float x, float width)
        {
            Call(group, "CalcWidth");
            Call(group, "SetHorizontal", x, width);
        }
    }

    [TestFixture]
    public class GUILayoutGroupTests
    {
        [Test]
        public void NeighbouringMarginsMeetAtTheLargerAndTheOuterOnesBecomeTheGroups()
        {
            GUIStyle button = LayoutTree.Plain(4);
            object group = LayoutTree.Horizontal(LayoutTree.MakeEntry(50, 50, button), LayoutTree.MakeEntry(60, 60, button),
                                                 LayoutTree.MakeEntry(70, 70, button));
            LayoutTree.Call(group, "CalcWidth");
            Assert.AreEqual(188, LayoutTree.Float(group, "childMinWidth"));
            Assert.AreEqual(188, LayoutTree.Float(group, "minWidth"));
            var margin = (RectOffset)LayoutTree.Get(group, "margin");
            Assert.AreEqual(4, margin.left);
            Assert.AreEqual(4, margin.right);
        }

        [Test]
        public void ExtraWidthGoesToTheStretchingEntriesByTheirShares()
        {
            GUIStyle button = LayoutTree.Plain(4);
            object stretching = LayoutTree.MakeEntry(60, 60, button);
            LayoutTree.Set(stretching, "stretchWidth", 1);
            object group = LayoutTree.Horizontal(LayoutTree.MakeEntry(50, 50, button), stretching,
                                                 LayoutTree.MakeEntry(70, 70, button));
            LayoutTree.PlaceHorizontally(group, 0, 300);
            Assert.AreEqual(172, LayoutTree.RectOf(stretching).width, "60 and all 112 of the extra width");

            object space = LayoutTree.MakeEntry(0, 0, (GUIStyle)typeof(GUILayoutUtility)
                                                          .GetProperty("spaceStyle", Flags.Static)
                                                          .GetValue(null, null));
            LayoutTree.Set(space, "stretchWidth", 10000);
            object plain = LayoutTree.MakeEntry(100, 100, LayoutTree.Plain());
            LayoutTree.Set(plain, "stretchWidth", 1);
            group = LayoutTree.Horizontal(space, plain);
            LayoutTree.PlaceHorizontally(group, 0, 100 + 10001);
            Assert.AreEqual(10000, LayoutTree.RectOf(space).width, "10000 of 10001 shares");
            Assert.AreEqual(101, LayoutTree.RectOf(plain).width);
        }

        // (group width, spacing, expected x of each entry, expected width of each): entries of 40..100 or 50..100.
        [TestCase(150f, 0f, 50f, new[] { 0f, 75f }, 75f)]
        [TestCase(230f, 5f, 40f, new[] { 0f, 75f, 150f }, 70f)]
        public void WidthsAreInterpolatedBetweenMinimaAndMaximaAcrossWhatSpacingLeaves(float width, float spacing, float min,
                                                                                       float[] xs, float expectedWidth)
        {
            var entries = new object[xs.Length];
            for (int i = 0; i < entries.Length; ++i)
                entries[i] = LayoutTree.MakeEntry(min, 100, LayoutTree.Plain());
            object group = LayoutTree.Horizontal(entries);
            LayoutTree.Set(group, "spacing", spacing);
            LayoutTree.PlaceHorizontally(group, 0, width);
            for (int i = 0; i < entries.Length; ++i)
                Assert.AreEqual(new Rect(xs[i], 0, expectedWidth, 0), LayoutTree.RectOf(entries[i]), "entry " + i);
        }

        [TestCase(10.5f, 10f)]
        [TestCase(11.5f, 12f)]
        public void PlacedPositionsRoundHalvesToEven(float x, float expected)
        {
            object entry = LayoutTree.MakeEntry(20, 20, LayoutTree.Plain());
            LayoutTree.PlaceHorizontally(LayoutTree.Horizontal(entry), x, 20);
            Assert.AreEqual(expected, LayoutTree.RectOf(entry).x);
        }

        [Test]
        public void AMaximumWidthAlwaysStopsStretching()
        {
            var stretching = LayoutTree.Plain();
            stretching.stretchWidth = true;
            Assert.AreEqual(1, LayoutTree.Get(LayoutTree.MakeEntry(10, 10, stretching), "stretchWidth"));
            object bounded = LayoutTree.MakeEntry(10, 10, stretching, GUILayout.MaxWidth(200));
            Assert.AreEqual(0, LayoutTree.Get(bounded, "stretchWidth"));
            Assert.AreEqual(200, LayoutTree.Float(bounded, "maxWidth"));
        }

        [Test]
        public void TheLastRectangleBeforeAnyEntryIsAnErrorAndTheDummy()
        {
            object group = LayoutTree.Horizontal(LayoutTree.MakeEntry(10, 10, LayoutTree.Plain()));
            LogCapture.Start();
            var last = (Rect)LayoutTree.Call(group, "GetLast");
            string log = LogCapture.Stop();
            Assert.AreEqual(new Rect(0, 0, 1, 1), last);
            StringAssert.Contains("GetLast", log);
            StringAssert.StartsWith("0:", log, "logged as an error");
        }

        [Test]
        public void AScrollGroupNeedsAtMost32ButKeepsItsContentsMaximum()
        {
            object content = LayoutTree.MakeEntry(500, 500, LayoutTree.Plain());
            object scroll = LayoutTree.MakeGroup(LayoutTree.ScrollGroup, true, content);
            LayoutTree.Set(scroll, "horizontalScrollbar", LayoutTree.Plain());
            LayoutTree.Set(scroll, "verticalScrollbar", LayoutTree.Plain());
            LayoutTree.Call(scroll, "CalcWidth");
            Assert.AreEqual(32, LayoutTree.Float(scroll, "minWidth"));
            Assert.AreEqual(500, LayoutTree.Float(scroll, "maxWidth"));
            LayoutTree.Call(scroll, "SetHorizontal", 0f, 300f);
            Assert.IsTrue((bool)LayoutTree.Get(scroll, "needsHorizontalScrollbar"));
            Assert.AreEqual(500, LayoutTree.Float(scroll, "clientWidth"));
            Assert.AreEqual(300, LayoutTree.RectOf(scroll).width);
        }
    }
}
