// Text fields, text areas and password fields. On this platform a field is edited through the on-screen
// keyboard: a press opens it, and every repaint takes its text over.
namespace NorvoEngine
{
    public partial class GUI
    {
        // The field that last opened the on-screen keyboard; -1 before any did.
        static int s_HotTextField = -1;

        public static string TextField(Rect position, string text) { return TextField(position, text, -1, s_Skin.textField); }
        public static string TextField(Rect position, string text, int maxLength) { return TextField(position, text, maxLength, s_Skin.textField); }
        public static string TextField(Rect position, string text, GUIStyle style) { return TextField(position, text, -1, style); }
        public static string TextField(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, maxLength, style);
            return content.text;
        }

        public static string TextArea(Rect position, string text) { return TextArea(position, text, -1, s_Skin.textArea); }
        public static string TextArea(Rect position, string text, int maxLength) { return TextArea(position, text, maxLength, s_Skin.textArea); }
        public static string TextArea(Rect position, string text, GUIStyle style) { return TextArea(position, text, -1, style); }
        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, maxLength, style);
            return content.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar) { return PasswordField(position, password, maskChar, -1, s_Skin.textField); }
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength) { return PasswordField(position, password, maskChar, maxLength, s_Skin.textField); }
        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style) { return PasswordField(position, password, maskChar, -1, style); }
        // Unedited, the field hands back what it was given, whatever it showed.
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(PasswordFieldGetStrToShow(password, maskChar));
            bool oldChanged = changed;
            changed = false;
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard), content, false, maxLength, style, password, maskChar);
            string result = changed ? content.text : password;
            changed = changed || oldChanged;
            return result;
        }

        // Masked only while drawn and pressed: other events see the real password.
        internal static string PasswordFieldGetStrToShow(string password, char maskChar)
        {
            EventType type = Event.current.type;
            if (type == EventType.Repaint || type == EventType.MouseDown)
                return "".PadRight(password.Length, maskChar);
            return password;
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style)
        {
            DoTextField(position, id, content, multiline, maxLength, style, null, '\0');
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength,
                                         GUIStyle style, string secureText, char maskChar)
        {
            if (maxLength >= 0 && content.text.Length > maxLength)
                content.text = content.text.Substring(0, maxLength);
            GUIUtility.CheckOnGUI();
            TextEditor editor = (TextEditor)GUIStateObjects.GetStateObject(typeof(TextEditor), id);
            editor.content.text = content.text;
            editor.SaveBackup();
            editor.position = position;
            editor.style = style;
            editor.multiline = multiline;
            editor.controlID = id;
            editor.ClampPos();
            if (GUIUtility.keyboardControl == id && Event.current.type != EventType.Layout)
                editor.UpdateScrollOffsetIfNeeded();
            HandleTextFieldEventForTouchscreen(position, id, content, multiline, maxLength, style, secureText, maskChar, editor);
        }

        static void HandleTextFieldEventForTouchscreen(Rect position, int id, GUIContent content, bool multiline,
                                                       int maxLength, GUIStyle style, string secureText, char maskChar,
                                                       TextEditor editor)
        {
            Event current = Event.current;
            switch (current.type)
            {
            case EventType.MouseDown:
                if (!position.Contains(current.mousePosition))
                    break;
                GUIUtility.hotControl = id;
                if (s_HotTextField != -1 && s_HotTextField != id)
                {
                    var previous = (TextEditor)GUIStateObjects.GetStateObject(typeof(TextEditor), s_HotTextField);
                    previous.touchKeyboard = null;
                }
                s_HotTextField = id;
                if (GUIUtility.keyboardControl != id)
                    GUIUtility.keyboardControl = id;
                editor.touchKeyboard = TouchScreenKeyboard.Open(secureText ?? content.text, TouchScreenKeyboardType.Default,
                                                                true, multiline, secureText != null);
                current.Use();
                break;
            case EventType.Repaint:
                if (editor.touchKeyboard != null)
                {
                    content.text = editor.touchKeyboard.text;
                    if (maxLength >= 0 && content.text.Length > maxLength)
                        content.text = content.text.Substring(0, maxLength);
                    if (editor.touchKeyboard.done)
                    {
                        editor.touchKeyboard = null;
                        changed = true;
                    }
                }
                string shown = content.text;
                if (secureText != null)
                    content.text = PasswordFieldGetStrToShow(shown, maskChar);
                style.Draw(position, content, id, false);
                content.text = shown;
                break;
            }
        }
    }
}
