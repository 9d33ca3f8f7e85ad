// The scene of the text entry benchmark and its loops: a multi-line field of 2,000 characters edited in place,
// each typed character followed by the refresh the field makes after a key, against a plain script making the
// same insertion and the same whole-text generator population with the text graphic's settings, and the
// field's idle editing frame (late update, selected tick, caret rebuild) with nothing typed; and one-line fields
// of 100 and 200,000 characters edited through the touch keyboard as in the player's window (a letter typed into
// the keyboard, then Backspace on the input queue, each followed by the field's frame and the canvas's rebuild).
using System.Runtime.CompilerServices;
using System.Text;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoBench
{
    // Edits in place (no touch keyboard) and lets the loop run its frame hooks without a player frame.
    public class SteppedTextEntryField : TextEntryField
    {
        protected override bool TouchKeyboardSupported() { return false; }

        public void BeginNow() { BeginEditing(); }

        public void CaretToEnd() { caretPosition = selectPosition = text.Length; }

        public void IdleFrame(BaseEventData tick)
        {
            LateUpdate();
            OnSelectedTick(tick);
            Rebuild(CanvasRebuildStage.LastBeforeRender);
        }
    }

    // The player's path: typed text arrives in the touch keyboard, keys on the input queue.
    public class KeyboardLineField : TextEntryField
    {
        public void BeginNow() { BeginEditing(); }

        public void Frame(BaseEventData tick)
        {
            OnSelectedTick(tick);
            LateUpdate();
        }
    }

    // What the window does between two frames: a letter into the keyboard's text, a key onto the input queue.
    static class KeyboardTyping
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Type(string typed);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Backspace();
    }

    public static class TextEntryBenchLoops
    {
        const int kLength = 2000;
        const int kLineLength = 50;
        // Typed characters between two returns to the 2,000-character text.
        const int kTypedRun = 100;

        static SteppedTextEntryField s_Field;
        static TextGraphic s_PlainText;
        static TextGenerator s_PlainGenerator;
        static string s_Base, s_PlainString;
        static int s_FieldTyped, s_PlainTyped;
        static Event s_Key;
        static BaseEventData s_Tick;

        static RectTransform Rect(string name, Transform parent, float width, float height)
        {
            GameObject gameObject = new GameObject(name);
            RectTransform rect = gameObject.AddComponent<RectTransform>();
            rect.SetParent(parent, false);
            rect.sizeDelta = new Vector2(width, height);
            gameObject.AddComponent<CanvasRenderer>();
            return rect;
        }

        static TextGraphic Text(Transform parent, Font font)
        {
            TextGraphic text = Rect("Text", parent, 400, 300).gameObject.AddComponent<TextGraphic>();
            text.font = font;
            text.pointSize = 14;
            return text;
        }

        // Lines of 49 letters and a line feed. Returns the field's text length, or 0 without a font.
        public static int Prepare()
        {
            Font font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            if (font == null)
                return 0;
            StringBuilder text = new StringBuilder(kLength);
            for (int i = 0; i < kLength; ++i)
                text.Append(i % kLineLength == kLineLength - 1 ? '\n' : (char)('a' + i % 26));
            s_Base = text.ToString();
            GameObject root = new GameObject("Entry Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>().renderMode = CanvasRenderMode.Overlay;
            RectTransform fieldRect = Rect("Field", root.transform, 400, 300);
            fieldRect.gameObject.SetActive(false);
            s_Field = fieldRect.gameObject.AddComponent<SteppedTextEntryField>();
            s_Field.textGraphic = Text(fieldRect, font);
            s_Field.lineMode = EntryLineMode.MultiLineNewline;
            s_Field.caretBlinkRate = 0f;
            // Caret and selection drawn by the field, as where the keyboard's own input line is hidden.
            s_Field.hideKeyboardInput = true;
            fieldRect.gameObject.SetActive(true);
            s_Field.text = s_Base;
            s_Field.BeginNow();
            s_Field.CaretToEnd();
            s_PlainText = Text(root.transform, font);
            s_PlainGenerator = new TextGenerator();
            s_PlainString = s_Base;
            s_Key = new Event();
            s_Key.type = EventType.KeyDown;
            s_Tick = new BaseEventData(EventSystem.activeInstance);
            Canvas.ForceUpdateCanvases();
            return s_Field.isFocused ? s_Field.text.Length : 0;
        }

        // Both sides type the same letters at the end of the text and start again from the 2,000 characters
        // every 100 (laying that text out once too), so every block refreshes texts of the same lengths.
        static char Typed(int count) { return (char)('A' + count % 26); }

        public static void FieldFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                if (s_FieldTyped % kTypedRun == 0)
                {
                    s_Field.text = s_Base;
                    s_Field.CaretToEnd();
                }
                s_Key.character = Typed(s_FieldTyped++);
                s_Field.ProcessEvent(s_Key);
                s_Field.RefreshDisplay();
            }
        }

        public static void PlainFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                if (s_PlainTyped % kTypedRun == 0)
                {
                    s_PlainString = s_Base;
                    PopulatePlainly();
                }
                s_PlainString = s_PlainString.Insert(s_PlainString.Length, Typed(s_PlainTyped++).ToString());
                PopulatePlainly();
            }
        }

        static void PopulatePlainly()
        {
            TextGenerationSettings settings = s_PlainText.MakeGenerationSettings(s_PlainText.rectTransform.rect.size);
            settings.generateBeyondExtents = true;
            s_PlainGenerator.Populate(s_PlainString, settings);
        }

        const int kShortLine = 100;
        const int kLongLine = 200000;
        static KeyboardLineField s_ShortLine, s_LongLine, s_FocusedLine;
        static int s_LineEdits;

        // Words of five letters and a space.
        static string Line(int length)
        {
            StringBuilder text = new StringBuilder(length);
            for (int i = 0; i < length; ++i)
                text.Append(i % 6 == 5 ? ' ' : (char)('a' + i % 26));
            return text.ToString();
        }

        static KeyboardLineField LineField(string name, Transform parent, Font font, int length)
        {
            RectTransform rect = Rect(name, parent, 400, 30);
            rect.gameObject.SetActive(false);
            KeyboardLineField field = rect.gameObject.AddComponent<KeyboardLineField>();
            TextGraphic shown = Text(rect, font);
            shown.rectTransform.sizeDelta = new Vector2(400, 30);
            shown.horizontalWrap = 1;
            field.textGraphic = shown;
            field.caretBlinkRate = 0f;
            field.hideKeyboardInput = true;
            rect.gameObject.SetActive(true);
            field.text = Line(length);
            return field;
        }

        // Both line fields, the short one focused. Returns the long one's length, or 0 without a font or keyboard.
        public static int PrepareLines()
        {
            Font font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            if (font == null)
                return 0;
            GameObject root = new GameObject("Line Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>().renderMode = CanvasRenderMode.Overlay;
            s_ShortLine = LineField("Short Line", root.transform, font, kShortLine);
            s_LongLine = LineField("Long Line", root.transform, font, kLongLine);
            if (s_Tick == null)
                s_Tick = new BaseEventData(EventSystem.activeInstance);
            FocusLongLine();
            FocusShortLine();
            return s_ShortLine.isFocused && s_ShortLine.text.Length == kShortLine ? kLongLine : 0;
        }

        static void FocusLine(KeyboardLineField field)
        {
            if (s_FocusedLine == field)
                return;
            if (s_FocusedLine != null)
                s_FocusedLine.EndEditing();
            field.BeginNow();
            s_FocusedLine = field;
            Canvas.ForceUpdateCanvases();
        }

        public static void FocusShortLine() { FocusLine(s_ShortLine); }
        public static void FocusLongLine() { FocusLine(s_LongLine); }
        // The focused line's length while it is still edited, else -1.
        public static int FocusedLineLength() { return s_FocusedLine.isFocused ? s_FocusedLine.text.Length : -1; }

        // A letter typed, then taken back with Backspace: every frame edits, and the length stays.
        public static void LineFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                if (s_LineEdits++ % 2 == 0)
                    KeyboardTyping.Type("x");
                else
                    KeyboardTyping.Backspace();
                s_FocusedLine.Frame(s_Tick);
                Canvas.ForceUpdateCanvases();
            }
        }

        public static void IdleFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                s_Field.IdleFrame(s_Tick);
        }
    }
}
