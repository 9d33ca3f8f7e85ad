// What a text entry field shows and how pointers move its caret: the displayed string (masked for secret
// input) and the window of it that fits the text rect, queries over the text generators' lines and
// characters, and caret placement by press and drag, scrolling while a drag stays outside the rect. The text
// graphic's own generator holds only the window (its indexes start at visibleStart); the field's input
// generator lays out the whole string to fit the window and to move between lines. Generator positions are
// pixels, divided by the text graphic's pixel scale before use.
using System.Collections;
using System.Collections.Generic;
using NorvoEngine.Events;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public partial class TextEntryField
    {
        // Seconds between the steps of a drag held outside the rect.
        const float kMultiLineDragStep = 0.1f;
        const float kOneLineDragStep = 0.05f;

        NorvoAction m_MarkGeometryDirtyListener;
        NorvoAction m_RefreshDisplayListener;
        // Set while the refresh hands the text graphic its string: the graphic reports that change back.
        bool m_ShowingText;

        // Made once, so that disabling removes the very listeners enabling added.
        NorvoAction markGeometryDirtyListener
        {
            get { return m_MarkGeometryDirtyListener ?? (m_MarkGeometryDirtyListener = MarkGeometryDirty); }
        }

        NorvoAction refreshDisplayListener
        {
            get { return m_RefreshDisplayListener ?? (m_RefreshDisplayListener = RefreshUnlessShowing); }
        }

        // The graphic's report of the string this refresh just gave it would only lay the same text out again.
        void RefreshUnlessShowing()
        {
            if (!m_ShowingText)
                RefreshDisplay();
        }

        public void MarkGeometryDirty() { CanvasRebuildRegistry.RegisterForGraphicRebuild(this); }

        public void RefreshDisplay()
        {
            if (m_TextGraphic == null || m_TextGraphic.font == null)
                return;
            // The field's own text, which is the keyboard's once the keyboard's was taken this frame. A long line is
            // read only around its window, so a refresh costs the window and not the text.
            EditableText current = edit;
            string composition = Input.compositionString;
            int length = current.Length + composition.Length;
            bool secret = m_InputKind == EntryInputKind.SecretInput;
            bool empty = length == 0;
            if (m_PlaceholderGraphic != null)
                m_PlaceholderGraphic.enabled = empty;
            if (!m_Editing)
            {
                m_VisibleStart = 0;
                m_VisibleEnd = current.Length;
            }
            string shown = string.Empty;
            if (!empty)
            {
                Vector2 size = m_TextGraphic.rectTransform.rect.size;
                TextGenerationSettings settings = m_TextGraphic.MakeGenerationSettings(size);
                settings.generateBeyondExtents = true;
                if (m_InputTextGenerator == null)
                    m_InputTextGenerator = new TextGenerator();
                if (multiLine || length <= kWholeLineLayoutLength || composition.Length > 0)
                {
                    string full = current.ToString();
                    if (composition.Length > 0)
                    {
                        int at = Mathf.Min(m_CaretIndex, full.Length);
                        full = full.Substring(0, at) + composition + full.Substring(at);
                    }
                    shown = secret ? new string(m_MaskCharacter, full.Length) : full;
                    m_InputTextGenerator.Populate(shown, settings);
                    FitVisibleWindow(m_InputTextGenerator, selectPosition);
                    shown = shown.Substring(m_VisibleStart, Mathf.Min(m_VisibleEnd, shown.Length) - m_VisibleStart);
                }
                else
                {
                    FitLongLineWindow(settings, selectPosition);
                    shown = ShownPart(m_VisibleStart, Mathf.Min(m_VisibleEnd, length) - m_VisibleStart);
                }
                ShowCaretNow();
            }
            m_ShowingText = true;
            try
            {
                m_TextGraphic.text = shown;
            }
            finally
            {
                m_ShowingText = false;
            }
            MarkGeometryDirty();
        }

        // Keeps [visibleStart, visibleEnd) around the caret: lines below the window are added before lines above
        // it; one line is cut to the characters that fit, from the window's start or back from the caret.
        void FitVisibleWindow(TextGenerator generator, int caret)
        {
            Vector2 extents = generator.rectExtents.size;
            if (multiLine)
            {
                IList<UILineInfo> lines = generator.lines;
                int caretLine = LineOfCharacter(caret, generator);
                int budget = (int)extents.y;
                if (caret < m_VisibleEnd)
                {
                    if (caret < m_VisibleStart)
                        m_VisibleStart = LineStartIndex(generator, caretLine);
                    int startLine = LineOfCharacter(m_VisibleStart, generator);
                    int endLine = startLine;
                    m_VisibleEnd = LineEndIndex(generator, endLine);
                    budget -= lines[endLine].height;
                    while (true)
                    {
                        if (endLine < generator.lineCount - 1)
                        {
                            endLine += 1;
                            if (budget < lines[endLine].height)
                                break;
                            m_VisibleEnd = LineEndIndex(generator, endLine);
                            budget -= lines[endLine].height;
                        }
                        else if (startLine > 0)
                        {
                            startLine -= 1;
                            if (budget < lines[startLine].height)
                                break;
                            m_VisibleStart = LineStartIndex(generator, startLine);
                            budget -= lines[startLine].height;
                        }
                        else
                        {
                            break;
                        }
                    }
                }
                else
                {
                    m_VisibleEnd = LineEndIndex(generator, caretLine);
                    for (int i = caretLine; i >= 0 && i < generator.lineCount; --i)
                    {
                        budget -= lines[i].height;
                        if (budget < 0)
                            break;
                        m_VisibleStart = LineStartIndex(generator, i);
                    }
                }
                return;
            }
            IList<UICharInfo> characters = generator.characters;
            int visibleCount = VisibleCount(generator);
            float width = extents.x;
            // A caret on the window's end (a letter typed there, text after it) keeps the window's start and shows
            // what fits after it; only a caret the window cannot reach from its start moves the window's end to it.
            if (caret <= m_VisibleEnd)
            {
                if (caret < m_VisibleStart)
                    m_VisibleStart = caret;
                m_VisibleEnd = visibleCount;
                for (int j = m_VisibleStart; j < visibleCount; ++j)
                {
                    width -= characters[j].charWidth;
                    if (width < 0f)
                    {
                        m_VisibleEnd = j;
                        break;
                    }
                }
                width = extents.x;
            }
            if (caret > m_VisibleEnd)
            {
                m_VisibleEnd = Mathf.Min(caret, visibleCount);
                m_VisibleStart = 0;
                for (int k = m_VisibleEnd; k > 0; --k)
                {
                    width -= characters[k - 1].charWidth;
                    if (width < 0f)
                    {
                        m_VisibleStart = k;
                        break;
                    }
                }
            }
        }

        // Longer one-line texts are laid out only around the window: the window of one line depends on the advances
        // of the characters it holds, so laying out the whole line on every refresh would make editing cost the
        // length of the text.
        const int kWholeLineLayoutLength = 2048;
        const int kLongLineFirstSlice = 64;

        // FitVisibleWindow's one-line rule over slices of the line: a slice from the window's start (or back from
        // the caret), as long as the window was and a little more, laid out, doubled while the width is not used up
        // and the line goes on past it.
        void FitLongLineWindow(TextGenerationSettings settings, int caret)
        {
            int length = edit.Length;
            int slice = Mathf.Max(kLongLineFirstSlice, m_VisibleEnd - m_VisibleStart + 16);
            if (caret <= m_VisibleEnd)
            {
                if (caret < m_VisibleStart)
                    m_VisibleStart = caret;
                int start = m_VisibleStart;
                while (true)
                {
                    int end = Mathf.Min(length, start + slice);
                    m_InputTextGenerator.Populate(ShownPart(start, end - start), settings);
                    IList<UICharInfo> characters = m_InputTextGenerator.characters;
                    int laidOut = Mathf.Min(end - start, VisibleCount(m_InputTextGenerator));
                    float width = m_InputTextGenerator.rectExtents.size.x;
                    int fitEnd = -1;
                    for (int j = 0; j < laidOut && fitEnd < 0; ++j)
                    {
                        width -= characters[j].charWidth;
                        if (width < 0f)
                            fitEnd = start + j;
                    }
                    if (fitEnd < 0 && end == length)
                        fitEnd = length;
                    if (fitEnd >= 0)
                    {
                        m_VisibleEnd = fitEnd;
                        if (caret <= fitEnd)
                            return;
                        break;
                    }
                    slice *= 2;
                }
                slice = Mathf.Max(kLongLineFirstSlice, m_VisibleEnd - m_VisibleStart + 16);
            }
            m_VisibleEnd = Mathf.Min(caret, length);
            m_VisibleStart = 0;
            while (true)
            {
                int start = Mathf.Max(0, m_VisibleEnd - slice);
                m_InputTextGenerator.Populate(ShownPart(start, m_VisibleEnd - start), settings);
                IList<UICharInfo> characters = m_InputTextGenerator.characters;
                int laidOut = Mathf.Min(m_VisibleEnd - start, VisibleCount(m_InputTextGenerator));
                float width = m_InputTextGenerator.rectExtents.size.x;
                for (int k = laidOut; k > 0; --k)
                {
                    width -= characters[k - 1].charWidth;
                    if (width < 0f)
                    {
                        m_VisibleStart = start + k;
                        return;
                    }
                }
                if (start == 0)
                    return;
                slice *= 2;
            }
        }

        // A part of the displayed string (no composition in it): the text's characters, or as many mask characters.
        string ShownPart(int start, int count)
        {
            if (count <= 0)
                return string.Empty;
            if (m_InputKind == EntryInputKind.SecretInput)
                return new string(m_MaskCharacter, count);
            return edit.Substring(start, count);
        }

        // The characters laid out, less the closing cursor entry the character list ends with. (The generator's
        // own visible count assumes a closing quad this engine's layout does not make, and is one short.)
        protected static int VisibleCount(TextGenerator generator) { return Mathf.Max(0, generator.characterCount - 1); }

        protected int LineOfCharacter(int index, TextGenerator generator)
        {
            if (!multiLine)
                return 0;
            IList<UILineInfo> lines = generator.lines;
            for (int i = 0; i < generator.lineCount - 1; ++i)
                if (lines[i + 1].startCharIndex > index)
                    return i;
            return generator.lineCount - 1;
        }

        protected static int LineStartIndex(TextGenerator generator, int line)
        {
            line = Mathf.Clamp(line, 0, generator.lineCount - 1);
            return generator.lines[line].startCharIndex;
        }

        protected static int LineEndIndex(TextGenerator generator, int line)
        {
            line = Mathf.Max(line, 0);
            if (line + 1 < generator.lineCount)
                return generator.lines[line + 1].startCharIndex;
            return VisibleCount(generator);
        }

        protected static float SumLineHeights(int lineCount, TextGenerator generator)
        {
            int sum = 0;
            IList<UILineInfo> lines = generator.lines;
            for (int i = 0; i < lineCount && i < lines.Count; ++i)
                sum += lines[i].height;
            return sum;
        }

        // The character above index nearest its x on the whole-text generator; before the first line, 0 or
        // index itself.
        protected int LineUpPosition(int index, bool toFirst)
        {
            TextGenerator generator = m_InputTextGenerator;
            if (generator == null || index >= VisibleCount(generator))
                return 0;
            int line = LineOfCharacter(index, generator);
            if (line - 1 < 0)
                return toFirst ? 0 : index;
            IList<UICharInfo> characters = generator.characters;
            float x = characters[index].cursorPosition.x;
            int limit = generator.lines[line].startCharIndex - 1;
            for (int i = generator.lines[line - 1].startCharIndex; i < limit; ++i)
                if (characters[i].cursorPosition.x >= x)
                    return i;
            return limit;
        }

        protected int LineDownPosition(int index, bool toLast)
        {
            TextGenerator generator = m_InputTextGenerator;
            if (generator == null || index >= VisibleCount(generator))
                return edit.Length;
            int line = LineOfCharacter(index, generator);
            if (line + 1 >= generator.lineCount)
                return toLast ? edit.Length : index;
            IList<UICharInfo> characters = generator.characters;
            float x = characters[index].cursorPosition.x;
            int end = LineEndIndex(generator, line + 1);
            for (int i = generator.lines[line + 1].startCharIndex; i < end; ++i)
                if (characters[i].cursorPosition.x >= x)
                    return i;
            return end;
        }

        protected Vector2 ScreenToLocal(Vector2 point)
        {
            Canvas drawing = m_TextGraphic.canvas;
            if (drawing == null)
                return point;
            Transform textTransform = m_TextGraphic.rectTransform;
            Vector3 local = Vector3.zero;
            if (drawing.renderMode == CanvasRenderMode.Overlay)
            {
                local = textTransform.InverseTransformPoint(new Vector3(point.x, point.y, 0f));
            }
            else if (drawing.worldCamera != null)
            {
                Ray ray = drawing.worldCamera.ScreenPointToRay(new Vector3(point.x, point.y, 0f));
                Plane plane = new Plane(textTransform.forward, textTransform.position);
                float distance;
                plane.Raycast(ray, out distance);
                local = textTransform.InverseTransformPoint(ray.GetPoint(distance));
            }
            return new Vector2(local.x, local.y);
        }

        protected int LineAtPoint(Vector2 point, TextGenerator generator)
        {
            if (!multiLine)
                return 0;
            float top = m_TextGraphic.rectTransform.rect.yMax;
            if (point.y > top)
                return -1;
            float pixelsPerUnit = m_TextGraphic.textPixelScale;
            IList<UILineInfo> lines = generator.lines;
            for (int i = 0; i < generator.lineCount; ++i)
            {
                float height = lines[i].height / pixelsPerUnit;
                if (point.y <= top && point.y > top - height)
                    return i;
                top -= height;
            }
            return generator.lineCount;
        }

        // Index into the drawn window (add visibleStart for the text): the character whose left edge is nearer
        // than its right, else the line's end.
        protected int CharacterIndexAtPoint(Vector2 point)
        {
            TextGenerator generator = m_TextGraphic.generator;
            if (generator.lineCount == 0)
                return 0;
            int line = LineAtPoint(point, generator);
            if (line < 0)
                return 0;
            if (line >= generator.lineCount)
                return VisibleCount(generator);
            float pixelsPerUnit = m_TextGraphic.textPixelScale;
            IList<UICharInfo> characters = generator.characters;
            int end = LineEndIndex(generator, line);
            int visibleCount = VisibleCount(generator);
            for (int i = generator.lines[line].startCharIndex; i < end && i < visibleCount; ++i)
            {
                float left = characters[i].cursorPosition.x / pixelsPerUnit;
                float right = left + characters[i].charWidth / pixelsPerUnit;
                if (point.x - left < right - point.x)
                    return i;
            }
            return end;
        }

        // The keyboard up while editing is the desktop's and covers nothing: presses and drags place the caret and
        // select with it up as without it (the keyboard's text follows the caret, see TakeKeyboardChange).
        bool MayDrag(PointerEventData eventData)
        {
            return IsActive() && CanInteract() && eventData.button == PointerButton.Left && m_TextGraphic != null;
        }

        public override void OnPointerPressed(PointerEventData eventData)
        {
            if (!MayDrag(eventData))
                return;
            EventSystem system = EventSystem.activeInstance;
            if (system != null)
                system.Select(gameObject, eventData);
            bool wasEditing = m_Editing;
            base.OnPointerPressed(eventData);
            if (TouchKeyboardSupported() && (sharedKeyboard == null || !sharedKeyboard.active))
            {
                OnSelected(eventData);
                return;
            }
            if (wasEditing)
            {
                int index = CharacterIndexAtPoint(ScreenToLocal(eventData.screenPosition)) + m_VisibleStart;
                caretPosition = index;
                selectPosition = index;
                if (eventData.clickCount == 2)
                    SelectWordAt(caretPosition);
            }
            RefreshDisplay();
            eventData.Consume();
        }

        public virtual void OnDragStarted(PointerEventData eventData)
        {
            if (MayDrag(eventData))
                m_Dragging = true;
        }

        public virtual void OnDragEnded(PointerEventData eventData)
        {
            if (MayDrag(eventData))
                m_Dragging = false;
        }

        public virtual void OnDragged(PointerEventData eventData)
        {
            if (!MayDrag(eventData))
                return;
            RectTransform textRect = m_TextGraphic.rectTransform;
            Vector2 local;
            RectTransformUtility.ScreenPointToLocalPointInRectangle(textRect, eventData.screenPosition,
                                                                    eventData.pressCamera, out local);
            selectPosition = CharacterIndexAtPoint(local) + m_VisibleStart;
            MarkGeometryDirty();
            m_DragOutside = !RectTransformUtility.RectangleContainsScreenPoint(textRect, eventData.screenPosition,
                                                                               eventData.pressCamera);
            if (m_DragOutside && m_DragScrollRoutine == null)
                m_DragScrollRoutine = StartCoroutine(ScrollWhileDraggedOutside(eventData));
            eventData.Consume();
        }

        IEnumerator ScrollWhileDraggedOutside(PointerEventData eventData)
        {
            while (m_Dragging && m_DragOutside)
            {
                RectTransform textRect = m_TextGraphic.rectTransform;
                Vector2 local;
                RectTransformUtility.ScreenPointToLocalPointInRectangle(textRect, eventData.screenPosition,
                                                                        eventData.pressCamera, out local);
                Rect area = textRect.rect;
                if (multiLine)
                {
                    if (local.y > area.yMax)
                        MoveUp(true, true);
                    else if (local.y < area.yMin)
                        MoveDown(true, true);
                }
                else
                {
                    if (local.x < area.xMin)
                        MoveLeft(true, false);
                    else if (local.x > area.xMax)
                        MoveRight(true, false);
                }
                RefreshDisplay();
                yield return new WaitForSeconds(multiLine ? kMultiLineDragStep : kOneLineDragStep);
            }
            m_DragScrollRoutine = null;
        }
    }
}
