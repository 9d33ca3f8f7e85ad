using System.Collections;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The text editor's operations on their own, with the copy buffer saved around each test.
    [TestFixture]
    public class TextEditorTests
    {
        string savedBuffer;

        [SetUp]
        public void SaveBuffer() { savedBuffer = GUIUtility.systemCopyBuffer; }

        [TearDown]
        public void RestoreBuffer() { GUIUtility.systemCopyBuffer = savedBuffer; }

        static TextEditor Editor(string text, int cursor)
        {
            var editor = new TextEditor();
            editor.content.text = text;
            editor.position = new Rect(0, 0, 400, 20);
            editor.pos = editor.selectPos = cursor;
            return editor;
        }

        [TestCase("don't stop", 0, 6)]
        [TestCase("don't stop", 5, 6)]
        [TestCase("don't stop", 6, 10)]
        [TestCase("a  b", 1, 3)]
        [TestCase("a\tb", 1, 2)]
        [TestCase("a\nb", 1, 2)]
        [TestCase("ab.cd", 0, 2)]
        public void TheNextWordStartsAfterTheRunAndItsSpaces(string text, int from, int expected)
        {
            Assert.AreEqual(expected, Editor(text, 0).FindStartOfNextWord(from));
        }

        static readonly FieldInfo s_KeyActions = typeof(TextEditor).GetField("s_KeyActions", BindingFlags.Static | BindingFlags.NonPublic);

        // What a key does in this player's table (the platform without a Command key).
        [TestCase("left", TextEditOp.MoveLeft)]
        [TestCase("#backspace", TextEditOp.Backspace)]
        [TestCase("home", TextEditOp.MoveGraphicalLineStart)]
        [TestCase("#end", TextEditOp.SelectGraphicalLineEnd)]
        [TestCase("^left", TextEditOp.MoveWordLeft)]
        [TestCase("&left", TextEditOp.MoveToStartOfPreviousWordChars)]
        [TestCase("#^right", TextEditOp.SelectToStartOfNextWord)]
        [TestCase("#^backspace", TextEditOp.DeleteLineBack)]
        [TestCase("#delete", TextEditOp.Cut)]
        [TestCase("^insert", TextEditOp.Copy)]
        [TestCase("#insert", TextEditOp.Paste)]
        public void KeysMapToTheirOperations(string key, TextEditOp op)
        {
            typeof(TextEditor).GetMethod("InitKeyActions", BindingFlags.Static | BindingFlags.NonPublic).Invoke(null, null);
            var actions = (IDictionary)s_KeyActions.GetValue(null);
            Assert.AreEqual(op, actions[Event.KeyboardEvent(key)]);
            Assert.IsFalse(actions.Contains(Event.KeyboardEvent("%left")), "Command keys belong to the other family");
        }

        // Each family's table maps every one of its combinations once (no key overwrites another).
        [TestCase("MapControlKeys", 26)]
        [TestCase("MapCommandKeys", 37)]
        public void NoKeyOfAFamilyIsMappedTwice(string family, int keys)
        {
            object saved = s_KeyActions.GetValue(null);
            var actions = new System.Collections.Generic.Dictionary<Event, TextEditOp>();
            try
            {
                s_KeyActions.SetValue(null, actions);
                typeof(TextEditor).GetMethod(family, BindingFlags.Static | BindingFlags.NonPublic).Invoke(null, null);
                Assert.AreEqual(keys, actions.Count);
            }
            finally
            {
                s_KeyActions.SetValue(null, saved);
            }
        }

        [Test]
        public void WordMovesTreatTheApostropheAsPartOfTheWord()
        {
            TextEditor editor = Editor("don't stop", 3);
            editor.MoveWordLeft();
            Assert.AreEqual(0, editor.pos);
            editor.MoveWordRight();
            Assert.AreEqual(6, editor.pos);
        }

        [Test]
        public void EditsAtTheEdgesOrWithNothingToPasteChangeNothing()
        {
            TextEditor editor = Editor("abc", 0);
            Assert.IsFalse(editor.Backspace());
            editor.pos = editor.selectPos = 3;
            Assert.IsFalse(editor.Delete());
            GUIUtility.systemCopyBuffer = "";
            Assert.IsFalse(editor.Paste());
            Assert.AreEqual("abc", editor.content.text);

            Assert.IsTrue(editor.Backspace());
            Assert.AreEqual("ab", editor.content.text);
            Assert.AreEqual(2, editor.pos);
        }

        [Test]
        public void APasswordFieldRefusesToCopyOrCut()
        {
            TextEditor editor = Editor("secret", 0);
            editor.SelectAll();
            editor.isPasswordField = true;
            GUIUtility.systemCopyBuffer = "before";
            editor.Copy();
            Assert.IsFalse(editor.Cut());
            Assert.AreEqual("before", GUIUtility.systemCopyBuffer);
            Assert.AreEqual("secret", editor.content.text);

            editor.isPasswordField = false;
            Assert.IsTrue(editor.Cut());
            Assert.AreEqual("secret", GUIUtility.systemCopyBuffer);
            Assert.IsTrue(editor.Paste());
            Assert.AreEqual("secret", editor.content.text);
        }

        [Test]
        public void CapsLockDoesNotChangeWhatAKeyDoesAndIsKeptOnTheEvent()
        {
            TextEditor editor = Editor("abc", 2);
            Event key = Event.KeyboardEvent("left");
            key.capsLock = true;
            Assert.IsTrue(editor.HandleKeyEvent(key));
            Assert.AreEqual(1, editor.pos);
            Assert.IsTrue(key.capsLock);
            Assert.IsFalse(editor.HandleKeyEvent(Event.KeyboardEvent("f1")));
        }

        [Test]
        public void SelectingLeftAfterAWordSelectionExtendsFromTheWordsEnd()
        {
            TextEditor editor = Editor("one two", 5);
            editor.SelectCurrentWord();
            Assert.AreEqual("two", editor.SelectedText);
            editor.SelectLeft();
            Assert.AreEqual(3, editor.pos);
            Assert.AreEqual(7, editor.selectPos);
        }

        [Test]
        public void ASingleLineFieldSelectsAllOnFocusAndAMultiLineOneStartsAtZero()
        {
            TextEditor single = Editor("hello", 2);
            single.OnFocus();
            Assert.AreEqual("hello", single.SelectedText);
            TextEditor multi = Editor("hello", 2);
            multi.multiline = true;
            multi.OnFocus();
            Assert.AreEqual(0, multi.pos);
            Assert.AreEqual(0, multi.selectPos);
        }

        [Test]
        public void TextNarrowerThanTheFieldIsNotScrolled()
        {
            TextEditor editor = Editor("short", 5);
            editor.scrollOffset = new Vector2(80, 0);
            editor.MoveTextEnd();
            Assert.AreEqual(0, editor.scrollOffset.x);
        }

        [Test]
        public void ParagraphMovesStopAtLineFeeds()
        {
            TextEditor editor = Editor("ab\ncd\nef", 0);
            editor.MoveParagraphForward();
            Assert.AreEqual(2, editor.pos);
            editor.MoveParagraphForward();
            Assert.AreEqual(5, editor.pos);
            editor.MoveParagraphBackward();
            Assert.AreEqual(3, editor.pos);
            editor.pos = editor.selectPos = 4;
            editor.SelectCurrentParagraph();
            Assert.AreEqual("cd\n", editor.SelectedText);
        }

        [Test]
        public void ASelectionDroppedAtTheAltCursorMovesThere()
        {
            TextEditor editor = Editor("abcdef", 0);
            editor.pos = 1;
            editor.selectPos = 3;
            typeof(TextEditor).GetField("altCursorPosition", System.Reflection.BindingFlags.NonPublic |
                                                              System.Reflection.BindingFlags.Instance).SetValue(editor, 5);
            editor.MoveSelectionToAltCursor();
            Assert.AreEqual("adebcf", editor.content.text);
        }
    }
}
