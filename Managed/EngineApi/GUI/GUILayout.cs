// Controls placed by the automatic layout: each asks GUILayoutUtility for its rectangle, then draws the
// plain GUI control there.
namespace NorvoEngine
{
    public partial class GUILayout
    {
        public static void Label(Texture image, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(image), GUI.layoutSkin.label, options); }
        public static void Label(string text, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(text), GUI.layoutSkin.label, options); }
        public static void Label(string text, GUIStyle style, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(text), style, options); }
        static void DoLabel(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUI.Label(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static void Box(string text, params GUILayoutOption[] options)
        {
            GUIContent content = GUIContent.Temp(text);
            GUI.Box(GUILayoutUtility.GetRect(content, GUI.layoutSkin.box, options), content, GUI.layoutSkin.box);
        }

        public static bool Button(string text, params GUILayoutOption[] options) { return DoButton(GUIContent.Temp(text), GUI.layoutSkin.button, options); }
        public static bool Button(string text, GUIStyle style, params GUILayoutOption[] options) { return DoButton(GUIContent.Temp(text), style, options); }
        static bool DoButton(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            return GUI.Button(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        // Only the Layout event reads a request's options: the other events take the placed rectangle back.
        static bool OptionsAreRead() { return Event.current.type == EventType.Layout; }

        public static void Space(float pixels)
        {
            GUIUtility.CheckOnGUI();
            bool vertical = GUILayoutUtility.current.topLevel.isVertical;
            GUILayoutOption[] options = null;
            if (OptionsAreRead())
                options = new GUILayoutOption[] { vertical ? Height(pixels) : Width(pixels) };
            if (vertical)
                GUILayoutUtility.GetRect(0, pixels, GUILayoutUtility.spaceStyle, options);
            else
                GUILayoutUtility.GetRect(pixels, 0, GUILayoutUtility.spaceStyle, options);
        }

        public static void FlexibleSpace()
        {
            GUIUtility.CheckOnGUI();
            GUILayoutOption[] options = null;
            if (OptionsAreRead())
            {
                GUILayoutOption option = GUILayoutUtility.current.topLevel.isVertical ? ExpandHeight(true) : ExpandWidth(true);
                option.value = 10000;
                options = new GUILayoutOption[] { option };
            }
            GUILayoutUtility.GetRect(0, 0, GUILayoutUtility.spaceStyle, options);
        }

        public static void BeginHorizontal(params GUILayoutOption[] options) { BeginHorizontal(GUIContent.none, GUIStyle.none, options); }
        public static void BeginHorizontal(GUIStyle style, params GUILayoutOption[] options) { BeginHorizontal(GUIContent.none, style, options); }
        public static void BeginHorizontal(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            GUILayoutGroup g = GUILayoutUtility.BeginLayoutGroup(style, options);
            g.isVertical = false;
            if (style != GUIStyle.none || content != GUIContent.none)
                GUI.Box(g.rect, content, style);
        }
        public static void EndHorizontal() { GUILayoutUtility.EndLayoutGroup(); }

        public static void BeginVertical(params GUILayoutOption[] options) { BeginVertical(GUIContent.none, GUIStyle.none, options); }
        public static void BeginVertical(GUIStyle style, params GUILayoutOption[] options) { BeginVertical(GUIContent.none, style, options); }
        public static void BeginVertical(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            GUILayoutGroup g = GUILayoutUtility.BeginLayoutGroup(style, options);
            g.isVertical = true;
            if (style != GUIStyle.none)
                GUI.Box(g.rect, content, style);
        }
        public static void EndVertical() { GUILayoutUtility.EndLayoutGroup(); }

        public static GUILayoutOption Width(float width) { return new GUILayoutOption(GUILayoutOption.Type.fixedWidth, width); }
        public static GUILayoutOption Height(float height) { return new GUILayoutOption(GUILayoutOption.Type.fixedHeight, height); }
        public static GUILayoutOption MinWidth(float width) { return new GUILayoutOption(GUILayoutOption.Type.minWidth, width); }
        public static GUILayoutOption MinHeight(float height) { return new GUILayoutOption(GUILayoutOption.Type.minHeight, height); }
        public static GUILayoutOption ExpandWidth(bool expand) { return new GUILayoutOption(GUILayoutOption.Type.stretchWidth, expand ? 1 : 0); }
        public static GUILayoutOption ExpandHeight(bool expand) { return new GUILayoutOption(GUILayoutOption.Type.stretchHeight, expand ? 1 : 0); }
    }
}
