// One frame of a settings page from managed code, as the player runs it for a behaviour that uses the
// layout: a Layout event, then a Repaint, each inside the pass protocol. The page has 200 controls (labels,
// buttons and toggles) in four boxed sections of five rows; it is placed either by rectangles or by
// nested layout groups.
using System;
using System.Reflection;
using NorvoEngine;

namespace NorvoBench
{
    public static class GUILayoutLoops
    {
        const int kSections = 4, kRows = 5, kColumns = 10;
        const int kOwnerID = 4242;
        static readonly string[] s_Texts = { "Label", "Button", "Toggle" };
        static readonly bool[] s_Toggles = new bool[kSections * kRows * kColumns];

        static Event s_Layout, s_Repaint;
        static Action<int, int, int> s_BeginGUI;
        static Action<int> s_EndGUI;

        static void Setup()
        {
            if (s_Layout != null)
                return;
            s_Layout = new Event();
            s_Layout.type = EventType.Layout;
            s_Repaint = new Event();
            s_Repaint.type = EventType.Repaint;
            const BindingFlags flags = BindingFlags.Static | BindingFlags.NonPublic;
            s_BeginGUI = (Action<int, int, int>)Delegate.CreateDelegate(typeof(Action<int, int, int>),
                                                                        typeof(GUIUtility).GetMethod("BeginGUI", flags));
            s_EndGUI = (Action<int>)Delegate.CreateDelegate(typeof(Action<int>), typeof(GUIUtility).GetMethod("EndGUI", flags));
        }

        // The native side begins the pass for the event set here.
        public static void UseLayoutEvent() { Setup(); Event.current = s_Layout; }
        public static void UseRepaintEvent() { Setup(); Event.current = s_Repaint; }

        static void Control(int index, Rect cell)
        {
            switch (index % 3)
            {
            case 0: GUI.Label(cell, s_Texts[0]); break;
            case 1: GUI.Button(cell, s_Texts[1]); break;
            default: s_Toggles[index] = GUI.Toggle(cell, s_Toggles[index], s_Texts[2]); break;
            }
        }

        static void LayoutControl(int index)
        {
            switch (index % 3)
            {
            case 0: GUILayout.Label(s_Texts[0]); break;
            case 1: GUILayout.Button(s_Texts[1]); break;
            default: s_Toggles[index] = GUILayout.Toggle(s_Toggles[index], s_Texts[2]); break;
            }
        }

        public static void Rectangles()
        {
            s_BeginGUI(0, kOwnerID, 1);
            int index = 0;
            for (int section = 0; section < kSections; ++section)
            {
                float top = section * (kRows * 26 + 12);
                GUI.Box(new Rect(0, top, kColumns * 90 + 8, kRows * 26 + 8), GUIContent.none, GUI.skin.box);
                for (int row = 0; row < kRows; ++row)
                    for (int column = 0; column < kColumns; ++column)
                        Control(index++, new Rect(4 + column * 90, top + 4 + row * 26, 86, 22));
            }
            s_EndGUI(1);
        }

        public static void Layout()
        {
            s_BeginGUI(0, kOwnerID + 1, 1);
            int index = 0;
            GUILayout.BeginVertical();
            for (int section = 0; section < kSections; ++section)
            {
                GUILayout.BeginVertical(GUI.skin.box);
                for (int row = 0; row < kRows; ++row)
                {
                    GUILayout.BeginHorizontal();
                    for (int column = 0; column < kColumns; ++column)
                        LayoutControl(index++);
                    GUILayout.EndHorizontal();
                }
                GUILayout.EndVertical();
            }
            GUILayout.EndVertical();
            s_EndGUI(1);
        }
    }
}
