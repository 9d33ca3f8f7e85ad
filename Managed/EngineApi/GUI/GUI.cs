// The static immediate-mode GUI: the current skin, the GUI-wide colours and flags, and the controls and
// windows the layout code and scripts draw with, once per GUI event.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public partial class GUI
    {
        public delegate void WindowFunction(int id);

        static GUISkin s_Skin;
        static readonly int boxHint = "Box".GetHashCode();
        static readonly int toggleHint = "Toggle".GetHashCode();

        // The held track press of a slider: the side of the thumb it lies on (0 none, -1, 1) and when the
        // next repeat step is due.
        internal static int scrollTroughSide;
        internal static DateTime nextScrollStepTime = DateTime.Now;

        public static GUISkin skin
        {
            get { GUIUtility.CheckOnGUI(); return s_Skin; }
            set
            {
                GUIUtility.CheckOnGUI();
                if (value == null)
                    value = GUIUtility.GetDefaultSkin();
                s_Skin = value;
                value.MakeCurrent();
            }
        }

        // The skin for a layout control whose rectangle request checks for the OnGUI pass right after: while a
        // skin is set the getter's own check would only be made twice.
        internal static GUISkin layoutSkin { get { return s_Skin ?? skin; } }

        public static Color color { get { Color c; INTERNAL_get_color(out c); return c; } set { INTERNAL_set_color(ref value); } }
        public static Color backgroundColor { get { Color c; INTERNAL_get_backgroundColor(out c); return c; } set { INTERNAL_set_backgroundColor(ref value); } }
        public static Color contentColor { get { Color c; INTERNAL_get_contentColor(out c); return c; } set { INTERNAL_set_contentColor(ref value); } }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_get_color(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_set_color(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_get_backgroundColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_set_backgroundColor(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_get_contentColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_set_contentColor(ref Color value);

        public static extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern bool changed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern int depth { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // The name goes to the next control id taken in this pass.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNextControlName(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetNameOfFocusedControl();
        // Gives the named control the keyboard; an unknown name clears it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusControl(string name);

        public static void Label(Rect position, string text) { Label(position, GUIContent.Temp(text), s_Skin.label); }
        public static void Label(Rect position, GUIContent content, GUIStyle style) { DoLabel(position, content, style.m_Ptr); }
        static void DoLabel(Rect position, GUIContent content, IntPtr style) { INTERNAL_CALL_DoLabel(ref position, content, style); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, IntPtr style);

        public static void Box(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(boxHint, FocusType.Passive);
            if (Event.current.type == EventType.Repaint)
                style.Draw(position, content, id);
        }

        public static bool Button(Rect position, string text) { return Button(position, GUIContent.Temp(text), s_Skin.button); }
        public static bool Button(Rect position, GUIContent content, GUIStyle style) { return DoButton(position, content, style.m_Ptr); }
        static bool DoButton(Rect position, GUIContent content, IntPtr style) { return INTERNAL_CALL_DoButton(ref position, content, style); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_DoButton(ref Rect position, GUIContent content, IntPtr style);

        // Never null: no tooltip reads as the empty string.
        public static string tooltip
        {
            get { return Internal_GetTooltip() ?? ""; }
            set { Internal_SetTooltip(value); }
        }
        internal static string mouseTooltip { get { return Internal_GetMouseTooltip(); } }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string Internal_GetTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetTooltip(string value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string Internal_GetMouseTooltip();

        public static bool Toggle(Rect position, bool value, string text) { return Toggle(position, value, GUIContent.Temp(text), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            return DoToggle(position, GUIUtility.GetControlID(toggleHint, FocusType.Native, position), value, content, style.m_Ptr);
        }
        public static bool Toggle(Rect position, int id, bool value, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            return DoToggle(position, id, value, content, style.m_Ptr);
        }
        static bool DoToggle(Rect position, int id, bool value, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoToggle(ref position, id, value, content, style);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_DoToggle(ref Rect position, int id, bool value, GUIContent content, IntPtr style);

        // The materials of textured GUI drawing.
        internal static extern Material blendMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        internal static extern Material blitMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();
        internal static extern bool usePageScrollbars { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();

        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text)
        {
            return DoModalWindow(id, clientRect, func, GUIContent.Temp(text), skin.window, skin);
        }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image)
        {
            return DoModalWindow(id, clientRect, func, GUIContent.Temp(image), skin.window, skin);
        }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content)
        {
            return DoModalWindow(id, clientRect, func, content, skin.window, skin);
        }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style)
        {
            return DoModalWindow(id, clientRect, func, GUIContent.Temp(text), style, skin);
        }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style)
        {
            return DoModalWindow(id, clientRect, func, GUIContent.Temp(image), style, skin);
        }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style)
        {
            return DoModalWindow(id, clientRect, func, content, style, skin);
        }
        static Rect DoModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style, GUISkin skin)
        {
            Rect result;
            INTERNAL_CALL_DoModalWindow(id, ref clientRect, func, content, style, skin, out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_DoModalWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent content,
                                                       GUIStyle style, GUISkin skin, out Rect result);

        // Drags the window whose function is running while the press lies inside position (window space).
        public static void DragWindow(Rect position) { INTERNAL_CALL_DragWindow(ref position); }
        public static void DragWindow() { DragWindow(new Rect(0, 0, 10000, 10000)); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_DragWindow(ref Rect position);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToFront(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToBack(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusWindow(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnfocusWindow();

        // The windows' own layout work must not disturb the layout of the code that draws them.
        internal static void BeginWindows(int skinMode, int editorWindowInstanceID)
        {
            GUILayoutUtility.LayoutCache cache = GUILayoutUtility.current;
            GUILayoutGroup topLevel = cache.topLevel, windows = cache.windows;
            System.Collections.Generic.Stack<GUILayoutGroup> layoutGroups = cache.layoutGroups;
            Matrix4x4 saved = matrix;
            Internal_BeginWindows();
            matrix = saved;
            cache.topLevel = topLevel;
            cache.layoutGroups = layoutGroups;
            cache.windows = windows;
        }
        internal static void EndWindows()
        {
            GUILayoutUtility.LayoutCache cache = GUILayoutUtility.current;
            GUILayoutGroup topLevel = cache.topLevel, windows = cache.windows;
            System.Collections.Generic.Stack<GUILayoutGroup> layoutGroups = cache.layoutGroups;
            Internal_EndWindows();
            cache.topLevel = topLevel;
            cache.layoutGroups = layoutGroups;
            cache.windows = windows;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_BeginWindows();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_EndWindows();

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(text), skin.window, skin, true);
        }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(image), skin.window, skin, true);
        }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content)
        {
            return DoWindow(id, clientRect, func, content, skin.window, skin, true);
        }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(text), style, skin, true);
        }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIContent.Temp(image), style, skin, true);
        }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, content, style, skin, true);
        }

        static Rect DoWindow(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style, GUISkin skin,
                             bool forceRectOnLayout)
        {
            Rect result;
            INTERNAL_CALL_DoWindow(id, ref clientRect, func, title, style, skin, forceRectOnLayout, out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_DoWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent title,
                                                  GUIStyle style, GUISkin skin, bool forceRectOnLayout, out Rect result);

        // Run by the native window code, by name, for a window's contents.
        static void CallWindowDelegate(WindowFunction func, int id, GUISkin skin, int forceRect, float width, float height,
                                       GUIStyle style)
        {
            GUILayoutUtility.SelectIDList(id, true);
            GUISkin oldSkin = GUI.skin;
            if (Event.current.type == EventType.Layout)
            {
                if (forceRect != 0)
                    GUILayoutUtility.BeginWindow(id, style, new GUILayoutOption[] { GUILayout.Width(width), GUILayout.Height(height) });
                else
                    GUILayoutUtility.BeginWindow(id, style, null);
            }
            GUI.skin = skin;
            func(id);
            if (Event.current.type == EventType.Layout)
                GUILayoutUtility.Layout();
            GUI.skin = oldSkin;
        }
    }
}
