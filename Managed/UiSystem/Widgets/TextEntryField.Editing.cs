// A text entry field's editing: beginning and ending it, mirroring the touch keyboard's text once per frame
// (filtered a character at a time), and applying key events from the input queue (deletion, navigation by
// character, word and line, the clipboard, typing where there is no touch keyboard).
using System.Text;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public partial class TextEntryField
    {
        // Raw event type of a key press and the event's modifier bits.
        const int kKeyDownEvent = 4;
        const int kShiftBit = 1;
        const int kControlBit = 2;
        const int kCommandBit = 8;

        // Through the editor of the immediate-mode GUI, which owns the system's copy buffer.
        public static string ClipboardText
        {
            get
            {
                TextEditor editor = new TextEditor();
                editor.Paste();
                return editor.content.text;
            }
            set
            {
                TextEditor editor = new TextEditor();
                editor.content = new GUIContent(value);
                editor.OnFocus();
                editor.Copy();
            }
        }

        string selectedText
        {
            get
            {
                if (!hasSelection)
                    return string.Empty;
                int start = Mathf.Min(caretPosition, selectPosition), end = Mathf.Max(caretPosition, selectPosition);
                return m_Text.Substring(start, end - start);
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            if (m_Text == null)
                m_Text = string.Empty;
            m_VisibleStart = 0;
            m_VisibleEnd = m_Text.Length;
            if (m_TextGraphic != null)
            {
                m_TextGraphic.AddVerticesDirtyListener(markGeometryDirtyListener);
                m_TextGraphic.AddVerticesDirtyListener(refreshDisplayListener);
                RefreshDisplay();
            }
        }

        protected override void OnDisable()
        {
            EndEditing();
            if (m_TextGraphic != null)
            {
                m_TextGraphic.RemoveVerticesDirtyListener(markGeometryDirtyListener);
                m_TextGraphic.RemoveVerticesDirtyListener(refreshDisplayListener);
            }
            CanvasRebuildRegistry.UnregisterFromRebuild(this);
            if (m_CaretRenderer != null)
                m_CaretRenderer.SetVertices(m_GeometryBuffer);
            base.OnDisable();
        }

        public override void OnSelected(BaseEventData eventData)
        {
            base.OnSelected(eventData);
            RequestEditing();
        }

        public override void OnDeselected(BaseEventData eventData)
        {
            EndEditing();
            base.OnDeselected(eventData);
        }

        public virtual void OnPointerClicked(PointerEventData eventData)
        {
            if (eventData.button == PointerButton.Left)
                RequestEditing();
        }

        public virtual void OnSubmitted(BaseEventData eventData)
        {
            if (IsActive() && CanInteract() && !m_Editing)
                m_ActivatePending = true;
        }

        // The pushed look shows once per edit; afterwards the field looks hovered.
        protected override void ApplyVisualState(VisualState state, bool instant)
        {
            if (m_FocusShownOnce)
                state = VisualState.Hovered;
            else if (state == VisualState.Pushed)
                m_FocusShownOnce = true;
            base.ApplyVisualState(state, instant);
        }

        public void RequestEditing()
        {
            if (m_TextGraphic == null || m_TextGraphic.font == null || !IsActive() || !CanInteract())
                return;
            if (m_Editing && sharedKeyboard != null && !sharedKeyboard.active)
            {
                sharedKeyboard.active = true;
                sharedKeyboard.text = m_Text;
                return;
            }
            m_ActivatePending = true;
        }

        protected void BeginEditing()
        {
            EventSystem system = EventSystem.activeInstance;
            if (system != null && system.selectedObject != gameObject)
                system.Select(gameObject);
            if (TouchKeyboardSupported())
            {
                TouchScreenKeyboard.hideInput = hideKeyboardInput;
                bool secret = m_InputKind == EntryInputKind.SecretInput;
                sharedKeyboard = TouchScreenKeyboard.Open(text, (TouchScreenKeyboardType)m_KeyboardKind,
                                                          !secret && m_InputKind == EntryInputKind.AutoCorrectInput,
                                                          multiLine, secret);
                // The keyboard adds what is typed at the end of its text: the caret starts there.
                caretPosition = m_Text.Length;
                selectPosition = m_Text.Length;
            }
            else
            {
                Input.imeCompositionMode = 1;
                caretPosition = m_Text.Length;
                selectPosition = 0;
            }
            m_Editing = true;
            m_TextBeforeEdit = text;
            m_EditCancelled = false;
            ShowCaretNow();
            RefreshDisplay();
        }

        public void EndEditing()
        {
            if (!m_Editing)
                return;
            m_FocusShownOnce = false;
            m_Editing = false;
            if (m_TextGraphic != null && IsActive() && CanInteract())
            {
                if (m_EditCancelled)
                    text = m_TextBeforeEdit;
                if (sharedKeyboard != null)
                {
                    sharedKeyboard.active = false;
                    sharedKeyboard = null;
                }
                m_CaretIndex = m_SelectIndex = 0;
                m_OnSubmit.Invoke(m_Text);
                Input.imeCompositionMode = 0;
            }
            else if (sharedKeyboard != null)
            {
                // Disabled or made non-interactive while editing: the keyboard was this field's, and left open
                // it would go on answering every other field's text.
                sharedKeyboard.active = false;
                sharedKeyboard = null;
            }
            // Always, so that the caret goes.
            CanvasRebuildRegistry.RegisterForGraphicRebuild(this);
        }

        protected virtual void LateUpdate() { PollTouchKeyboard(); }

        void PollTouchKeyboard()
        {
            if (m_ActivatePending)
            {
                m_ActivatePending = false;
                if (!m_Editing)
                {
                    BeginEditing();
                    return;
                }
            }
            if (!TouchKeyboardSupported() || !m_Editing)
                return;
            MatchCaretRect();
            if (sharedKeyboard == null || !sharedKeyboard.active)
            {
                if (sharedKeyboard != null && sharedKeyboard.wasCanceled)
                    m_EditCancelled = true;
                OnDeselected(null);
                return;
            }
            if (!TakeKeyboardChange())
                return;
            if (sharedKeyboard.done)
            {
                if (sharedKeyboard.wasCanceled)
                    m_EditCancelled = true;
                OnDeselected(null);
            }
        }

        // The keyboard's text into the field when it differs. Characters the keyboard added at the end of the
        // field's text go in at the caret, over the selection (at the end unless the keys moved it), filtered
        // one at a time as a rebuild would filter them, so typing costs the new characters and not the text;
        // any other change rebuilds the text. False when a line break ended a one-line edit.
        bool TakeKeyboardChange()
        {
            string typed = sharedKeyboard.text;
            if (SameText(m_Text, typed))
                return true;
            bool added = typed.Length > m_Text.Length && TouchScreenKeyboard.TextStartsWith(typed, m_Text);
            bool taken = added && TakeLastTypedAsItIs(typed);
            if (!taken && !(added ? TakeTypedAtCaret(typed, m_Text.Length) : TakeKeyboardText(typed)))
                return false;
            if (!SameText(m_Text, typed))
                sharedKeyboard.text = m_Text;
            else
                m_Text = typed; // the keyboard's own string, so the next frames compare by reference
            m_OnTextChanged.Invoke(m_Text);
            RefreshDisplay();
            return true;
        }

        // Lengths first: comparing a long text with one a character longer or shorter reads neither.
        static bool SameText(string a, string b)
        {
            return ReferenceEquals(a, b) || (a.Length == b.Length && TouchScreenKeyboard.TextStartsWith(a, b));
        }

        // One character typed at the end of the text, with the caret there, nothing selected or being composed, that
        // the check or filter keeps as it is and the limit lets in: the keyboard's text is then the field's, taken
        // as it stands (the caret moved past the character) rather than copied again. False, with nothing changed,
        // for any other typing.
        bool TakeLastTypedAsItIs(string typed)
        {
            int end = m_Text.Length;
            if (typed.Length != end + 1 || m_CaretIndex != end || m_SelectIndex != end ||
                Input.compositionString.Length != 0)
                return false;
            char ch = typed[end];
            if (ch == '\r' || ch == (char)3 || ch == '\n' || ch == '\0')
                return false;
            if (m_CharacterLimit > 0 && end >= m_CharacterLimit)
                return false;
            if (CheckCharacter(m_Text, end, ch) != ch)
                return false;
            m_Text = typed;
            caretPosition = end + 1;
            selectPosition = end + 1;
            return true;
        }

        bool TakeTypedAtCaret(string typed, int from)
        {
            if (!InsertAtCaret(typed, from, false))
                return true;
            sharedKeyboard.text = m_Text;
            OnDeselected(null);
            return false;
        }

        // The characters of source from `from` on, over the selection and at the caret, each through the check or
        // filter and within the limit, the text copied once however many there are. Typed: a line break ends a
        // one-line edit (answered true, with what came before it kept). Pasted: characters below 32 are left out.
        bool InsertAtCaret(string source, int from, bool pasted)
        {
            DeleteSelection();
            int caret = caretPosition, start = caret;
            // Without a check or filter nothing looks at the text: the characters go after the part before the
            // caret and the rest follows them once; with one, each goes into the whole text it looks at.
            bool filtering = m_CharacterCheck != null || m_CharFilter != EntryCharFilter.NoFilter;
            StringBuilder kept = null;
            bool ended = false;
            for (int i = from; i < source.Length; ++i)
            {
                char ch = source[i];
                if (pasted && ch <= (char)31)
                    continue;
                if (ch == '\r' || ch == (char)3)
                    ch = '\n';
                // One character typed at the end, the usual case, needs no second copy of the text.
                if (kept == null && i == source.Length - 1 && caret == m_Text.Length)
                {
                    ch = CheckCharacter(m_Text, caret, ch);
                    if (m_LineMode == EntryLineMode.OneLine && ch == '\n')
                        return true;
                    if (ch != '\0')
                        PutCharacter(ch);
                    return false;
                }
                if (kept == null)
                {
                    int capacity = m_Text.Length + source.Length - from;
                    kept = filtering ? new StringBuilder(m_Text, capacity) : new StringBuilder(m_Text, 0, start, capacity);
                }
                if (filtering)
                    ch = CheckCharacter(kept.ToString(), caret, ch);
                // As the keyboard's text is taken: a line break the filter let through ends a one-line edit.
                if (m_LineMode == EntryLineMode.OneLine && ch == '\n')
                {
                    ended = true;
                    break;
                }
                int length = filtering ? kept.Length : kept.Length + m_Text.Length - start;
                if (ch == '\0' || (m_CharacterLimit > 0 && length >= m_CharacterLimit))
                    continue;
                if (filtering)
                    kept.Insert(caret, ch);
                else
                    kept.Append(ch);
                ++caret;
            }
            if (kept != null)
            {
                if (!filtering)
                    kept.Append(m_Text, start, m_Text.Length - start);
                m_Text = kept.ToString();
                caretPosition = caret;
                selectPosition = caret;
            }
            return ended;
        }

        // The text a character check or filter looks at; without either nothing looks, and nothing is copied.
        string KeptSoFar(StringBuilder kept)
        {
            return m_CharacterCheck == null && m_CharFilter == EntryCharFilter.NoFilter ? string.Empty : kept.ToString();
        }

        // Rebuilds the text from the keyboard's, a character at a time through the filter. False when a line
        // break ended a one-line edit (the keyboard then holds what was kept).
        bool TakeKeyboardText(string typed)
        {
            StringBuilder kept = new StringBuilder(typed.Length);
            for (int i = 0; i < typed.Length; ++i)
            {
                char ch = typed[i];
                if (ch == '\r' || ch == (char)3)
                    ch = '\n';
                ch = CheckCharacter(KeptSoFar(kept), kept.Length, ch);
                if (m_LineMode == EntryLineMode.OneLine && ch == '\n')
                {
                    m_Text = kept.ToString();
                    sharedKeyboard.text = m_Text;
                    OnDeselected(null);
                    return false;
                }
                if (ch != '\0')
                    kept.Append(ch);
            }
            m_Text = kept.ToString();
            if (m_CharacterLimit > 0 && m_Text.Length > m_CharacterLimit)
                m_Text = m_Text.Substring(0, m_CharacterLimit);
            selectPosition = m_Text.Length;
            caretPosition = m_Text.Length;
            return true;
        }

        public virtual void OnSelectedTick(BaseEventData eventData)
        {
            if (!m_Editing)
                return;
            // What was typed on the keyboard came before the keys of this frame.
            bool keyboardOpen = TouchKeyboardSupported() && sharedKeyboard != null && sharedKeyboard.active;
            if (keyboardOpen && !TakeKeyboardChange())
            {
                eventData.Consume();
                return;
            }
            string before = m_Text;
            bool tookKey = false;
            while (m_KeyEvent.PopEvent())
            {
                if ((int)m_KeyEvent.rawType != kKeyDownEvent)
                    continue;
                tookKey = true;
                if (HandleKey(m_KeyEvent) == EntryEditResult.FinishEditing)
                {
                    EndEditing();
                    break;
                }
            }
            // What the keys changed goes back to the keyboard, or its text would undo it on the next poll (and the
            // display, which shows the keyboard's text, would show the text before the keys).
            if (keyboardOpen && sharedKeyboard != null && !ReferenceEquals(before, m_Text))
                sharedKeyboard.text = m_Text;
            if (tookKey)
                RefreshDisplay();
            eventData.Consume();
        }

        public EntryEditResult ProcessEvent(Event keyEvent) { return HandleKey(keyEvent); }

        protected EntryEditResult HandleKey(Event keyEvent)
        {
            int modifiers = (int)keyEvent.modifiers;
            int platform = (int)Application.platform;
            bool commandIsControl = platform == 0 || platform == 1 || platform == 3;
            bool control = (modifiers & (commandIsControl ? kCommandBit : kControlBit)) != 0;
            bool shift = (modifiers & kShiftBit) != 0;
            switch ((int)keyEvent.keyCode)
            {
            case 8: Backspace(); return EntryEditResult.KeepEditing;
            case 127: ForwardDelete(); return EntryEditResult.KeepEditing;
            case 278: MoveToStart(shift); return EntryEditResult.KeepEditing;
            case 279: MoveToEnd(shift); return EntryEditResult.KeepEditing;
            case 97:
                if (!control)
                    break;
                caretPosition = m_Text.Length;
                selectPosition = 0;
                return EntryEditResult.KeepEditing;
            case 99:
                if (!control)
                    break;
                CopySelection();
                return EntryEditResult.KeepEditing;
            case 118:
                if (!control)
                    break;
                Paste();
                return EntryEditResult.KeepEditing;
            case 120:
                if (!control)
                    break;
                CopySelection();
                DeleteSelection();
                m_OnTextChanged.Invoke(m_Text);
                RefreshDisplay();
                return EntryEditResult.KeepEditing;
            case 276: MoveLeft(shift, control); return EntryEditResult.KeepEditing;
            case 275: MoveRight(shift, control); return EntryEditResult.KeepEditing;
            case 273: MoveUp(shift); return EntryEditResult.KeepEditing;
            case 274: MoveDown(shift); return EntryEditResult.KeepEditing;
            case 13:
            case 271:
                if (m_LineMode != EntryLineMode.MultiLineNewline)
                    return EntryEditResult.FinishEditing;
                break;
            case 27:
                m_EditCancelled = true;
                return EntryEditResult.FinishEditing;
            }
            TypeCharacter(keyEvent.character);
            return EntryEditResult.KeepEditing;
        }

        // A secret field's text never reaches the clipboard in clear: copying and cutting it copy nothing.
        void CopySelection()
        {
            if (m_InputKind != EntryInputKind.SecretInput)
                ClipboardText = selectedText;
        }

        void TypeCharacter(char ch)
        {
            if (!multiLine && ch == '\t')
                return;
            if (ch == '\r' || ch == (char)3)
                ch = '\n';
            if (IsValidDisplayCharacter(ch))
                AppendCharacter(ch);
            if (ch == '\0' && Input.compositionString.Length > 0)
                RefreshDisplay();
        }

        // Typed input where the platform has no touch keyboard (the keyboard's text is mirrored instead).
        protected virtual void AppendCharacter(char ch)
        {
            if (TouchKeyboardSupported())
                return;
            char accepted = CheckCharacter(m_Text, caretPosition, ch);
            if (accepted != '\0')
                InsertCharacter(accepted);
        }

        protected virtual void AppendString(string input)
        {
            if (TouchKeyboardSupported())
                return;
            for (int i = 0; i < input.Length; ++i)
                if (input[i] > (char)31)
                    AppendCharacter(input[i]);
        }

        // The clipboard's printable characters at the caret. With a touch keyboard typed characters come through
        // its text, which a paste of the field's own does not reach: the field takes the paste itself.
        void Paste()
        {
            if (!TouchKeyboardSupported())
            {
                AppendString(ClipboardText);
                return;
            }
            string before = m_Text;
            InsertAtCaret(ClipboardText, 0, true);
            if (!ReferenceEquals(before, m_Text))
                m_OnTextChanged.Invoke(m_Text);
        }

        void InsertCharacter(char ch)
        {
            if (PutCharacter(ch))
                m_OnTextChanged.Invoke(m_Text);
        }

        // Over the selection, at the caret; false at the limit, where a deleted selection stays deleted.
        bool PutCharacter(char ch)
        {
            DeleteSelection();
            if (m_CharacterLimit > 0 && m_Text.Length >= m_CharacterLimit)
                return false;
            int at = caretPosition;
            m_Text = m_Text.Insert(m_CaretIndex, ch.ToString());
            caretPosition = at + 1;
            selectPosition = at + 1;
            return true;
        }

        void DeleteSelection()
        {
            int caret = caretPosition, select = selectPosition;
            if (caret == select)
                return;
            if (caret < select)
            {
                m_Text = m_Text.Remove(caret, select - caret);
                selectPosition = caret;
            }
            else
            {
                m_Text = m_Text.Remove(select, caret - select);
                caretPosition = select;
            }
        }

        void Backspace()
        {
            if (hasSelection)
            {
                DeleteSelection();
            }
            else
            {
                int caret = caretPosition;
                if (caret == 0)
                    return;
                m_Text = m_Text.Remove(caret - 1, 1);
                caretPosition = caret - 1;
                selectPosition = caret - 1;
            }
            m_OnTextChanged.Invoke(m_Text);
            RefreshDisplay();
        }

        void ForwardDelete()
        {
            if (hasSelection)
            {
                DeleteSelection();
            }
            else
            {
                int caret = caretPosition;
                if (caret >= m_Text.Length)
                    return;
                m_Text = m_Text.Remove(caret, 1);
            }
            m_OnTextChanged.Invoke(m_Text);
            RefreshDisplay();
        }

        int NextWordStart()
        {
            int from = selectPosition + 1;
            if (from >= m_Text.Length)
                return m_Text.Length;
            int separator = m_Text.IndexOfAny(wordSeparators, from);
            return separator == -1 ? m_Text.Length : separator + 1;
        }

        int PreviousWordStart()
        {
            int from = selectPosition - 2;
            if (from < 0)
                return 0;
            int separator = m_Text.LastIndexOfAny(wordSeparators, from);
            return separator == -1 ? 0 : separator + 1;
        }

        protected void MoveRight(bool shift, bool word)
        {
            if (hasSelection && !shift)
            {
                caretPosition = selectPosition = Mathf.Max(caretPosition, selectPosition);
                return;
            }
            int position = word ? NextWordStart() : selectPosition + 1;
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveLeft(bool shift, bool word)
        {
            if (hasSelection && !shift)
            {
                caretPosition = selectPosition = Mathf.Min(caretPosition, selectPosition);
                return;
            }
            int position = word ? PreviousWordStart() : selectPosition - 1;
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveUp(bool shift) { MoveUp(shift, true); }
        protected void MoveDown(bool shift) { MoveDown(shift, true); }

        protected void MoveDown(bool shift, bool toLast)
        {
            if (hasSelection && !shift)
                caretPosition = selectPosition = Mathf.Max(caretPosition, selectPosition);
            int position = multiLine ? LineDownPosition(selectPosition, toLast) : m_Text.Length;
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveUp(bool shift, bool toFirst)
        {
            if (hasSelection && !shift)
                caretPosition = selectPosition = Mathf.Min(caretPosition, selectPosition);
            int position = multiLine ? LineUpPosition(selectPosition, toFirst) : 0;
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveToStart(bool shift) { MoveToEdge(0, shift); }
        protected void MoveToEnd(bool shift) { MoveToEdge(m_Text.Length, shift); }

        // With shift only the select position goes there, extending the selection; without, both do.
        void MoveToEdge(int position, bool shift)
        {
            if (shift)
            {
                selectPosition = position;
            }
            else
            {
                caretPosition = position;
                selectPosition = caretPosition;
            }
            RefreshDisplay();
        }
    }
}
