using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class EntryEditingTests : TextEntryFixture
    {
        [Test]
        public void EscapeRestoresTheTextEditingBeganWithAndSubmitsIt()
        {
            InPlaceField field = Editing(MakeField<InPlaceField>("old"));
            Type(field, "new");
            Assert.AreEqual("new", field.text, "the whole text was selected, so typing replaced it");
            changes.Clear();
            Assert.AreEqual(EntryEditResult.FinishEditing, field.ProcessEvent(Key(KeyCode.Escape)));
            field.EndEditing();
            Assert.AreEqual("old", field.text);
            CollectionAssert.AreEqual(new[] { "old" }, changes);
            CollectionAssert.AreEqual(new[] { "old" }, submits);
            Assert.IsTrue(field.wasCancelled);
            Assert.IsFalse(field.isFocused);
        }

        // The touch keyboard's text, as the player's keyboard hands it over, read on the next frame.
        KeyboardField KeyboardEdit(string typed, EntryLineMode mode, int limit = 0)
        {
            KeyboardField field = MakeField<KeyboardField>("");
            field.lineMode = mode;
            field.characterLimit = limit;
            field.RequestEditing();
            Frames.Run(1, kFrame);
            Assert.IsTrue(field.isFocused, "editing began in the late update");
            Assert.IsNotNull(KeyboardField.keyboard);
            KeyboardField.keyboard.text = typed;
            Frames.Run(1, kFrame);
            return field;
        }

        static void TypeOnKeyboard(string typed) { KeyboardField.keyboard.text += typed; }

        [Test]
        public void TheCaretStartsAtTheEndWhereTheKeyboardTypes()
        {
            KeyboardField field = KeyboardOn("Ann");
            Assert.AreEqual(3, field.caret);
            Assert.AreEqual(3, field.select);
            TypeOnKeyboard("e");
            field.Frame();
            Assert.AreEqual("Anne", field.text);
            Assert.AreEqual(4, field.caret);
            field.EndEditing();
        }

        [Test]
        public void WhatTheKeysDeleteStaysDeletedAndTheKeyboardHoldsIt()
        {
            KeyboardField field = KeyboardOn("");
            TypeOnKeyboard("Robert");
            field.Frame();
            changes.Clear();
            KeyQueue.Press(KeyCode.Backspace);
            KeyQueue.Press(KeyCode.Backspace);
            field.Frame();
            field.Frame();
            Assert.AreEqual("Robe", field.text);
            Assert.AreEqual("Robe", KeyboardField.keyboard.text);
            Assert.AreEqual("Robe", field.textGraphic.text, "shown as the keys left it");
            KeyQueue.Press(KeyCode.Home);
            KeyQueue.Press(KeyCode.Delete);
            field.Frame();
            Assert.AreEqual("obe", KeyboardField.keyboard.text);
            CollectionAssert.AreEqual(new[] { "Rober", "Robe", "obe" }, changes);
            field.EndEditing();
            CollectionAssert.AreEqual(new[] { "obe" }, submits);
        }

        [Test]
        public void TypedTextGoesInAtTheCaretMovedByTheArrowsAndOverTheSelection()
        {
            KeyboardField field = KeyboardOn("Robe");
            KeyQueue.Press(KeyCode.LeftArrow);
            KeyQueue.Press(KeyCode.LeftArrow);
            field.Frame();
            Assert.AreEqual(2, field.caret);
            TypeOnKeyboard("X");
            field.Frame();
            Assert.AreEqual("RoXbe", field.text);
            Assert.AreEqual("RoXbe", KeyboardField.keyboard.text);
            Assert.AreEqual(3, field.caret);
            KeyQueue.Press(KeyCode.RightArrow, EventModifiers.Shift);
            KeyQueue.Press(KeyCode.RightArrow, EventModifiers.Shift);
            field.Frame();
            TypeOnKeyboard("yz");
            field.Frame();
            Assert.AreEqual("RoXyz", field.text);
            Assert.AreEqual(5, field.caret);
            field.EndEditing();
        }

        [Test]
        public void AnotherFieldsTextSetWhileOneEditsStaysOutOfTheEditingFieldsKeyboard()
        {
            KeyboardField other = MakeField<KeyboardField>("Bea");
            KeyboardField field = KeyboardOn("Ann");
            other.text = "Bob";
            ShellKeyboard.Type("e");
            Frames.Run(1, kFrame);
            Assert.AreEqual("Anne", field.text);
            Assert.AreEqual("Anne", KeyboardField.keyboard.text);
            field.EndEditing();
            Assert.AreEqual("Bob", other.text);
            Assert.AreEqual("Anne", field.text);
        }

        [Test]
        public void ACopyOfAFieldMidEditHoldsTheTextAsEdited()
        {
            InPlaceField field = Editing(MakeField<InPlaceField>("old"));
            field.onTextChanged.RemoveAllListeners();
            Type(field, "news");
            field.ProcessEvent(Key(KeyCode.Backspace));
            InPlaceField copy = ((GameObject)Object.Instantiate(field.gameObject)).GetComponent<InPlaceField>();
            Assert.AreEqual("new", copy.text);
            Type(copy, "t");
            Assert.AreEqual("new", field.text, "the copy edits a text of its own");
            field.EndEditing();
        }

        [Test]
        public void TypingAndKeysOfOneFrameApplyTypingFirst()
        {
            KeyboardField field = KeyboardOn("ab");
            TypeOnKeyboard("cd");
            KeyQueue.Press(KeyCode.Backspace);
            field.Frame();
            Assert.AreEqual("abc", field.text);
            Assert.AreEqual("abc", KeyboardField.keyboard.text);
            field.EndEditing();
        }

        [Test]
        public void SelectAllCutAndPasteBackThroughTheKeyboardPath()
        {
            KeyboardField field = KeyboardOn("Mira");
            SelectAllAndCut(field, "Mira");
            KeyQueue.Press(KeyCode.V, EventModifiers.Control);
            KeyQueue.Press(KeyCode.V, EventModifiers.Control);
            field.Frame();
            field.Frame();
            Assert.AreEqual("MiraMira", field.text);
            Assert.AreEqual("MiraMira", KeyboardField.keyboard.text);
            Assert.AreEqual(8, field.caret);
            field.EndEditing();
            CollectionAssert.AreEqual(new[] { "MiraMira" }, submits);
        }

        [Test]
        public void APasteGoesThroughTheFilterAndTheLimitOnTheKeyboardPath()
        {
            KeyboardField field = KeyboardOn("");
            field.characterLimit = 4;
            field.charFilter = EntryCharFilter.IntegerFilter;
            TextEntryField.ClipboardText = "1a2b3c45";
            KeyQueue.Press(KeyCode.V, EventModifiers.Control);
            field.Frame();
            Assert.AreEqual("1234", field.text);
            Assert.AreEqual("1234", KeyboardField.keyboard.text);
            field.EndEditing();
        }

        [Test]
        public void AOneLineFieldKeepsTheKeyboardTextUpToALineBreakAndEndsEditing()
        {
            KeyboardField field = KeyboardEdit("ab\ncd", EntryLineMode.OneLine);
            Assert.AreEqual("ab", field.text);
            Assert.IsFalse(field.isFocused);
            Assert.IsNull(KeyboardField.keyboard, "the field that ended editing closed the keyboard");
            CollectionAssert.AreEqual(new[] { "ab" }, submits);
        }

        // The filter looks at a line break first: a whole number drops it, so it ends nothing.
        [Test]
        public void ALineBreakTheFilterDropsDoesNotEndAOneLineEdit()
        {
            KeyboardField field = KeyboardOn("");
            field.contentKind = EntryContentKind.WholeNumber;
            TypeOnKeyboard("12\n3");
            field.Frame();
            Assert.AreEqual("123", field.text);
            Assert.AreEqual("123", KeyboardField.keyboard.text);
            Assert.IsTrue(field.isFocused);
            field.EndEditing();
        }

        [Test]
        public void AMultiLineFieldTurnsACarriageReturnIntoALineFeed()
        {
            KeyboardField field = KeyboardEdit("x\ry", EntryLineMode.MultiLineNewline);
            Assert.AreEqual("x\ny", field.text);
            Assert.AreEqual("x\ny", KeyboardField.keyboard.text, "written back");
            Assert.IsTrue(field.isFocused);
            field.EndEditing();
        }

        [Test]
        public void TheLimitCutsTheKeyboardTextAndBothCaretsGoToItsEnd()
        {
            KeyboardField field = KeyboardEdit("abcdef", EntryLineMode.OneLine, 3);
            Assert.AreEqual("abc", field.text);
            Assert.AreEqual("abc", KeyboardField.keyboard.text);
            Assert.AreEqual(3, field.caret);
            Assert.AreEqual(3, field.select);
            CollectionAssert.AreEqual(new[] { "abc" }, changes);
            field.EndEditing();
        }

        [Test]
        public void AFieldDisabledWhileEditingClosesItsKeyboard()
        {
            KeyboardField field = KeyboardEdit("draft", EntryLineMode.OneLine);
            KeyboardField other = MakeField<KeyboardField>("other");
            field.enabled = false;
            Assert.IsNull(KeyboardField.keyboard);
            Assert.AreEqual("other", other.text, "no open keyboard answers for the other field");
        }

        [Test]
        public void AtTheLimitTypingOverASelectionOnlyDeletesIt()
        {
            // Set past the limit, so the text is still at it once one character is deleted.
            InPlaceField field = MakeField<InPlaceField>("abcd");
            field.characterLimit = 3;
            Editing(field);
            field.caret = 1;
            field.select = 2;
            changes.Clear();
            Type(field, "x");
            Assert.AreEqual("acd", field.text);
            CollectionAssert.IsEmpty(changes);
            Assert.AreEqual(1, field.caret);
        }

        [Test]
        public void BackspaceAtTheStartRaisesNothingAndDeleteAtTheEndNeither()
        {
            InPlaceField field = Editing(MakeField<InPlaceField>("ab"));
            field.caret = field.select = 0;
            changes.Clear();
            field.ProcessEvent(Key(KeyCode.Backspace));
            CollectionAssert.IsEmpty(changes);
            field.caret = field.select = 2;
            field.ProcessEvent(Key(KeyCode.Delete));
            CollectionAssert.IsEmpty(changes);
            field.ProcessEvent(Key(KeyCode.Backspace));
            Assert.AreEqual("a", field.text);
            CollectionAssert.AreEqual(new[] { "a" }, changes);
        }

        // While the input method composes, the composition is shown at the caret but is not text yet: the keys
        // edit the text itself, as they would without it.
        [TestCase(3, 0, KeyCode.Backspace, '\0', "")]
        [TestCase(3, 3, KeyCode.Backspace, '\0', "ab")]
        [TestCase(1, 1, KeyCode.Delete, '\0', "ac")]
        [TestCase(0, 2, KeyCode.Delete, '\0', "c")]
        [TestCase(3, 3, KeyCode.None, 'd', "abcd")]
        [TestCase(3, 1, KeyCode.None, 'd', "ad")]
        public void KeysWhileComposingEditTheTextAlone(int caret, int select, KeyCode key, char typed, string expected)
        {
            InPlaceField field = Editing(MakeField<InPlaceField>("abc"));
            field.caret = caret;
            field.select = select;
            Composition.Set("xy");
            try
            {
                field.ProcessEvent(Key(key, typed));
                Assert.AreEqual(expected, field.text);
            }
            finally
            {
                Composition.Set("");
            }
        }

        [TestCase(7, KeyCode.LeftArrow, 4)]
        [TestCase(5, KeyCode.LeftArrow, 4)]
        [TestCase(4, KeyCode.LeftArrow, 0)]
        [TestCase(0, KeyCode.RightArrow, 4)]
        [TestCase(4, KeyCode.RightArrow, 7)]
        public void ControlArrowsMoveByWords(int from, KeyCode arrow, int to)
        {
            InPlaceField field = Editing(MakeField<InPlaceField>("one two"));
            field.caret = field.select = from;
            field.ProcessEvent(Key(arrow, '\0', EventModifiers.Control));
            Assert.AreEqual(to, field.caret);
            Assert.AreEqual(to, field.select);
        }

        [Test]
        public void UpAndDownKeepTheColumnAndPastTheOuterLinesReachTheEnds()
        {
            InPlaceField field = MakeField<InPlaceField>("", 200, 100);
            field.lineMode = EntryLineMode.MultiLineNewline;
            field.text = "ab\nab";
            Editing(field);
            field.caret = field.select = 4;
            field.ProcessEvent(Key(KeyCode.UpArrow));
            Assert.AreEqual(1, field.caret, "above the second b");
            field.ProcessEvent(Key(KeyCode.UpArrow));
            Assert.AreEqual(0, field.caret, "up from the first line: the start");
            field.caret = field.select = 1;
            field.ProcessEvent(Key(KeyCode.DownArrow));
            Assert.AreEqual(4, field.caret, "below the first b");
            field.ProcessEvent(Key(KeyCode.DownArrow, '\0', EventModifiers.Shift));
            Assert.AreEqual(4, field.caret, "shift moves only the select position");
            Assert.AreEqual(5, field.select, "down from the last line: the end");
        }

        // Two one-line fields, one above the other: Tab, and Down at the end, go on to the lower one; shift+Tab, and Up
        // at the start, back to the upper; Up and Down elsewhere in the text only move the caret.
        [TestCase(KeyCode.Tab, EventModifiers.None, 2, false, true)]
        [TestCase(KeyCode.Tab, EventModifiers.None, 0, false, true)]
        [TestCase(KeyCode.DownArrow, EventModifiers.None, 2, false, true)]
        [TestCase(KeyCode.DownArrow, EventModifiers.None, 1, true, false)]
        [TestCase(KeyCode.Tab, EventModifiers.Shift, 2, false, false)]
        [TestCase(KeyCode.UpArrow, EventModifiers.None, 0, false, false)]
        [TestCase(KeyCode.UpArrow, EventModifiers.None, 1, true, false)]
        public void TabAndTheArrowsAtTheEndsLeaveAOneLineField(KeyCode key, EventModifiers modifiers, int caret,
                                                               bool staysEditing, bool toLower)
        {
            NorvoEngine.EventSystems.EventSystem events =
                new GameObject("Events").AddComponent<NorvoEngine.EventSystems.EventSystem>();
            InPlaceField upper = MakeField<InPlaceField>("ab");
            InPlaceField middle = MakeField<InPlaceField>("ab");
            InPlaceField lower = MakeField<InPlaceField>("ab");
            upper.GetComponent<RectTransform>().anchoredPosition = new Vector2(0, 60);
            lower.GetComponent<RectTransform>().anchoredPosition = new Vector2(0, -60);
            events.Select(middle.gameObject);
            Editing(middle);
            middle.caret = middle.select = caret;
            EntryEditResult result = middle.ProcessEvent(Key(key, key == KeyCode.Tab ? '\t' : '\0', modifiers));
            Assert.AreEqual(staysEditing, middle.isFocused);
            Assert.AreEqual(staysEditing ? EntryEditResult.KeepEditing : EntryEditResult.FinishEditing, result);
            Assert.AreEqual("ab", middle.text, "a Tab is never typed");
            GameObject expected = staysEditing ? middle.gameObject : toLower ? lower.gameObject : upper.gameObject;
            Assert.AreEqual(expected, events.selectedObject);
            Object.DestroyImmediate(events.gameObject);
        }

        [TestCase(EntryLineMode.MultiLineNewline, EntryEditResult.KeepEditing, "a\n")]
        [TestCase(EntryLineMode.MultiLineSubmit, EntryEditResult.FinishEditing, "a")]
        [TestCase(EntryLineMode.OneLine, EntryEditResult.FinishEditing, "a")]
        public void EnterInsertsALineFeedOnlyInANewlineField(EntryLineMode mode, EntryEditResult result, string after)
        {
            InPlaceField field = MakeField<InPlaceField>("a");
            field.lineMode = mode;
            Editing(field);
            field.caret = field.select = 1;
            Assert.AreEqual(result, field.ProcessEvent(Key(KeyCode.Return, '\n')));
            Assert.AreEqual(after, field.text);
        }

        [Test]
        public void TheClipboardLettersWithoutControlAreTyped()
        {
            InPlaceField field = Editing(MakeField<InPlaceField>(""));
            field.ProcessEvent(Key(KeyCode.A, 'a'));
            field.ProcessEvent(Key(KeyCode.C, 'c'));
            field.ProcessEvent(Key(KeyCode.V, 'v'));
            field.ProcessEvent(Key(KeyCode.X, 'x'));
            Assert.AreEqual("acvx", field.text);
        }

        [Test]
        public void CopyAndPasteGoThroughTheClipboardAndPasteKeepsOnlyPrintableCharacters()
        {
            InPlaceField field = Editing(MakeField<InPlaceField>("one two"));
            field.caret = 0;
            field.select = 3;
            field.ProcessEvent(Key(KeyCode.C, 'c', EventModifiers.Control));
            Assert.AreEqual("one", TextEntryField.ClipboardText);
            TextEntryField.ClipboardText = "a\tb\nc";
            field.caret = field.select = 7;
            field.ProcessEvent(Key(KeyCode.V, 'v', EventModifiers.Control));
            Assert.AreEqual("one twoabc", field.text);
        }

        [Test]
        public void ASecretFieldPutsNothingOnTheClipboardButCutStillDeletes()
        {
            InPlaceField field = MakeField<InPlaceField>("hidden");
            field.contentKind = EntryContentKind.SecretText;
            Editing(field);
            TextEntryField.ClipboardText = "before";
            field.ProcessEvent(Key(KeyCode.C, 'c', EventModifiers.Control));
            field.ProcessEvent(Key(KeyCode.X, 'x', EventModifiers.Control));
            Assert.AreEqual("before", TextEntryField.ClipboardText);
            Assert.AreEqual("", field.text);
        }

        [Test]
        public void TextSetPastTheLimitIsKeptAndAShorterTextPullsTheCaretsBack()
        {
            InPlaceField field = MakeField<InPlaceField>("");
            field.characterLimit = 2;
            field.text = "abcd";
            Assert.AreEqual("abcd", field.text);
            Editing(field);
            Assert.AreEqual(4, field.caret);
            changes.Clear();
            field.text = "ab";
            Assert.AreEqual(2, field.caret);
            Assert.AreEqual(2, field.select);
            field.text = "ab";
            CollectionAssert.AreEqual(new[] { "ab" }, changes, "setting the same text raises nothing");
        }
    }
}
