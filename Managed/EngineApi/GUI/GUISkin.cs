// The look of a whole immediate-mode GUI: the built-in styles by control kind and any custom styles,
// looked up by name (case-insensitive). Exactly one skin is current.
using System;
using System.Collections;
using System.Collections.Generic;

namespace NorvoEngine
{
    [Serializable]
    public sealed class GUISettings
    {
        bool m_DoubleClickSelectsWord = true;
        bool m_TripleClickSelectsLine = true;
        Color m_CursorColor = new Color(1, 1, 1, 1);
        float m_CursorFlashSpeed = -1.0f;
        Color m_SelectionColor = new Color(0.5f, 0.5f, 1.0f, 1.0f);

        public bool doubleClickSelectsWord { get { return m_DoubleClickSelectsWord; } set { m_DoubleClickSelectsWord = value; } }
        public bool tripleClickSelectsLine { get { return m_TripleClickSelectsLine; } set { m_TripleClickSelectsLine = value; } }
        public Color cursorColor { get { return m_CursorColor; } set { m_CursorColor = value; } }
        // A negative speed asks for the platform's.
        public float cursorFlashSpeed { get { return m_CursorFlashSpeed >= 0 ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed(); } set { m_CursorFlashSpeed = value; } }
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        static extern float Internal_GetCursorFlashSpeed();
        public Color selectionColor { get { return m_SelectionColor; } set { m_SelectionColor = value; } }
    }

    [Serializable]
    public sealed partial class GUISkin : ScriptableObject
    {
        // The serialized styles, in the order the built-in skin stores them. Public so that the skin's
        // fields are read from a file even where the engine assembly lacks the serialization attributes;
        // use the properties below. The font comes first (the native data stores a reference to it first); it
        // is held as an engine object here because the font class sits beside the text code (Text/GUISkinFont.cs).
        public Object m_Font;
        public GUIStyle m_box, m_button, m_toggle, m_label, m_textField, m_textArea, m_window;
        public GUIStyle m_horizontalSlider, m_horizontalSliderThumb, m_verticalSlider, m_verticalSliderThumb;
        public GUIStyle m_horizontalScrollbar, m_horizontalScrollbarThumb, m_horizontalScrollbarLeftButton, m_horizontalScrollbarRightButton;
        public GUIStyle m_verticalScrollbar, m_verticalScrollbarThumb, m_verticalScrollbarUpButton, m_verticalScrollbarDownButton;
        public GUIStyle m_ScrollView;
        public GUIStyle[] m_CustomStyles;
        readonly GUISettings m_Settings = new GUISettings();
        Dictionary<string, GUIStyle> m_Styles;
        // A toolbar's end and middle styles by base style: a toolbar asks every frame, and finding them by
        // built names would allocate three strings each time. Rebuilt with the style cache; an entry is
        // taken only while its style still has the name it was found under.
        Dictionary<GUIStyle, ButtonGridStyles> m_ButtonGridStyles;

        const int kMaxButtonGridStyles = 64;

        struct ButtonGridStyles
        {
            public string name;
            public GUIStyle first, middle, last;
        }

        internal static GUISkin current;
        static GUIStyle s_Error;

        public GUISkin() { m_CustomStyles = new GUIStyle[1]; }

        public GUIStyle box { get { return m_box; } set { m_box = value; Apply(); } }
        public GUIStyle label { get { return m_label; } set { m_label = value; Apply(); } }
        public GUIStyle textField { get { return m_textField; } set { m_textField = value; Apply(); } }
        public GUIStyle textArea { get { return m_textArea; } set { m_textArea = value; Apply(); } }
        public GUIStyle button { get { return m_button; } set { m_button = value; Apply(); } }
        public GUIStyle toggle { get { return m_toggle; } set { m_toggle = value; Apply(); } }
        public GUIStyle window { get { return m_window; } set { m_window = value; Apply(); } }
        public GUIStyle scrollView { get { return m_ScrollView; } set { m_ScrollView = value; Apply(); } }
        public GUIStyle horizontalSlider { get { return m_horizontalSlider; } set { m_horizontalSlider = value; Apply(); } }
        public GUIStyle horizontalSliderThumb { get { return m_horizontalSliderThumb; } set { m_horizontalSliderThumb = value; Apply(); } }
        public GUIStyle verticalSlider { get { return m_verticalSlider; } set { m_verticalSlider = value; Apply(); } }
        public GUIStyle verticalSliderThumb { get { return m_verticalSliderThumb; } set { m_verticalSliderThumb = value; Apply(); } }
        public GUIStyle horizontalScrollbar { get { return m_horizontalScrollbar; } set { m_horizontalScrollbar = value; Apply(); } }
        public GUIStyle horizontalScrollbarThumb { get { return m_horizontalScrollbarThumb; } set { m_horizontalScrollbarThumb = value; Apply(); } }
        public GUIStyle horizontalScrollbarLeftButton { get { return m_horizontalScrollbarLeftButton; } set { m_horizontalScrollbarLeftButton = value; Apply(); } }
        public GUIStyle horizontalScrollbarRightButton { get { return m_horizontalScrollbarRightButton; } set { m_horizontalScrollbarRightButton = value; Apply(); } }
        public GUIStyle verticalScrollbar { get { return m_verticalScrollbar; } set { m_verticalScrollbar = value; Apply(); } }
        public GUIStyle verticalScrollbarThumb { get { return m_verticalScrollbarThumb; } set { m_verticalScrollbarThumb = value; Apply(); } }
        public GUIStyle verticalScrollbarUpButton { get { return m_verticalScrollbarUpButton; } set { m_verticalScrollbarUpButton = value; Apply(); } }
        public GUIStyle verticalScrollbarDownButton { get { return m_verticalScrollbarDownButton; } set { m_verticalScrollbarDownButton = value; Apply(); } }
        public GUIStyle[] customStyles { get { return m_CustomStyles; } set { m_CustomStyles = value; Apply(); } }
        public GUISettings settings { get { return m_Settings; } }

        public static GUIStyle error { get { if (s_Error == null) s_Error = new GUIStyle(); return s_Error; } }


        void Apply()
        {
            if (m_CustomStyles == null)
                Debug.Log("customStyles is null");
            BuildStyleCache();
        }

        void Register(ref GUIStyle slot, string name)
        {
            if (slot == null)
                slot = new GUIStyle();
            m_Styles[name] = slot;
            slot.name = name;
        }

        void BuildStyleCache()
        {
            m_Styles = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
            m_ButtonGridStyles = null;
            Register(ref m_box, "box");
            Register(ref m_button, "button");
            Register(ref m_toggle, "toggle");
            Register(ref m_label, "label");
            Register(ref m_window, "window");
            Register(ref m_textField, "textfield");
            Register(ref m_textArea, "textarea");
            Register(ref m_horizontalSlider, "horizontalslider");
            Register(ref m_horizontalSliderThumb, "horizontalsliderthumb");
            Register(ref m_verticalSlider, "verticalslider");
            Register(ref m_verticalSliderThumb, "verticalsliderthumb");
            Register(ref m_horizontalScrollbar, "horizontalscrollbar");
            Register(ref m_horizontalScrollbarThumb, "horizontalscrollbarthumb");
            Register(ref m_horizontalScrollbarLeftButton, "horizontalscrollbarleftbutton");
            Register(ref m_horizontalScrollbarRightButton, "horizontalscrollbarrightbutton");
            Register(ref m_verticalScrollbar, "verticalscrollbar");
            Register(ref m_verticalScrollbarThumb, "verticalscrollbarthumb");
            Register(ref m_verticalScrollbarUpButton, "verticalscrollbarupbutton");
            Register(ref m_verticalScrollbarDownButton, "verticalscrollbardownbutton");
            Register(ref m_ScrollView, "scrollview");
            if (m_CustomStyles != null)
                foreach (GUIStyle style in m_CustomStyles)
                    if (style != null)
                        m_Styles[style.name] = style;
            error.stretchHeight = true;
            error.normal.textColor = new Color(1, 0, 0, 1);
        }

        public GUIStyle FindStyle(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("GUISkin is NULL");
                return null;
            }
            if (m_Styles == null)
                BuildStyleCache();
            GUIStyle style;
            return m_Styles.TryGetValue(styleName, out style) ? style : null;
        }

        // The styles named after style with the toolbar's suffixes: the middle one, else style; the first and
        // last ones, else the middle one.
        internal void FindButtonGridStyles(GUIStyle style, out GUIStyle first, out GUIStyle middle, out GUIStyle last)
        {
            if (m_Styles == null)
                BuildStyleCache();
            if (m_ButtonGridStyles == null)
                m_ButtonGridStyles = new Dictionary<GUIStyle, ButtonGridStyles>();
            else if (m_ButtonGridStyles.Count >= kMaxButtonGridStyles)
                m_ButtonGridStyles.Clear(); // scripts that make a new style every frame must not grow it
            ButtonGridStyles found;
            if (!m_ButtonGridStyles.TryGetValue(style, out found) || !style.HasName(found.name))
            {
                found.name = style.name;
                found.middle = FindStyle(found.name + GUI.kMiddleSuffix) ?? style;
                found.first = FindStyle(found.name + GUI.kFirstSuffix) ?? found.middle;
                found.last = FindStyle(found.name + GUI.kLastSuffix) ?? found.middle;
                m_ButtonGridStyles[style] = found;
            }
            first = found.first;
            middle = found.middle;
            last = found.last;
        }

        public GUIStyle GetStyle(string styleName)
        {
            GUIStyle style = FindStyle(styleName);
            if (style != null)
                return style;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " +
                             (Event.current != null ? Event.current.type.ToString() : "<called outside OnGUI>"));
            return error;
        }

        internal void MakeCurrent()
        {
            current = this;
            UseOwnFontAsDefault();
        }

        // The native default font := this skin's font (Text/GUISkinFont.cs).
        partial void UseOwnFontAsDefault();

        // Every cached style once: the twenty built-in ones and the registered custom ones.
        public IEnumerator GetEnumerator()
        {
            if (m_Styles == null)
                BuildStyleCache();
            return m_Styles.Values.GetEnumerator();
        }

        // After loading or creation: the cache is rebuilt and every cached style reloads its font and
        // backgrounds from its native record.
        void OnEnable()
        {
            Apply();
            RefreshStyleReferences();
        }

        // Every cached style's font and backgrounds := its native record's (Text/GUISkinFont.cs).
        partial void RefreshStyleReferences();
    }
}
