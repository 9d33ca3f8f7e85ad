using System;
using System.Runtime.CompilerServices;
using System.Text;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Key presses on the GUI queue, as the window puts them there while the keyboard is up (the engine
    // host's keyboard calls, TestKeyboard.h).
    static class KeyQueue
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Push(int keyCode, int character, int modifiers);
    }

    // The input method's composition, as the platform's input method sets it.
    static class Composition
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Set(string text);
    }
}

namespace NorvoFuzz
{
    // A field that edits in place, as on a platform without a touch keyboard, with its positions open.
    public class InPlaceEntry : TextEntryField
    {
        protected override bool TouchKeyboardSupported() { return false; }
        public int caret { get { return caretPosition; } set { caretPosition = value; } }
        public int select { get { return selectPosition; } set { selectPosition = value; } }
        public void Begin() { BeginEditing(); }
    }

    // The same field on the player's own path, through its touch keyboard.
    public class KeyboardEntry : TextEntryField
    {
        public static TouchScreenKeyboard keyboard { get { return sharedKeyboard; } }
        public int caret { get { return caretPosition; } set { caretPosition = value; } }
        public int select { get { return selectPosition; } set { selectPosition = value; } }
        public void Begin() { BeginEditing(); }
        public void Tick() { OnSelectedTick(new BaseEventData(null)); }
        public void Late() { LateUpdate(); }
    }

    // A text entry field edited as a user edits one: the input's first byte sets the field up (its path, line
    // mode, filter, limit and input kind), the rest is a script of editing steps, one a byte and its operands:
    // typed characters and strings, editing keys with modifiers, the caret and the selection moved (also past
    // the text), pastes, the input method's composition, the touch keyboard's text changed, the text set and
    // editing ended and begun again. After every step the caret and the selection lie within the text, a
    // one-line field gains no line break from its keyboard or a paste, a limit holds for what is typed, and
    // the field's display is rebuilt (text, caret and selection geometry through the font).
    public static class TextEntryEditing
    {
        static Font s_Font;

        // Characters a user may type: letters, digits, separators, line breaks, tab, control characters, a
        // null, Arabic letters, a combining mark and the halves of a surrogate pair.
        static readonly char[] kAlphabet = {
            'a', 'Z', '7', '0', '.', '-', '@', ' ', ',', '\n', '\r', '\t', (char)3, '\0', (char)1, (char)31,
            '\u0627', '\u0644', '\u0301', '\ud83d', '\ude00', '\u200f', '\u00e9', '\'', '+', 'e', '_', '/'
        };
        static readonly KeyCode[] kKeys = {
            KeyCode.Backspace, KeyCode.Delete, KeyCode.Home, KeyCode.End, KeyCode.A, KeyCode.C, KeyCode.V,
            KeyCode.X, KeyCode.LeftArrow, KeyCode.RightArrow, KeyCode.UpArrow, KeyCode.DownArrow,
            KeyCode.Return, KeyCode.KeypadEnter, KeyCode.Escape, KeyCode.Tab, KeyCode.None, KeyCode.Space
        };

        sealed class Script
        {
            readonly byte[] m_Bytes;
            int m_At;
            public Script(byte[] bytes) { m_Bytes = bytes; }
            public bool more { get { return m_At < m_Bytes.Length; } }
            public int Next() { return m_At < m_Bytes.Length ? m_Bytes[m_At++] : 0; }
            public string Text()
            {
                int length = Next() % 12;
                var text = new StringBuilder();
                for (int i = 0; i < length; ++i)
                    text.Append(kAlphabet[Next() % kAlphabet.Length]);
                return text.ToString();
            }
        }

        // A canvas of the input's own, so that nothing made for one input outlives it.
        static Canvas MakeCanvas()
        {
            if (s_Font == null)
                s_Font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            FuzzInput.Require(s_Font != null, "the built-in font is there");
            GameObject root = new GameObject("Canvas");
            root.AddComponent<RectTransform>();
            Canvas canvas = root.AddComponent<Canvas>();
            canvas.renderMode = CanvasRenderMode.Overlay;
            return canvas;
        }

        static T MakeGraphic<T>(string name, Transform parent, float width, float height) where T : Graphic
        {
            GameObject gameObject = new GameObject(name);
            gameObject.transform.SetParent(parent, false);
            gameObject.AddComponent<RectTransform>().sizeDelta = new Vector2(width, height);
            gameObject.AddComponent<CanvasRenderer>();
            return gameObject.AddComponent<T>();
        }

        static TextEntryField MakeField(Canvas canvas, int setup, float width, float height)
        {
            Graphic background = MakeGraphic<TextGraphic>("Field", canvas.transform, width, height);
            TextGraphic shown = MakeGraphic<TextGraphic>("Text", background.transform, width, height);
            shown.font = s_Font;
            shown.pointSize = 14;
            background.gameObject.SetActive(false);
            TextEntryField field = (setup & 1) == 0 ? (TextEntryField)background.gameObject.AddComponent<InPlaceEntry>()
                                                    : background.gameObject.AddComponent<KeyboardEntry>();
            field.textGraphic = shown;
            field.hideKeyboardInput = true;
            field.lineMode = (EntryLineMode)((setup >> 1) % 3);
            background.gameObject.SetActive(true);
            return field;
        }

        // The shell's keyboard holds its text as a C string, so a null in the text of a field it edits would cut
        // the keyboard's copy short of the field's: a text set on that path has none.
        static string Settable(TextEntryField field, string text)
        {
            return field is KeyboardEntry ? text.Replace("\0", "") : text;
        }

        static int Caret(TextEntryField field)
        {
            InPlaceEntry inPlace = field as InPlaceEntry;
            return inPlace != null ? inPlace.caret : ((KeyboardEntry)field).caret;
        }

        static int Select(TextEntryField field)
        {
            InPlaceEntry inPlace = field as InPlaceEntry;
            return inPlace != null ? inPlace.select : ((KeyboardEntry)field).select;
        }

        static void MoveCaret(TextEntryField field, int caret, int select)
        {
            InPlaceEntry inPlace = field as InPlaceEntry;
            if (inPlace != null)
            {
                inPlace.caret = caret;
                inPlace.select = select;
                return;
            }
            KeyboardEntry keyboard = (KeyboardEntry)field;
            keyboard.caret = caret;
            keyboard.select = select;
        }

        static void Begin(TextEntryField field)
        {
            InPlaceEntry inPlace = field as InPlaceEntry;
            if (inPlace != null)
                inPlace.Begin();
            else
                ((KeyboardEntry)field).Begin();
        }

        static Event Key(KeyCode code, char character, int modifiers)
        {
            Event key = new Event();
            key.type = EventType.KeyDown;
            key.keyCode = code;
            key.character = character;
            key.modifiers = (EventModifiers)modifiers;
            return key;
        }

        // The field's own path for a key: the in-place field takes it at once, the keyboard's in its tick.
        static void Press(TextEntryField field, KeyCode code, char character, int modifiers)
        {
            KeyboardEntry keyboard = field as KeyboardEntry;
            if (keyboard == null)
            {
                if (field.ProcessEvent(Key(code, character, modifiers)) == EntryEditResult.FinishEditing)
                    field.EndEditing();
                return;
            }
            NorvoTests.KeyQueue.Push((int)code, character, modifiers);
            keyboard.Tick();
        }

        static void Frame(TextEntryField field)
        {
            KeyboardEntry keyboard = field as KeyboardEntry;
            if (keyboard != null)
            {
                keyboard.Tick();
                keyboard.Late();
            }
            Canvas.ForceUpdateCanvases();
        }

        public static string Read(IntPtr data, int size)
        {
            var script = new Script(FuzzInput.Bytes(data, size));
            int setup = script.Next();
            Canvas canvas = MakeCanvas();
            TextEntryField field = MakeField(canvas, setup, 40 + script.Next() % 4 * 80, 20 + script.Next() % 3 * 40);
            var outcome = new StringBuilder();
            try
            {
                field.charFilter = (EntryCharFilter)((setup >> 3) % 6);
                field.inputKind = (EntryInputKind)((setup >> 6) % 3);
                field.characterLimit = script.Next() % 5 == 0 ? script.Next() % 16 : 0;
                field.text = Settable(field, script.Text());
                Begin(field);
                outcome.AppendLine(field.GetType().Name + " " + field.lineMode + " " + field.charFilter);
                int steps = 0;
                while (script.more && steps++ < 200)
                    outcome.AppendLine(Step(field, script));
            }
            finally
            {
                NorvoTests.Composition.Set("");
                field.EndEditing();
                NorvoEngine.Object.DestroyImmediate(canvas.gameObject);
                Canvas.ForceUpdateCanvases();
            }
            return outcome.ToString();
        }

        // What an input's events and keyboards hold natively is freed by their finalizers: the host calls this
        // after each Read, from a frame of its own, so that nothing on Read's stack keeps them, and the leak
        // check after the input sees them freed.
        public static void Collect()
        {
            for (int pass = 0; pass < 2; ++pass)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
        }

        static string Step(TextEntryField field, Script script)
        {
            int op = script.Next() % 10;
            string before = field.text;
            bool typed = false;
            string what;
            switch (op)
            {
            case 0:
                Press(field, KeyCode.None, kAlphabet[script.Next() % kAlphabet.Length], 0);
                typed = true;
                what = "typed";
                break;
            case 1:
                foreach (char ch in script.Text())
                    Press(field, KeyCode.None, ch, 0);
                typed = true;
                what = "typed text";
                break;
            case 2:
            {
                KeyCode code = kKeys[script.Next() % kKeys.Length];
                Press(field, code, '\0', script.Next() & 15);
                typed = code != KeyCode.Escape;
                what = "key " + code;
                break;
            }
            case 3:
                MoveCaret(field, script.Next() - 64, script.Next() - 64);
                what = "moved";
                break;
            case 4:
                TextEntryField.ClipboardText = script.Text();
                Press(field, KeyCode.V, '\0', (int)(EventModifiers.Control | EventModifiers.Command));
                typed = true;
                what = "pasted";
                break;
            case 5:
                NorvoTests.Composition.Set(script.Text());
                what = "composed";
                break;
            case 6:
            {
                TouchScreenKeyboard keyboard = KeyboardEntry.keyboard;
                string text = script.Text();
                if (keyboard != null && field is KeyboardEntry)
                {
                    int keep = Math.Min(script.Next() % 16, keyboard.text.Length);
                    keyboard.text = keyboard.text.Substring(0, keep) + text;
                    typed = true;
                }
                what = "keyboard";
                break;
            }
            case 7:
                field.text = Settable(field, script.Text());
                what = "set";
                break;
            case 8:
                field.EndEditing();
                Begin(field);
                what = "began again";
                break;
            default:
                field.RequestEditing();
                what = "frame";
                break;
            }
            Frame(field);
            Check(field, what, before, typed);
            return what + (field.isFocused ? " editing" : "") + " " + FuzzInput.Magnitude("length", field.text.Length);
        }

        static byte[] Bytes(params int[] values)
        {
            var bytes = new byte[values.Length];
            for (int i = 0; i < values.Length; ++i)
                bytes[i] = (byte)values[i];
            return bytes;
        }

        // Both paths in each line mode with a few edits each: typing, keys with shift and control, a paste, a
        // composition and the keyboard's text.
        public static void WriteSeeds(string directory)
        {
            for (int path = 0; path < 2; ++path)
                for (int mode = 0; mode < 3; ++mode)
                {
                    int setup = path | mode << 1;
                    FuzzInput.WriteSeed(directory, "entry-" + setup + "-typed",
                                        Bytes(setup, 1, 1, 1, 3, 0, 1, 2, 1, 5, 0, 2, 2, 8, 1, 1, 4, 7, 8, 9, 10, 11));
                    FuzzInput.WriteSeed(directory, "entry-" + setup + "-keys",
                                        Bytes(setup, 2, 0, 1, 4, 0, 1, 2, 3, 2, 8, 1, 2, 0, 0, 2, 4, 2, 2, 5, 2, 4,
                                              3, 66, 66, 2, 7, 2, 2, 11, 0, 2, 9, 1, 2, 12, 0));
                    FuzzInput.WriteSeed(directory, "entry-" + setup + "-paste-compose",
                                        Bytes(setup, 0, 1, 1, 2, 0, 4, 3, 9, 10, 16, 5, 2, 16, 17, 0, 5, 5, 0, 0, 6,
                                              3, 0, 9, 1, 3, 8, 7, 2, 0, 7));
                }
            // A limit of 4 with a filter.
            FuzzInput.WriteSeed(directory, "entry-limit", Bytes(1 << 3, 0, 0, 0, 4, 1, 2, 1, 8, 1, 6, 0, 1, 2, 3, 4));
        }

        static void Check(TextEntryField field, string what, string before, bool typed)
        {
            string text = field.text;
            int caret = Caret(field), select = Select(field);
            int composed = Input.compositionString.Length;
            string where = " (" + what + ": caret " + caret + ", select " + select + " in " + Escaped(text) + " composing " +
                           composed + ")";
            FuzzInput.Require(caret >= 0 && caret <= text.Length + composed, "the caret lies within the text" + where);
            FuzzInput.Require(select >= 0 && select <= text.Length + composed, "the selection lies within the text" + where);
            if (!typed)
                return;
            string change = " (" + what + ": " + Escaped(before) + " became " + Escaped(text) + ")";
            // In place a typed character 10 goes in whatever the line mode, as the key table has it; the
            // keyboard's text and pastes never bring one into a one-line field.
            bool oneLineKept = field is KeyboardEntry || what == "pasted";
            if (oneLineKept && field.lineMode == EntryLineMode.OneLine && before.IndexOf('\n') < 0)
                FuzzInput.Require(text.IndexOf('\n') < 0, "a one-line field takes no line break by typing" + change);
            if (field.characterLimit > 0 && text.Length > before.Length)
                FuzzInput.Require(text.Length <= field.characterLimit, "typing stays within the limit" + change);
        }

        static string Escaped(string text)
        {
            var escaped = new StringBuilder("'");
            foreach (char ch in text)
                escaped.Append(ch >= ' ' && ch < (char)127 ? ch.ToString() : "\\u" + ((int)ch).ToString("x4"));
            return escaped.Append("'").ToString();
        }
    }
}
