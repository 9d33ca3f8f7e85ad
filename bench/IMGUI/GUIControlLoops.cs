// One repaint frame of the GUI from managed code: 100 labels, or 100 controls of the kinds a settings
// panel mixes (buttons, toggles, text fields, sliders, toolbars), laid out in a 10 by 10 grid.
using NorvoEngine;

namespace NorvoBench
{
    public static class GUIControlLoops
    {
        static readonly string[] s_Tabs = { "Easy", "Normal", "Hard" };
        static string s_Name = "Ranger";
        static float s_Volume = 0.5f;
        static bool s_Music = true;
        static int s_Tab = 1;

        static Rect Cell(int i) { return new Rect((i % 10) * 90, (i / 10) * 30, 86, 26); }

        // The native side begins and ends the pass around each frame, as it does for a behaviour's OnGUI.
        static Event s_Repaint;

        static void Begin()
        {
            if (s_Repaint == null)
            {
                s_Repaint = new Event();
                s_Repaint.type = EventType.Repaint;
            }
            Event.current = s_Repaint;
            GUI.skin = null;
        }

        public static void Labels()
        {
            Begin();
            for (int i = 0; i < 100; ++i)
                GUI.Label(Cell(i), "Label");
        }

        public static void Mixed()
        {
            Begin();
            for (int i = 0; i < 100; ++i)
            {
                Rect cell = Cell(i);
                switch (i % 5)
                {
                case 0: GUI.Button(cell, "Button"); break;
                case 1: s_Music = GUI.Toggle(cell, s_Music, "Music"); break;
                case 2: s_Name = GUI.TextField(cell, s_Name); break;
                case 3: s_Volume = GUI.HorizontalSlider(cell, s_Volume, 0, 1); break;
                default: s_Tab = GUI.Toolbar(cell, s_Tab, s_Tabs); break;
                }
            }
        }
    }
}
