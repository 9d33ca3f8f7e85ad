using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // A field that edits in place, as on a platform without a touch keyboard, with its inner positions open.
    public class InPlaceField : TextEntryField
    {
        protected override bool TouchKeyboardSupported() { return false; }

        public int caret { get { return caretPosition; } set { caretPosition = value; } }
        public int select { get { return selectPosition; } set { selectPosition = value; } }
        public int visibleStart { get { return m_VisibleStart; } }
        public bool blinking { get { return caretBlinking; } }
        public char Filter(string current, int index, char ch) { return FilterCharacter(current, index, ch); }
        public int IndexAtPoint(Vector2 local) { return CharacterIndexAtPoint(local); }
        public void BeginNow() { BeginEditing(); }

        public List<UIVertex> CaretGeometry()
        {
            List<UIVertex> quads = new List<UIVertex>();
            FillCaretGeometry(quads);
            return quads;
        }
    }

    // The same field on this player's own path, through its touch keyboard.
    public class KeyboardField : TextEntryField
    {
        public static TouchScreenKeyboard keyboard { get { return sharedKeyboard; } }
        public int caret { get { return caretPosition; } set { caretPosition = value; } }
        public int select { get { return selectPosition; } set { selectPosition = value; } }

        // A frame of the selected field: the queued keys, then the keyboard's poll.
        public void Frame()
        {
            OnSelectedTick(new NorvoEngine.EventSystems.BaseEventData(null));
            LateUpdate();
        }
    }

    // Typing into the shell's keyboard as the host's window hands it over, at the start of the next frame.
    static class ShellKeyboard
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Type(string text);
    }

    // Key presses on the GUI queue, as the window puts them there while the keyboard is up.
    static class KeyQueue
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Push(int keyCode, int character, int modifiers);

        public static void Press(KeyCode code, EventModifiers modifiers = EventModifiers.None)
        {
            Push((int)code, 0, (int)modifiers);
        }
    }

    // The input method's composition string, as the platform's input method sets it.
    static class Composition
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Set(string text);
    }

    // Fields of 200 x 30 on an overlay canvas whose text graphic, in the built-in dynamic font at 14 points,
    // fills them; the caret and selection are drawn (the keyboard's own input line hidden).
    public class TextEntryFixture : GraphicFixture
    {
        protected const float kFrame = 1.0f / 30.0f;
        protected Canvas canvas;
        protected readonly List<string> changes = new List<string>();
        protected readonly List<string> submits = new List<string>();

        [SetUp]
        public void MakeEntryCanvas()
        {
            canvas = MakeCanvas();
            changes.Clear();
            submits.Clear();
        }

        protected static Font DynamicFont()
        {
            Font font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            if (font == null)
                Assert.Ignore("no built-in font in this data folder");
            return font;
        }

        protected T MakeField<T>(string initial, float width = 200, float height = 30) where T : TextEntryField
        {
            PlainGraphic background = MakeGraphic<PlainGraphic>("Field", canvas.transform, width, height);
            TextGraphic shown = MakeGraphic<TextGraphic>("Text", background.transform, width, height);
            shown.font = DynamicFont();
            shown.pointSize = 14;
            shown.anchor = TextAnchor.UpperLeft;
            background.gameObject.SetActive(false);
            T field = background.gameObject.AddComponent<T>();
            field.textGraphic = shown;
            field.hideKeyboardInput = true;
            field.text = initial;
            field.onTextChanged.AddListener(changes.Add);
            field.onSubmit.AddListener(submits.Add);
            background.gameObject.SetActive(true);
            Canvas.ForceUpdateCanvases();
            return field;
        }

        // A key press as the input queue holds it; typed characters come with no key code.
        protected static Event Key(KeyCode code, char character = '\0', EventModifiers modifiers = EventModifiers.None)
        {
            Event key = new Event();
            key.type = EventType.KeyDown;
            key.keyCode = code;
            key.character = character;
            key.modifiers = modifiers;
            return key;
        }

        protected static void Type(TextEntryField field, string typed)
        {
            foreach (char ch in typed)
                field.ProcessEvent(Key(KeyCode.None, ch));
        }

        // Editing begun on a filled field, the keyboard up: what it types goes where the caret is.
        protected KeyboardField KeyboardOn(string initial)
        {
            Event drain = new Event();
            while (drain.PopEvent()) { }
            KeyboardField field = MakeField<KeyboardField>(initial);
            field.RequestEditing();
            Frames.Run(1, kFrame);
            Assert.IsTrue(field.isFocused);
            return field;
        }

        // Control+A and control+X in one frame: the field and its keyboard are left empty, the text on the clipboard.
        protected static void SelectAllAndCut(KeyboardField field, string expectedCut)
        {
            TextEntryField.ClipboardText = "";
            KeyQueue.Press(KeyCode.A, EventModifiers.Control);
            KeyQueue.Press(KeyCode.X, EventModifiers.Control);
            field.Frame();
            Assert.AreEqual("", field.text);
            Assert.AreEqual("", KeyboardField.keyboard.text);
            Assert.AreEqual(expectedCut, TextEntryField.ClipboardText, "cut whole");
        }

        protected static InPlaceField Editing(InPlaceField field)
        {
            field.BeginNow();
            return field;
        }
    }
}
