// A text entry field's caret and selection highlight: drawn by a canvas renderer of their own on a caret
// object made beside the text graphic (first sibling, so behind the text), from the drawing generator's
// characters and lines, shifted by the text's pixel rounding; and the caret blink. They are drawn only where
// the touch keyboard's own input line is hidden: otherwise the keyboard shows caret and selection itself.
using System.Collections;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public partial class TextEntryField
    {
        const string kCaretSuffix = " Input Caret";
        // Not saved with the scene.
        const HideFlags kCaretHideFlags = (HideFlags)4;

        public virtual void Rebuild(CanvasRebuildStage executing)
        {
            if (executing == CanvasRebuildStage.LastBeforeRender)
                UpdateCaretGeometry();
        }

        void UpdateCaretGeometry()
        {
            if (!hideKeyboardInput)
                return;
            if (m_CaretRenderer == null && m_TextGraphic != null)
            {
                MakeCaretObject();
                MatchCaretRect();
            }
            if (m_CaretRenderer == null)
                return;
            FillCaretGeometry(m_GeometryBuffer);
            m_CaretRenderer.SetVertices(m_GeometryBuffer);
            m_GeometryBuffer.Clear();
        }

        void MakeCaretObject()
        {
            GameObject caret = new GameObject(gameObject.name + kCaretSuffix);
            caret.hideFlags = kCaretHideFlags;
            m_CaretRect = caret.AddComponent<RectTransform>();
            m_CaretRect.SetParent(m_TextGraphic.rectTransform.parent, false);
            m_CaretRect.SetAsFirstSibling();
            caret.layer = gameObject.layer;
            m_CaretRenderer = caret.AddComponent<CanvasRenderer>();
            m_CaretRenderer.SetMaterial(Graphic.SharedDefaultMaterial, null);
            caret.AddComponent<LayoutSizeHints>().excludedFromLayout = true;
        }

        protected void MatchCaretRect()
        {
            if (m_CaretRect == null || m_TextGraphic == null)
                return;
            RectTransform source = m_TextGraphic.rectTransform;
            if (m_CaretRect.localPosition != source.localPosition || m_CaretRect.localRotation != source.localRotation ||
                m_CaretRect.localScale != source.localScale || m_CaretRect.anchorMin != source.anchorMin ||
                m_CaretRect.anchorMax != source.anchorMax || m_CaretRect.anchoredPosition != source.anchoredPosition ||
                m_CaretRect.sizeDelta != source.sizeDelta || m_CaretRect.pivot != source.pivot)
            {
                m_CaretRect.localPosition = source.localPosition;
                m_CaretRect.localRotation = source.localRotation;
                m_CaretRect.localScale = source.localScale;
                m_CaretRect.anchorMin = source.anchorMin;
                m_CaretRect.anchorMax = source.anchorMax;
                m_CaretRect.anchoredPosition = source.anchoredPosition;
                m_CaretRect.sizeDelta = source.sizeDelta;
                m_CaretRect.pivot = source.pivot;
            }
        }

        // The caret or selection quads as they would be drawn now, into buffer.
        protected void FillCaretGeometry(List<UIVertex> buffer)
        {
            if (!m_Editing || m_TextGraphic == null)
                return;
            Rect area = m_TextGraphic.rectTransform.rect;
            Vector2 pivot = TextGraphic.AnchorPivot(m_TextGraphic.anchor);
            Vector2 reference = new Vector2(Mathf.Lerp(area.xMin, area.xMax, pivot.x), Mathf.Lerp(area.yMin, area.yMax, pivot.y));
            Vector2 offset = m_TextGraphic.SnapPointToPixels(reference) - reference + Vector2.Scale(area.size, pivot);
            offset.x -= Mathf.Floor(0.5f + offset.x);
            offset.y -= Mathf.Floor(0.5f + offset.y);
            if (hasSelection)
                FillSelection(buffer, area, offset);
            else
                FillCaret(buffer, area, offset);
        }

        void FillCaret(List<UIVertex> buffer, Rect area, Vector2 offset)
        {
            if (!m_CaretShown)
                return;
            if (m_CaretQuad == null)
            {
                m_CaretQuad = new UIVertex[4];
                for (int i = 0; i < 4; ++i)
                {
                    m_CaretQuad[i] = UIVertex.defaultVertex;
                    m_CaretQuad[i].color = (Color32)m_TextGraphic.color;
                    m_CaretQuad[i].uv0 = Vector2.zero;
                }
            }
            TextGenerator generator = m_TextGraphic.generator;
            float pixelsPerUnit = m_TextGraphic.textPixelScale;
            float height = m_TextGraphic.autoFit ? generator.fontSizeUsedForBestFit / pixelsPerUnit : m_TextGraphic.pointSize;
            int at = Mathf.Max(0, caretPosition - m_VisibleStart);
            IList<UICharInfo> characters = generator.characters;
            float x = 0f;
            if ((at < VisibleCount(generator) + 1 || at == 0) && at < characters.Count)
                x = characters[at].cursorPosition.x;
            x /= pixelsPerUnit;
            if (x > area.xMax)
                x = area.xMax;
            float y = area.yMax - SumLineHeights(LineOfCharacter(at, generator), generator) / pixelsPerUnit;
            const float width = 1f;
            m_CaretQuad[0].position = new Vector3(x, y - height, 0f);
            m_CaretQuad[1].position = new Vector3(x + width, y - height, 0f);
            m_CaretQuad[2].position = new Vector3(x + width, y, 0f);
            m_CaretQuad[3].position = new Vector3(x, y, 0f);
            for (int i = 0; i < 4; ++i)
            {
                UIVertex corner = m_CaretQuad[i];
                if (offset != Vector2.zero)
                    corner.position += new Vector3(offset.x, offset.y, 0f);
                buffer.Add(corner);
            }
            Input.compositionCursorPos = new Vector2(x, Screen.height - y);
        }

        // One quad per line the selection covers, closed at the line's end or the selection's last character.
        void FillSelection(List<UIVertex> buffer, Rect area, Vector2 offset)
        {
            TextGenerator generator = m_TextGraphic.generator;
            float pixelsPerUnit = m_TextGraphic.textPixelScale;
            int start = Mathf.Max(0, caretPosition - m_VisibleStart), end = Mathf.Max(0, selectPosition - m_VisibleStart);
            if (start > end)
            {
                int swap = start;
                start = end;
                end = swap;
            }
            end -= 1;
            int line = LineOfCharacter(start, generator);
            float height = m_TextGraphic.pointSize;
            if (m_TextGraphic.autoFit)
                height = generator.fontSizeUsedForBestFit / pixelsPerUnit;
            if (m_InputTextGenerator != null && m_InputTextGenerator.lineCount > 0)
                height = m_InputTextGenerator.lines[0].height;
            if (m_TextGraphic.autoFit && m_InputTextGenerator != null)
                height = m_InputTextGenerator.fontSizeUsedForBestFit;
            int lineEnd = LineEndIndex(generator, line);
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.uv0 = Vector2.zero;
            vertex.color = (Color32)m_SelectionTint;
            IList<UICharInfo> characters = generator.characters;
            int visibleCount = VisibleCount(generator);
            for (int i = start; i <= end && i < visibleCount; ++i)
            {
                if (i + 1 != lineEnd && i != end)
                    continue;
                float left = characters[start].cursorPosition.x / pixelsPerUnit;
                float top = area.yMax - SumLineHeights(line, generator) / pixelsPerUnit;
                float right = (characters[i].cursorPosition.x + characters[i].charWidth) / pixelsPerUnit;
                float bottom = top - height / pixelsPerUnit;
                if (right > area.xMax || right < area.xMin)
                    right = area.xMax;
                AddCorner(buffer, vertex, left, bottom, offset);
                AddCorner(buffer, vertex, right, bottom, offset);
                AddCorner(buffer, vertex, right, top, offset);
                AddCorner(buffer, vertex, left, top, offset);
                start = i + 1;
                line += 1;
                lineEnd = LineEndIndex(generator, line);
            }
        }

        static void AddCorner(List<UIVertex> buffer, UIVertex vertex, float x, float y, Vector2 offset)
        {
            vertex.position = new Vector3(x + offset.x, y + offset.y, 0f);
            buffer.Add(vertex);
        }

        // Whether the blink coroutine runs.
        protected bool caretBlinking { get { return m_BlinkRoutine != null; } }

        protected void ShowCaretNow()
        {
            if (!m_Editing)
                return;
            m_CaretShown = true;
            m_BlinkStart = Time.unscaledTime;
            StartCaretBlink();
        }

        void StartCaretBlink()
        {
            if (!m_Editing)
                return;
            if (m_CaretBlinkRate <= 0f)
            {
                m_CaretShown = true;
                return;
            }
            if (m_BlinkRoutine == null)
                m_BlinkRoutine = StartCoroutine(BlinkCaret());
        }

        IEnumerator BlinkCaret()
        {
            m_CaretShown = true;
            yield return null;
            while (m_Editing && m_CaretBlinkRate > 0f)
            {
                double now = Time.unscaledTime;
                if ((double)m_BlinkStart + 1.0 / m_CaretBlinkRate < now)
                {
                    m_CaretShown = !m_CaretShown;
                    m_BlinkStart = (float)now;
                    UpdateCaretGeometry();
                }
                yield return null;
            }
            m_BlinkRoutine = null;
        }
    }
}
