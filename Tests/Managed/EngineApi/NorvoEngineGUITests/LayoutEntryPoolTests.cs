using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Two buttons of style `button` in a horizontal group; keeps where the repaint placed the second.
    public class MarginProbeScript : MonoBehaviour
    {
        public GUIStyle button;
        public Rect second;

        void OnGUI()
        {
            GUILayout.BeginHorizontal();
            GUILayout.Button("a", button, GUILayout.Width(50));
            GUILayout.Button("b", button, GUILayout.Width(50));
            if (Event.current.type == EventType.Repaint)
                second = GUILayoutUtilityProbe.LastRect();
            GUILayout.EndHorizontal();
        }
    }

    // The entries and groups a replaced layout tree leaves behind are handed out again: each must come back
    // exactly as a new one would be made.
    [TestFixture]
    public class LayoutEntryPoolTests : SceneFixture
    {
        static readonly Type Pool = typeof(GUI).Assembly.GetType("NorvoEngine.LayoutEntryPool");

        static object CallPool(string method, Type[] signature, params object[] arguments)
        {
            return Pool.GetMethod(method, BindingFlags.Static | BindingFlags.NonPublic, null, signature, null)
                .Invoke(null, arguments);
        }

        static void Recycle(object root) { CallPool("Recycle", new[] { LayoutTree.Group }, root); }

        static object PooledGroup(GUIStyle style) { return CallPool("Group", new[] { typeof(GUIStyle) }, style); }

        static object PooledEntry(float minWidth, float maxWidth, GUIStyle style, GUILayoutOption[] options)
        {
            return CallPool("Entry", new[] { typeof(float), typeof(float), typeof(float), typeof(float), typeof(GUIStyle),
                                             typeof(GUILayoutOption[]) },
                            minWidth, maxWidth, 10f, 10f, style, options);
        }

        // Takes objects from the pool until it hands out `wanted` (others may be waiting in it already).
        static object TakeBack(Func<object> take, object wanted)
        {
            var taken = new List<object>();
            for (int i = 0; i < 10000; ++i)
            {
                object next = take();
                if (ReferenceEquals(next, wanted))
                    return next;
                taken.Add(next);
            }
            Assert.Fail("the pool never handed the recycled object out again");
            return null;
        }

        static IEnumerable<FieldInfo> InstanceFields(Type type)
        {
            for (; type != null && type != typeof(object); type = type.BaseType)
                foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public |
                                                           BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
                    yield return field;
        }

        // Every field but the entry list, which must only be empty in both.
        static void AssertSameFields(object expected, object actual)
        {
            Assert.AreEqual(expected.GetType(), actual.GetType());
            foreach (FieldInfo field in InstanceFields(expected.GetType()))
            {
                object want = field.GetValue(expected), got = field.GetValue(actual);
                if (field.Name == "entries")
                    Assert.AreEqual(((IList)want).Count, ((IList)got).Count, "entries");
                else if (want is GUIStyle)
                    Assert.AreSame(want, got, field.Name);
                else
                    Assert.AreEqual(want, got, field.Name);
            }
        }

        // Every field a layout pass or a script can change, away from what a new object holds.
        static void Dirty(object target)
        {
            foreach (FieldInfo field in InstanceFields(target.GetType()))
            {
                if (field.IsInitOnly)
                    continue;
                if (field.FieldType == typeof(float))
                    field.SetValue(target, 7.5f);
                else if (field.FieldType == typeof(int))
                    field.SetValue(target, 3);
                else if (field.FieldType == typeof(bool))
                    field.SetValue(target, !(bool)field.GetValue(target));
                else if (field.FieldType == typeof(Rect))
                    field.SetValue(target, new Rect(1, 2, 3, 4));
                else if (field.FieldType.IsValueType && !field.FieldType.IsPrimitive)
                {
                    object value = Activator.CreateInstance(field.FieldType);
                    foreach (FieldInfo side in field.FieldType.GetFields())
                        if (side.FieldType == typeof(int))
                            side.SetValue(value, 9);
                    field.SetValue(target, value);
                }
            }
        }

        [Test]
        public void ARecycledGroupAndEntryComeBackAsNewOnes()
        {
            GUIStyle style = LayoutTree.Plain(4);
            GUILayoutOption[] options = { GUILayout.Width(30), GUILayout.ExpandHeight(true) };
            object entry = LayoutTree.MakeEntry(1, 2, LayoutTree.Plain(1));
            object inner = LayoutTree.Horizontal(entry);
            Dirty(inner);
            Dirty(entry);
            object root = LayoutTree.MakeGroup(LayoutTree.Group, true, inner);

            Recycle(root);
            Assert.AreEqual(0, ((IList)LayoutTree.Get(inner, "entries")).Count, "a recycled group lets go of its entries");

            object group = TakeBack(() => PooledGroup(style), inner);
            object fresh = Activator.CreateInstance(LayoutTree.Group);
            fresh.GetType().GetProperty("style").SetValue(fresh, style, null);
            AssertSameFields(fresh, group);

            object reused = TakeBack(() => PooledEntry(20, 40, style, options), entry);
            AssertSameFields(LayoutTree.MakeEntry(20, 40, style, options), reused);
        }

        [Test]
        public void NothingBelowAScrollGroupIsRecycled()
        {
            object content = LayoutTree.MakeEntry(500, 500, LayoutTree.Plain());
            object scroll = LayoutTree.MakeGroup(LayoutTree.ScrollGroup, true, content);
            Recycle(LayoutTree.MakeGroup(LayoutTree.Group, true, scroll));
            Recycle(scroll);
            CollectionAssert.AreEqual(new[] { content }, (IList)LayoutTree.Get(scroll, "entries"),
                                      "whoever holds the scroll group still sees its content");
            for (int i = 0; i < 100; ++i)
                Assert.AreNotSame(content, PooledEntry(1, 1, LayoutTree.Plain(), null));
        }

        [Test]
        public void AGroupMeasuredAgainReadsItsChildrensMarginsAnew()
        {
            GUIStyle button = LayoutTree.Plain(4);
            object group = LayoutTree.Horizontal(LayoutTree.MakeEntry(50, 50, button), LayoutTree.MakeEntry(60, 60, button));
            LayoutTree.Call(group, "CalcWidth");
            Assert.AreEqual(114, LayoutTree.Float(group, "childMinWidth"));
            button.margin = new RectOffset(10, 10, 10, 10);
            LayoutTree.Call(group, "CalcWidth");
            Assert.AreEqual(120, LayoutTree.Float(group, "childMinWidth"));
        }

        [Test]
        public void EachFramesLayoutSeesTheStyleAsItIsThen()
        {
            MarginProbeScript script = Make("Margins").AddComponent<MarginProbeScript>();
            script.button = LayoutTree.Plain(4);
            Frames.Run(2);
            Assert.AreEqual(54, script.second.x, "50 and the margin of 4 between the buttons");
            Assert.AreEqual(50, script.second.width);
            script.button.margin = new RectOffset(10, 10, 10, 10);
            script.button.fixedHeight = 20;
            Frames.Run(2);
            Assert.AreEqual(60, script.second.x);
            Assert.AreEqual(20, script.second.height);
        }
    }
}
