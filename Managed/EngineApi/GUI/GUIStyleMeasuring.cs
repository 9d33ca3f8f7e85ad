// A style's text properties, its measuring and the drawing of text fields' cursors and selections.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // Handed to the native draw by reference; field for field the native record.
    struct Internal_DrawArguments
    {
        public IntPtr target;
        public Rect position;
        public int isHover, isActive, on, hasKeyboardFocus;
    }

    struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Rect position;
        public int firstPos, lastPos;
        public Color cursorColor, selectionColor;
        public int isHover, isActive, on, hasKeyboardFocus, drawSelectionAsComposition;
    }

    public enum TextClipping
    {
        Overflow = 0,
        Clip = 1,
    }

    public partial class GUIStyle
    {
        // The text-selection drawing shows keyboard focus only while this is set.
        public static bool showKeyboardFocus = true;

        public extern TextClipping clipping { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int fontSize { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern FontStyle fontStyle { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool richText { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        internal Vector2 clipOffset { get { return Internal_clipOffset; } set { Internal_clipOffset = value; } }
        Vector2 Internal_clipOffset
        {
            get { Vector2 value; INTERNAL_get_Internal_clipOffset(out value); return value; }
            set { INTERNAL_set_Internal_clipOffset(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_Internal_clipOffset(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_Internal_clipOffset(ref Vector2 value);

        // Whole pixels, ties to even.
        public float lineHeight { get { return (float)Math.Round(Internal_GetLineHeight(m_Ptr)); } }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float Internal_GetLineHeight(IntPtr target);

        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.none, isHover, isActive, on, hasKeyboardFocus);
        }
        public void Draw(Rect position, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.Temp(text), isHover, isActive, on, hasKeyboardFocus);
        }
        public void Draw(Rect position, Texture image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.Temp(image), isHover, isActive, on, hasKeyboardFocus);
        }
        public void Draw(Rect position, GUIContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            var arguments = new Internal_DrawArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.isHover = isHover ? 1 : 0;
            arguments.isActive = isActive ? 1 : 0;
            arguments.on = on ? 1 : 0;
            arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
            Internal_Draw(content, ref arguments);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_Draw(GUIContent content, ref Internal_DrawArguments arguments);

        // The cursor's colour now: shown in the first half of each flash period after the last input.
        static Color CursorColor()
        {
            GUISettings settings = GUI.skin.settings;
            float speed = settings.cursorFlashSpeed;
            float phase = ((Time.realtimeSinceStartup - Internal_GetCursorFlashOffset()) % speed) / speed;
            return speed == 0 || phase < 0.5f ? settings.cursorColor : new Color(0, 0, 0, 0);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float Internal_GetCursorFlashOffset();

        public void DrawCursor(Rect position, GUIContent content, int controlID, int character)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            Color color = CursorColor();
            INTERNAL_CALL_Internal_DrawCursor(m_Ptr, ref position, content, character, ref color);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, GUIContent content,
                                                             int pos, ref Color cursorColor);

        public void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter,
                                          int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }
        internal void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter,
                                            int lastSelectedCharacter, bool drawSelectionAsComposition)
        {
            var arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.firstPos = firstSelectedCharacter;
            arguments.lastPos = lastSelectedCharacter;
            arguments.cursorColor = CursorColor();
            arguments.selectionColor = GUI.skin.settings.selectionColor;
            Event current = Event.current;
            arguments.isHover = position.Contains(current.mousePosition) ? 1 : 0;
            arguments.isActive = controlID == GUIUtility.hotControl ? 1 : 0;
            arguments.on = 0;
            arguments.hasKeyboardFocus = controlID == GUIUtility.keyboardControl && showKeyboardFocus ? 1 : 0;
            arguments.drawSelectionAsComposition = drawSelectionAsComposition ? 1 : 0;
            Internal_DrawWithTextSelection(content, ref arguments);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_DrawWithTextSelection(GUIContent content,
                                                          ref Internal_DrawWithTextSelectionArguments arguments);

        public Vector2 GetCursorPixelPosition(Rect position, GUIContent content, int cursorStringIndex)
        {
            Vector2 point;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, ref position, content, cursorStringIndex, out point);
            return point;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position,
                                                                         GUIContent content, int cursorStringIndex,
                                                                         out Vector2 point);

        public int GetCursorStringIndex(Rect position, GUIContent content, Vector2 cursorPixelPosition)
        {
            return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, ref position, content, ref cursorPixelPosition);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position, GUIContent content,
                                                                      ref Vector2 cursorPixelPosition);

        internal int GetNumCharactersThatFitWithinWidth(string text, float width)
        {
            return Internal_GetNumCharactersThatFitWithinWidth(m_Ptr, text, width);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetNumCharactersThatFitWithinWidth(IntPtr target, string text, float width);

        public float CalcHeight(GUIContent content, float width) { return Internal_CalcHeight(m_Ptr, content, width); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern float Internal_CalcHeight(IntPtr target, GUIContent content, float width);

        public void CalcMinMaxWidth(GUIContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content, out minWidth, out maxWidth);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_CalcMinMaxWidth(IntPtr target, GUIContent content, out float minWidth, out float maxWidth);

        // The control's size around content of contentSize: the fixed sizes, else content plus padding, whole pixels.
        public Vector2 CalcScreenSize(Vector2 contentSize)
        {
            RectOffset pad = padding;
            return new Vector2(fixedWidth != 0 ? fixedWidth : Mathf.Ceil(contentSize.x + pad.left + pad.right),
                               fixedHeight != 0 ? fixedHeight : Mathf.Ceil(contentSize.y + pad.top + pad.bottom));
        }

        public bool isHeightDependantOnWidth { get { return layoutSettings.heightDependsOnWidth != 0; } }

        internal LayoutStyleSettings layoutSettings
        {
            get
            {
                LayoutStyleSettings settings;
                Internal_GetLayoutSettings(m_Ptr, out settings);
                return settings;
            }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetLayoutSettings(IntPtr target, out LayoutStyleSettings settings);

        // A layout control's request in the Layout event: the layout settings and, unless the height depends
        // on the width, the size of content, in one call.
        internal LayoutStyleSettings MeasureForLayout(GUIContent content, out Vector2 size)
        {
            LayoutStyleSettings settings;
            Vector2 measured = Vector2.zero;
            Internal_MeasureForLayout(m_Ptr, content.text, content.image, out settings, out measured);
            size = measured;
            return settings;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_MeasureForLayout(IntPtr target, string text, Texture image,
                                                     out LayoutStyleSettings settings, out Vector2 size);

        // Read at most once per measuring pass of the layout (GUILayoutUtility.measurePass), when no script
        // code runs to change the style; outside a pass every read asks the native style.
        LayoutStyleValues m_LayoutValues;
        int m_LayoutValuesPass;

        internal LayoutStyleValues layoutValues
        {
            get
            {
                RefreshLayoutValues();
                return m_LayoutValues;
            }
        }
        internal LayoutMargins layoutMargin
        {
            get
            {
                RefreshLayoutValues();
                return m_LayoutValues.margin;
            }
        }

        void RefreshLayoutValues()
        {
            int pass = GUILayoutUtility.measurePass;
            if (pass == 0 || pass != m_LayoutValuesPass)
                ReadLayoutValues(pass);
        }

        void ReadLayoutValues(int pass)
        {
            LayoutStyleValues values;
            Internal_GetLayoutValues(m_Ptr, out values);
            m_LayoutValues = values;
            m_LayoutValuesPass = pass;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetLayoutValues(IntPtr target, out LayoutStyleValues values);
    }
}
