// The text editor's moves by lines and paragraphs, its mouse selection and drop cursor, and its drawing.
using System;

namespace NorvoEngine
{
    public partial class TextEditor
    {
        bool mouseDragSelectsWholeWords;
        int dblClickInitPos;
        DoubleClickSnapping dblClickSnap = DoubleClickSnapping.WORDS;

        int IndexAt(Vector2 point) { return style.GetCursorStringIndex(position, content, point); }

        // One past the last line feed at or before index (0 when none).
        int ParagraphStartAtOrBefore(int index)
        {
            if (index < 0)
                return 0;
            return text.LastIndexOf('\n', Math.Min(index, text.Length - 1)) + 1;
        }

        // The next line feed searched from index, or the length.
        int NextLineFeedFrom(int index)
        {
            if (index >= text.Length)
                return text.Length;
            int feed = text.IndexOf('\n', index);
            return feed == -1 ? text.Length : feed;
        }

        int GetGraphicalLineStart(int p)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, p);
            point.x = 0;
            return IndexAt(point);
        }

        int GetGraphicalLineEnd(int p)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, p);
            point.x += 5000;
            return IndexAt(point);
        }

        public void MoveUp()
        {
            pos = selectPos = Max;
            GrabGraphicalCursorPos();
            graphicalCursorPos.y -= 1;
            pos = selectPos = IndexAt(graphicalCursorPos);
            if (pos <= 0)
                ClearCursorMemory();
        }

        public void MoveDown()
        {
            pos = selectPos = Min;
            GrabGraphicalCursorPos();
            graphicalCursorPos.y += style.lineHeight + 5;
            pos = selectPos = IndexAt(graphicalCursorPos);
            if (pos == text.Length)
                ClearCursorMemory();
        }

        public void SelectUp()
        {
            GrabGraphicalCursorPos();
            graphicalCursorPos.y -= 1;
            pos = IndexAt(graphicalCursorPos);
        }

        public void SelectDown()
        {
            GrabGraphicalCursorPos();
            graphicalCursorPos.y += style.lineHeight + 5;
            pos = IndexAt(graphicalCursorPos);
        }

        public void MoveGraphicalLineStart() { pos = selectPos = GetGraphicalLineStart(Min); UpdateScrollOffset(); }
        public void MoveGraphicalLineEnd() { pos = selectPos = GetGraphicalLineEnd(Max); UpdateScrollOffset(); }

        public void MoveParagraphForward()
        {
            pos = Max;
            if (pos < text.Length)
                pos = selectPos = NextLineFeedFrom(pos + 1);
            UpdateScrollOffset();
        }

        public void MoveParagraphBackward()
        {
            pos = Min;
            pos = selectPos = pos < 2 ? 0 : ParagraphStartAtOrBefore(pos - 2);
            UpdateScrollOffset();
        }

        public void SelectGraphicalLineStart() { ClearCursorMemory(); pos = GetGraphicalLineStart(pos); UpdateScrollOffset(); }
        public void SelectGraphicalLineEnd() { ClearCursorMemory(); pos = GetGraphicalLineEnd(pos); UpdateScrollOffset(); }

        public void ExpandSelectGraphicalLineStart()
        {
            ClearCursorMemory();
            if (pos < selectPos)
                pos = GetGraphicalLineStart(pos);
            else
            {
                int old = pos;
                pos = GetGraphicalLineStart(selectPos);
                selectPos = old;
            }
            UpdateScrollOffset();
        }

        public void ExpandSelectGraphicalLineEnd()
        {
            ClearCursorMemory();
            if (pos > selectPos)
                pos = GetGraphicalLineEnd(pos);
            else
            {
                int old = pos;
                pos = GetGraphicalLineEnd(selectPos);
                selectPos = old;
            }
            UpdateScrollOffset();
        }

        // The cursor never crosses the anchor.
        public void SelectToEndOfNextWordChars()
        {
            ClearCursorMemory();
            int anchor = selectPos;
            bool leftOfAnchor = pos < anchor;
            pos = selectPos = FindEndOfNextWordChars(Max);
            selectPos = anchor;
            if (leftOfAnchor)
                pos = Math.Min(pos, anchor);
            UpdateScrollOffset();
        }

        public void SelectToStartOfPreviousWordChars()
        {
            ClearCursorMemory();
            int anchor = selectPos;
            bool rightOfAnchor = pos > anchor;
            pos = selectPos = FindStartOfPreviousWordChars(Min);
            selectPos = anchor;
            if (rightOfAnchor)
                pos = Math.Max(pos, anchor);
            UpdateScrollOffset();
        }

        public void SelectParagraphForward()
        {
            ClearCursorMemory();
            bool leftOfAnchor = pos < selectPos;
            if (pos < text.Length)
            {
                pos = NextLineFeedFrom(pos + 1);
                if (leftOfAnchor && pos > selectPos)
                    pos = selectPos;
            }
            UpdateScrollOffset();
        }

        public void SelectParagraphBackward()
        {
            ClearCursorMemory();
            bool rightOfAnchor = pos > selectPos;
            if (pos < 2)
                pos = selectPos = 0;
            else
            {
                pos = ParagraphStartAtOrBefore(pos - 2);
                if (rightOfAnchor && pos < selectPos)
                    pos = selectPos;
            }
            UpdateScrollOffset();
        }

        public void SelectCurrentParagraph()
        {
            ClearCursorMemory();
            if (pos < text.Length)
                pos = Math.Min(text.Length, NextLineFeedFrom(pos) + 1);
            if (selectPos != 0)
                selectPos = ParagraphStartAtOrBefore(selectPos - 1);
            UpdateScrollOffset();
        }

        // --- mouse ---
        public void MoveCursorToPosition(Vector2 cursorPosition)
        {
            selectPos = IndexAt(cursorPosition + scrollOffset);
            if (!Event.current.shift)
                pos = selectPos;
            ClampPos();
            UpdateScrollOffset();
        }

        public void MoveAltCursorToPosition(Vector2 cursorPosition)
        {
            altCursorPosition = IndexAt(cursorPosition + scrollOffset);
            ClampPos();
            UpdateScrollOffset();
        }

        public bool IsOverSelection(Vector2 cursorPosition)
        {
            int index = IndexAt(cursorPosition + scrollOffset);
            return index > Min && index < Max;
        }

        public void MouseDragSelectsWholeWords(bool on)
        {
            mouseDragSelectsWholeWords = on;
            dblClickInitPos = pos;
        }

        public void DblClickSnap(DoubleClickSnapping snapping) { dblClickSnap = snapping; }

        public void SelectToPosition(Vector2 cursorPosition)
        {
            int p = IndexAt(cursorPosition + scrollOffset);
            if (!mouseDragSelectsWholeWords)
                pos = p;
            else if (dblClickSnap == DoubleClickSnapping.WORDS)
            {
                if (p < dblClickInitPos)
                {
                    pos = FindEndOfClassification(p, -1);
                    selectPos = FindEndOfClassification(dblClickInitPos, 1);
                }
                else
                {
                    p = Math.Min(p, Math.Max(0, text.Length - 1));
                    pos = FindEndOfClassification(p, 1);
                    selectPos = Math.Max(0, FindEndOfClassification(Math.Max(0, dblClickInitPos - 1), -1));
                }
            }
            else if (p < dblClickInitPos)
                pos = p < 2 ? 0 : ParagraphStartAtOrBefore(p - 2);
            else
            {
                int feed = p >= text.Length ? text.Length : NextLineFeedFrom(p + 1);
                pos = feed < text.Length ? feed + 1 : text.Length;
                selectPos = dblClickInitPos < 2 ? 0 : ParagraphStartAtOrBefore(dblClickInitPos - 2);
            }
            UpdateScrollOffset();
        }

        public void MoveSelectionToAltCursor()
        {
            if (altCursorPosition == -1)
                return;
            int p = altCursorPosition;
            string moved = SelectedText;
            text = text.Insert(p, moved);
            if (p < pos)
            {
                pos += moved.Length;
                selectPos += moved.Length;
            }
            DeleteSelection();
            pos = selectPos = p;
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        // --- drawing ---
        // Draws the text, selection and any input-method composition; content's text is left as it was.
        public void DrawCursor(string newText)
        {
            string oldContentText = text;
            int cursor = pos;
            string composition = Input.compositionString;
            if (composition.Length > 0)
            {
                content.text = newText.Substring(0, pos) + composition + newText.Substring(Math.Min(selectPos, newText.Length));
                cursor += composition.Length;
            }
            else
                content.text = newText;
            graphicalCursorPos = style.GetCursorPixelPosition(new Rect(0, 0, position.width, position.height), content, cursor);
            UpdateScrollOffset();
            Vector2 oldOffset = style.contentOffset;
            style.contentOffset = oldOffset - scrollOffset;
            style.clipOffset = scrollOffset;
            Input.compositionCursorPos = graphicalCursorPos + new Vector2(position.x, position.y + style.lineHeight) - scrollOffset;
            if (composition.Length > 0)
                style.DrawWithTextSelection(position, content, controlID, pos, pos + composition.Length, true);
            else
                style.DrawWithTextSelection(position, content, controlID, pos, selectPos);
            if (altCursorPosition != -1)
                style.DrawCursor(position, content, controlID, altCursorPosition);
            style.contentOffset = oldOffset;
            style.clipOffset = Vector2.zero;
            content.text = oldContentText;
        }
    }
}
