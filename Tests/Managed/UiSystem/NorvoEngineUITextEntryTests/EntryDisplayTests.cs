using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class EntryDisplayTests : TextEntryFixture
    {
        [Test]
        public void ANarrowOneLineFieldShowsTheCharactersLeftOfTheCaretAtItsEnd()
        {
            InPlaceField field = MakeField<InPlaceField>("", 40, 30);
            field.textGraphic.horizontalWrap = 1;
            Editing(field);
            Type(field, "abcdefghijklmnop");
            field.RefreshDisplay();
            string shown = field.textGraphic.text;
            Assert.Less(shown.Length, 16, "the window is narrower than the text");
            Assert.Greater(shown.Length, 0);
            StringAssert.EndsWith("p", shown, "the window ends at the caret");
            Assert.AreEqual(16 - shown.Length, field.visibleStart);
        }

        // A letter typed in front of the last one leaves the caret on the window's end: the window still shows the
        // text after it.
        [Test]
        public void ALetterTypedBeforeTheLastOneLeavesTheTextAfterItShown()
        {
            InPlaceField field = MakeField<InPlaceField>("");
            field.textGraphic.horizontalWrap = 1;
            Editing(field);
            Type(field, "Abx");
            field.RefreshDisplay();
            field.ProcessEvent(Key(KeyCode.LeftArrow));
            field.RefreshDisplay();
            Type(field, "y");
            field.RefreshDisplay();
            Assert.AreEqual("Abyx", field.text);
            Assert.AreEqual("Abyx", field.textGraphic.text, "the x after the caret is shown");
            Assert.AreEqual(3, field.caret);
        }

        static string Pattern(int length)
        {
            System.Text.StringBuilder text = new System.Text.StringBuilder(length);
            for (int i = 0; i < length; ++i)
                text.Append((char)('a' + i % 10));
            return text.ToString();
        }

        // A line far longer than the field (laid out only around its window) shows what a short line of the same
        // letters shows at its ends, and follows the caret.
        [Test]
        public void AVeryLongLineShowsTheSameWindowsAsAShortOne()
        {
            InPlaceField shortLine = MakeField<InPlaceField>(Pattern(100));
            InPlaceField longLine = MakeField<InPlaceField>(Pattern(20000));
            foreach (InPlaceField field in new[] { shortLine, longLine })
            {
                field.textGraphic.horizontalWrap = 1;
                Editing(field);
                field.caret = field.select = field.text.Length;
                field.RefreshDisplay();
            }
            string atEnd = shortLine.textGraphic.text;
            Assert.Less(atEnd.Length, 100, "the field is narrower than the short line");
            Assert.AreEqual(atEnd, longLine.textGraphic.text, "the window left of the caret at the end");
            Assert.AreEqual(20000 - atEnd.Length, longLine.visibleStart);

            longLine.ProcessEvent(Key(KeyCode.Home));
            shortLine.ProcessEvent(Key(KeyCode.Home));
            Assert.AreEqual(shortLine.textGraphic.text, longLine.textGraphic.text, "the window from the start");
            Assert.AreEqual(0, longLine.visibleStart);

            longLine.caret = longLine.select = 10005;
            longLine.RefreshDisplay();
            string middle = longLine.textGraphic.text;
            Assert.AreEqual(10005 - middle.Length, longLine.visibleStart, "the window ends at the caret");
            Assert.AreEqual(atEnd.Length, middle.Length, 1);
        }

        [Test]
        public void PressesBelowTheLastLineAndAboveTheFirstPlaceTheCaretAtTheEndsOfTheLines()
        {
            InPlaceField field = MakeField<InPlaceField>("", 200, 100);
            field.lineMode = EntryLineMode.MultiLineNewline;
            field.text = "first\nsecond";
            Canvas.ForceUpdateCanvases();
            int visible = field.textGraphic.generator.characterCount - 1;
            Assert.AreEqual(12, visible, "both lines are shown");
            Assert.AreEqual(visible, field.IndexAtPoint(new Vector2(0, -49)), "below the last line");
            Assert.AreEqual(0, field.IndexAtPoint(new Vector2(0, 51)), "above the first");
        }

        [Test]
        public void ADragHeldRightOfAOneLineFieldMovesTheSelectionOneCharacterPerTwentiethOfASecond()
        {
            // Narrower than its text, so the drag starts short of the end.
            InPlaceField field = MakeField<InPlaceField>("abcdefghijklmnopqrst", 40, 30);
            field.textGraphic.horizontalWrap = 1;
            Editing(field);
            field.caret = field.select = 0;
            field.RefreshDisplay();
            Canvas.ForceUpdateCanvases();
            NorvoEngine.EventSystems.PointerEventData drag = new NorvoEngine.EventSystems.PointerEventData(null);
            drag.button = NorvoEngine.EventSystems.PointerButton.Left;
            drag.screenPosition = ScreenPointOf(field, new Vector2(60, 0));
            field.OnDragStarted(drag);
            field.OnDragged(drag);
            int afterDrag = field.select;
            Assert.Less(afterDrag + 6, 20, "room for six steps before the end");
            Frames.Run(6, 0.05f);
            Assert.AreEqual(afterDrag + 6, field.select, "one step each 0.05 s");
            Assert.AreEqual(0, field.caret, "the caret stays where the drag began");
            field.OnDragEnded(drag);
            int stopped = field.select;
            Frames.Run(4, 0.05f);
            Assert.AreEqual(stopped, field.select);
        }

        // The keyboard up is the desktop's: a press puts the caret under it and what is typed next goes in there, a
        // drag selects from the caret, and a double press selects the word under the pointer.
        [Test]
        public void WithTheKeyboardUpAPressPlacesTheCaretADragAndADoublePressSelect()
        {
            KeyboardField field = KeyboardOn("abc def");
            Assert.AreEqual(7, field.caret);
            Rect area = field.textGraphic.rectTransform.rect;
            Vector2 beforeB = new Vector2(IndexLeft(field, 1), area.yMax - 5);
            NorvoEngine.EventSystems.PointerEventData press = new NorvoEngine.EventSystems.PointerEventData(null);
            press.button = NorvoEngine.EventSystems.PointerButton.Left;
            press.clickCount = 1;
            press.screenPosition = ScreenPointOf(field, beforeB);
            field.OnPointerPressed(press);
            Assert.IsTrue(press.consumed);
            Assert.AreEqual(1, field.caret, "the caret goes between a and b");
            Assert.AreEqual(1, field.select);
            ShellKeyboard.Type("X");
            Frames.Run(1, kFrame);
            Assert.AreEqual("aXbc def", field.text, "typed at the caret, not at the keyboard's end");
            Assert.AreEqual("aXbc def", KeyboardField.keyboard.text);

            press.screenPosition = ScreenPointOf(field, new Vector2(area.xMax - 1, area.yMax - 5));
            field.OnDragStarted(press);
            field.OnDragged(press);
            field.OnDragEnded(press);
            Assert.AreEqual(2, field.caret, "the drag starts where the caret was");
            Assert.AreEqual(8, field.select, "and selects to the end");

            press.clickCount = 2;
            press.screenPosition = ScreenPointOf(field, new Vector2(IndexLeft(field, 6), area.yMax - 5));
            field.OnPointerPressed(press);
            Assert.AreEqual(5, Mathf.Min(field.caret, field.select), "the word after the space");
            Assert.AreEqual(8, Mathf.Max(field.caret, field.select));
            field.EndEditing();
        }

        // Local x of the left edge of the character at index, nudged inside it.
        static float IndexLeft(TextEntryField field, int index)
        {
            IList<UICharInfo> characters = field.textGraphic.generator.characters;
            return characters[index].cursorPosition.x / field.textGraphic.textPixelScale + 1;
        }

        [Test]
        public void APressWhileEditingPutsBothCaretsAtTheCharacterUnderIt()
        {
            InPlaceField field = MakeField<InPlaceField>("abcdef");
            Rect area = field.textGraphic.rectTransform.rect;
            NorvoEngine.EventSystems.PointerEventData press = new NorvoEngine.EventSystems.PointerEventData(null);
            press.button = NorvoEngine.EventSystems.PointerButton.Left;
            press.screenPosition = ScreenPointOf(field, new Vector2(area.xMax - 2, area.yMax - 5));
            field.OnPointerPressed(press);
            Assert.AreEqual(0, field.caret, "a press before editing only asks for editing");
            Editing(field);
            field.OnPointerPressed(press);
            Assert.AreEqual(6, field.caret, "right of the text: the line's end");
            Assert.AreEqual(6, field.select);
            press.screenPosition = ScreenPointOf(field, new Vector2(area.xMin + 1, area.yMax - 5));
            field.OnPointerPressed(press);
            Assert.AreEqual(0, field.caret);
            Assert.AreEqual(0, field.select);
        }

        static Vector2 ScreenPointOf(TextEntryField field, Vector2 local)
        {
            Vector3 world = field.textGraphic.rectTransform.TransformPoint(new Vector3(local.x, local.y, 0));
            return new Vector2(world.x, world.y);
        }

        [Test]
        public void ACaretPastTheRightEdgeSitsOnIt()
        {
            // A multi-line field keeps whole lines in its window: an unwrapped line runs on past the right edge.
            InPlaceField field = MakeField<InPlaceField>("", 200, 60);
            field.lineMode = EntryLineMode.MultiLineNewline;
            field.textGraphic.horizontalWrap = 1;
            field.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
            Editing(field);
            field.caret = field.select = 30;
            field.RefreshDisplay();
            Canvas.ForceUpdateCanvases();
            List<UIVertex> caret = field.CaretGeometry();
            Assert.AreEqual(4, caret.Count);
            float right = field.textGraphic.rectTransform.rect.xMax;
            Assert.AreEqual(right, caret[0].position.x, 1f);
        }

        [Test]
        public void ASelectionOverThreeLinesIsThreeQuadsInTheSelectionTint()
        {
            InPlaceField field = MakeField<InPlaceField>("", 200, 100);
            field.lineMode = EntryLineMode.MultiLineNewline;
            field.text = "one\ntwo\nthree";
            Editing(field);
            field.caret = 1;
            field.select = 11;
            field.RefreshDisplay();
            Canvas.ForceUpdateCanvases();
            List<UIVertex> quads = field.CaretGeometry();
            Assert.AreEqual(12, quads.Count);
            Assert.AreEqual((Color32)field.selectionTint, quads[0].color);
            Assert.Greater(quads[0].position.y, quads[4].position.y, "the second line's quad lies below the first");
        }

        [Test]
        public void ABlinkRateOfZeroShowsASteadyCaretWithoutACoroutine()
        {
            InPlaceField field = MakeField<InPlaceField>("ab");
            field.caretBlinkRate = 0f;
            Editing(field);
            field.caret = field.select = 1;
            Assert.IsFalse(field.blinking);
            Frames.Run(30, kFrame);
            Assert.AreEqual(4, field.CaretGeometry().Count);
            field.EndEditing();

            InPlaceField blinking = Editing(MakeField<InPlaceField>("ab"));
            Assert.IsTrue(blinking.blinking);
            blinking.caret = blinking.select = 1;
            Frames.Run(20, kFrame);
            Assert.AreEqual(0, blinking.CaretGeometry().Count, "hidden in the second phase, after 1/1.7 s");
        }

        [Test]
        public void NotEditingDrawsNothing()
        {
            InPlaceField field = MakeField<InPlaceField>("ab");
            CollectionAssert.IsEmpty(field.CaretGeometry());
            Editing(field);
            Canvas.ForceUpdateCanvases();
            CollectionAssert.IsNotEmpty(field.CaretGeometry(), "the whole text is selected");
            field.EndEditing();
            CollectionAssert.IsEmpty(field.CaretGeometry());
        }
    }
}
