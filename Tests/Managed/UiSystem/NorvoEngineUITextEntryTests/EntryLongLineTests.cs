using System.Text;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // A one-line field far longer than its window, edited as in the player's window: letters typed into the shell's
    // keyboard, keys on the input queue. The field and the keyboard hand each other only what changed, and must
    // still agree at every step, with the change events and the window showing the text around the caret.
    [TestFixture]
    public class EntryLongLineTests : TextEntryFixture
    {
        const int kLength = 3000;

        static string Words(int length)
        {
            StringBuilder text = new StringBuilder(length);
            for (int i = 0; i < length; ++i)
                text.Append(i % 6 == 5 ? ' ' : (char)('a' + i % 26));
            return text.ToString();
        }

        KeyboardField LongLineOnKeyboard(string initial)
        {
            KeyboardField field = KeyboardOn(initial);
            changes.Clear();
            return field;
        }

        static void Keys(KeyboardField field, params KeyCode[] keys)
        {
            foreach (KeyCode key in keys)
                KeyQueue.Press(key);
            field.Frame();
        }

        void AssertAgree(KeyboardField field, string expected, int caret, string step)
        {
            Assert.AreEqual(expected, field.text, step);
            Assert.AreEqual(expected, KeyboardField.keyboard.text, step + ": the keyboard holds it");
            Assert.AreEqual(caret, field.caret, step + ": the caret");
            Assert.AreEqual(expected, changes[changes.Count - 1], step + ": the change event carries it");
            string shown = field.textGraphic.text;
            Assert.Greater(shown.Length, 10, step + ": the window holds some of the line");
            Assert.Less(shown.Length, 100, step + ": but only what fits");
            int start = caret - shown.Length < 0 ? 0 : caret - shown.Length;
            Assert.AreNotEqual(-1, expected.IndexOf(shown, start), step + ": the window is the text's, by the caret");
        }

        [Test]
        public void TypingAndEveryEditingKeyKeepTheFieldAndTheKeyboardAgreeing()
        {
            string model = Words(kLength);
            KeyboardField field = LongLineOnKeyboard(model);

            ShellKeyboard.Type("XY");
            Frames.Run(1, kFrame);
            model += "XY";
            AssertAgree(field, model, kLength + 2, "typed at the end");

            Keys(field, KeyCode.LeftArrow, KeyCode.LeftArrow, KeyCode.LeftArrow, KeyCode.Backspace);
            model = model.Remove(kLength - 2, 1);
            AssertAgree(field, model, kLength - 2, "three left and a Backspace");

            ShellKeyboard.Type("Q");
            Frames.Run(1, kFrame);
            model = model.Insert(kLength - 2, "Q");
            AssertAgree(field, model, kLength - 1, "typed where the caret is, though the keyboard adds at its end");

            Keys(field, KeyCode.Home, KeyCode.Delete);
            model = model.Substring(1);
            Assert.AreEqual(model, KeyboardField.keyboard.text, "Delete at the start");
            Assert.AreEqual(model.Substring(0, field.textGraphic.text.Length), field.textGraphic.text,
                            "the window went to the start");

            SelectAllAndCut(field, model);

            ShellKeyboard.Type("ab");
            Frames.Run(1, kFrame);
            KeyQueue.Press(KeyCode.LeftArrow);
            KeyQueue.Press(KeyCode.V, EventModifiers.Control);
            field.Frame();
            AssertAgree(field, "a" + model + "b", model.Length + 1, "pasted back between two typed letters");
            field.EndEditing();
            CollectionAssert.AreEqual(new[] { "a" + model + "b" }, submits);
        }

        [Test]
        public void WithoutListenersTheTextIsStillWhatWasTypedAndDeleted()
        {
            string model = Words(kLength);
            KeyboardField field = LongLineOnKeyboard(model);
            field.onTextChanged.RemoveAllListeners();
            field.onSubmit.RemoveAllListeners();
            ShellKeyboard.Type("pq");
            Frames.Run(1, kFrame);
            Keys(field, KeyCode.LeftArrow, KeyCode.Backspace);
            ShellKeyboard.Type("r");
            Frames.Run(1, kFrame);
            model = model.Substring(0, kLength) + "rq";
            Assert.AreEqual(model, KeyboardField.keyboard.text);
            field.EndEditing();
            Assert.AreEqual(model, field.text, "the field's own text once the keyboard is gone");
        }

        // The keyboard holds UTF-8 and the field counts UTF-16 units: a letter beyond ASCII is taken and given back
        // through the whole text, and still lands where the caret is.
        [Test]
        public void ALetterBeyondAsciiIsTypedAndTakenBackLikeAnyOther()
        {
            KeyboardField field = LongLineOnKeyboard("Zoe");
            Keys(field, KeyCode.LeftArrow);
            ShellKeyboard.Type("\u00eb");
            Frames.Run(1, kFrame);
            Assert.AreEqual("Zo\u00ebe", field.text);
            Assert.AreEqual("Zo\u00ebe", KeyboardField.keyboard.text);
            Keys(field, KeyCode.RightArrow, KeyCode.Backspace);
            Assert.AreEqual("Zo\u00eb", KeyboardField.keyboard.text);
            ShellKeyboard.Type("l");
            Frames.Run(1, kFrame);
            Assert.AreEqual("Zo\u00ebl", field.text);
            Assert.AreEqual("Zo\u00ebl", KeyboardField.keyboard.text);
            field.EndEditing();
        }
    }
}
