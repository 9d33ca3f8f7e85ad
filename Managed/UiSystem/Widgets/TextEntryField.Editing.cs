// A text entry field's editing: beginning and ending it, mirroring the touch keyboard's text once per frame
// (filtered a character at a time), and applying key events from the input queue (deletion, navigation by
// character, word and line, the clipboard, typing where there is no touch keyboard).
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
                int start = Mathf.Min(caretInText, selectInText), end = Mathf.Max(caretInText, selectInText);
                return edit.Substring(start, end - start);
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            m_VisibleStart = 0;
            m_VisibleEnd = edit.Length;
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
                WriteWholeTextToKeyboard();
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
                // The keyboard holds the field's text as taken; it adds what is typed at its end, where the caret
                // starts.
                edit.MarkChanges();
                caretPosition = edit.Length;
                selectPosition = edit.Length;
            }
            else
            {
                Input.imeCompositionMode = 1;
                caretPosition = edit.Length;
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
                if (m_OnSubmit.hasCalls)
                    m_OnSubmit.Invoke(fieldText);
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

        // The keyboard's text into the field when it differs. The keyboard tells what changed since the field last
        // took its text, so typing costs the characters typed and not the length of the text: characters added at
        // the end of the field's text go in at the caret, over the selection (at the end unless the keys moved it),
        // filtered one at a time as a rebuild would filter them; any other change, filtered or limited or holding a
        // line break, or one the keyboard cannot tell, rebuilds the text from the keyboard's. False when a line
        // break ended a one-line edit.
        bool TakeKeyboardChange()
        {
            int from, removed;
            string inserted;
            // Edits of the field's that did not reach the keyboard are undone by its text, as by a rebuild.
            if (!sharedKeyboard.TakeTextChange(out from, out removed, out inserted) || edit.changed ||
                from + removed > edit.Length)
                return TakeWholeKeyboardText();
            if (removed == 0 && inserted.Length == 0)
                return true;
            EditableText current = edit;
            if (removed == 0 && from == current.Length)
                return TakeTypedAtTheEnd(inserted);
            bool filtering = m_CharacterCheck != null || m_CharFilter != EntryCharFilter.NoFilter;
            if (filtering || HasLineBreak(inserted) ||
                (m_CharacterLimit > 0 && current.Length - removed + inserted.Length > m_CharacterLimit))
                return TakeWholeKeyboardText();
            // What a rebuild from the keyboard's text would make: that text, both carets at its end.
            current.Remove(from, removed);
            current.Insert(from, inserted);
            selectPosition = current.Length;
            caretPosition = current.Length;
            current.MarkChanges();
            RaiseTextChanged();
            RefreshDisplay();
            return true;
        }

        // Characters the keyboard added at the end of the field's text. False when a line break ended a one-line edit.
        bool TakeTypedAtTheEnd(string inserted)
        {
            EditableText current = edit;
            int from = current.Length;
            bool filtering = m_CharacterCheck != null || m_CharFilter != EntryCharFilter.NoFilter;
            if (TypedAtTheCaretAsItIs(inserted, filtering))
            {
                current.Insert(from, inserted);
                caretPosition = selectPosition = current.Length;
                current.MarkChanges();
            }
            else
            {
                // The field mirrors the keyboard's text, then moves what was typed to the caret through the filter:
                // the keyboard is given back only the difference.
                current.Insert(from, inserted);
                current.MarkChanges();
                current.Remove(from, inserted.Length);
                bool ended = InsertAtCaret(inserted, 0, false);
                WriteChangesToKeyboard();
                if (ended)
                {
                    OnDeselected(null);
                    return false;
                }
            }
            RaiseTextChanged();
            RefreshDisplay();
            return true;
        }

        // Characters typed at the end with the caret there, nothing selected or being composed, that the check or
        // filter keeps as they are and the limit lets in: the keyboard's text is then the field's.
        bool TypedAtTheCaretAsItIs(string typed, bool filtering)
        {
            int end = edit.Length;
            if (m_CaretIndex != end || m_SelectIndex != end || Input.compositionString.Length != 0 ||
                HasLineBreak(typed))
                return false;
            if (m_CharacterLimit > 0 && end + typed.Length > m_CharacterLimit)
                return false;
            if (!filtering)
                return typed.IndexOf('\0') == -1;
            if (typed.Length != 1)
                return false;
            char ch = typed[0];
            return ch != '\0' && CheckCharacter(edit, end, ch) == ch;
        }

        static bool HasLineBreak(string typed)
        {
            for (int i = 0; i < typed.Length; ++i)
                if (typed[i] == '\r' || typed[i] == (char)3 || typed[i] == '\n')
                    return true;
            return false;
        }

        // The keyboard told no change it could describe: its whole text, compared and taken if it differs.
        bool TakeWholeKeyboardText()
        {
            string typed = sharedKeyboard.text;
            if (edit.Equals(typed))
            {
                edit.MarkChanges();
                return true;
            }
            if (typed.Length > edit.Length && TouchScreenKeyboard.TextStartsWith(typed, fieldText))
                return TakeTypedAtTheEnd(typed.Substring(edit.Length));
            if (!TakeKeyboardText(typed))
                return false;
            if (!edit.Equals(typed))
                WriteWholeTextToKeyboard();
            edit.MarkChanges();
            RaiseTextChanged();
            RefreshDisplay();
            return true;
        }

        // The field's edits since it last took or wrote the keyboard's text go to the keyboard: only what changed,
        // or the whole text where the keyboard cannot take a part.
        void WriteChangesToKeyboard()
        {
            int from, removed, inserted;
            if (!edit.TakeChanges(out from, out removed, out inserted))
                return;
            if (!sharedKeyboard.ReplaceTakenText(from, removed, edit.Substring(from, inserted)))
                WriteWholeTextToKeyboard();
        }

        void WriteWholeTextToKeyboard()
        {
            if (!sharedKeyboard.ReplaceTakenText(0, int.MaxValue, fieldText))
                sharedKeyboard.text = fieldText;
            edit.MarkChanges();
        }

        // The characters of source from `from` on, over the selection and at the caret, each through the check or
        // filter and within the limit. Typed: a line break ends a one-line edit (answered true, with what came before
        // it kept). Pasted: characters below 32 are left out.
        bool InsertAtCaret(string source, int from, bool pasted)
        {
            DeleteSelection();
            EditableText current = edit;
            int caret = caretInText;
            bool filtering = m_CharacterCheck != null || m_CharFilter != EntryCharFilter.NoFilter;
            bool ended = false;
            for (int i = from; i < source.Length; ++i)
            {
                char ch = source[i];
                if (pasted && ch <= (char)31)
                    continue;
                if (ch == '\r' || ch == (char)3)
                    ch = '\n';
                if (filtering)
                    ch = CheckCharacter(current, caret, ch);
                // As the keyboard's text is taken: a line break the filter let through ends a one-line edit.
                if (m_LineMode == EntryLineMode.OneLine && ch == '\n')
                {
                    ended = true;
                    break;
                }
                if (ch == '\0' || (m_CharacterLimit > 0 && current.Length >= m_CharacterLimit))
                    continue;
                current.Insert(caret, ch);
                ++caret;
            }
            caretPosition = caret;
            selectPosition = caret;
            return ended;
        }

        // Rebuilds the text from the keyboard's, a character at a time through the filter. False when a line
        // break ended a one-line edit (the keyboard then holds what was kept).
        bool TakeKeyboardText(string typed)
        {
            EditableText kept = new EditableText(string.Empty);
            for (int i = 0; i < typed.Length; ++i)
            {
                char ch = typed[i];
                if (ch == '\r' || ch == (char)3)
                    ch = '\n';
                ch = CheckCharacter(kept, kept.Length, ch);
                if (m_LineMode == EntryLineMode.OneLine && ch == '\n')
                {
                    edit.Set(kept.ToString());
                    WriteWholeTextToKeyboard();
                    OnDeselected(null);
                    return false;
                }
                if (ch != '\0')
                    kept.Insert(kept.Length, ch);
            }
            string taken = kept.ToString();
            if (m_CharacterLimit > 0 && taken.Length > m_CharacterLimit)
                taken = taken.Substring(0, m_CharacterLimit);
            edit.Set(taken);
            selectPosition = taken.Length;
            caretPosition = taken.Length;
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
            if (keyboardOpen && sharedKeyboard != null)
                WriteChangesToKeyboard();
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
            int keyCode = (int)keyEvent.keyCode;
            if ((keyCode == kTabKey || keyCode == 273 || keyCode == 274) && LeaveByKey(keyCode, shift))
                return EntryEditResult.FinishEditing;
            switch (keyCode)
            {
            case 8: Backspace(); return EntryEditResult.KeepEditing;
            case 127: ForwardDelete(); return EntryEditResult.KeepEditing;
            case 278: MoveToStart(shift); return EntryEditResult.KeepEditing;
            case 279: MoveToEnd(shift); return EntryEditResult.KeepEditing;
            case 97:
                if (!control)
                    break;
                caretPosition = edit.Length;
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
                RaiseTextChanged();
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
            char accepted = CheckCharacter(edit, caretInText, ch);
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
            int length = edit.Length, caret = caretInText, select = selectInText;
            InsertAtCaret(ClipboardText, 0, true);
            if (edit.Length != length || caret != select)
                RaiseTextChanged();
        }

        void InsertCharacter(char ch)
        {
            if (PutCharacter(ch))
                RaiseTextChanged();
        }

        // Over the selection, at the caret; false at the limit, where a deleted selection stays deleted.
        bool PutCharacter(char ch)
        {
            DeleteSelection();
            if (m_CharacterLimit > 0 && edit.Length >= m_CharacterLimit)
                return false;
            int at = caretInText;
            edit.Insert(m_CaretIndex, ch);
            caretPosition = at + 1;
            selectPosition = at + 1;
            return true;
        }

        void DeleteSelection()
        {
            int caret = caretInText, select = selectInText;
            if (caret == select)
                return;
            if (caret < select)
            {
                edit.Remove(caret, select - caret);
                selectPosition = caret;
            }
            else
            {
                edit.Remove(select, caret - select);
                caretPosition = select;
            }
        }

        // A surrogate pair (an emoji, a character past U+FFFF) is one character to the keys: they step over it and
        // delete it whole, never leaving half of it, which no font draws and no log can print.
        int CharacterStartBefore(int position)
        {
            int before = position - 1;
            if (before > 0 && before < edit.Length && char.IsLowSurrogate(edit[before]) &&
                char.IsHighSurrogate(edit[before - 1]))
                return before - 1;
            return before;
        }

        int CharacterEndAfter(int position)
        {
            int after = position + 1;
            if (position >= 0 && after < edit.Length && char.IsHighSurrogate(edit[position]) &&
                char.IsLowSurrogate(edit[after]))
                return after + 1;
            return after;
        }

        void Backspace()
        {
            if (hasSelection)
            {
                DeleteSelection();
            }
            else
            {
                int caret = caretInText;
                if (caret == 0)
                    return;
                int start = CharacterStartBefore(caret);
                edit.Remove(start, caret - start);
                caretPosition = start;
                selectPosition = start;
            }
            RaiseTextChanged();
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
                int caret = caretInText;
                if (caret >= edit.Length)
                    return;
                edit.Remove(caret, CharacterEndAfter(caret) - caret);
            }
            RaiseTextChanged();
            RefreshDisplay();
        }

        int NextWordStart()
        {
            int from = selectInText + 1;
            if (from >= edit.Length)
                return edit.Length;
            int separator = edit.IndexOfAny(wordSeparators, from);
            return separator == -1 ? edit.Length : separator + 1;
        }

        int PreviousWordStart()
        {
            int from = selectInText - 2;
            if (from < 0)
                return 0;
            int separator = edit.LastIndexOfAny(wordSeparators, from);
            return separator == -1 ? 0 : separator + 1;
        }

        protected void MoveRight(bool shift, bool word)
        {
            if (hasSelection && !shift)
            {
                caretPosition = selectPosition = Mathf.Max(caretInText, selectInText);
                return;
            }
            int position = word ? NextWordStart() : CharacterEndAfter(selectInText);
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveLeft(bool shift, bool word)
        {
            if (hasSelection && !shift)
            {
                caretPosition = selectPosition = Mathf.Min(caretInText, selectInText);
                return;
            }
            int position = word ? PreviousWordStart() : CharacterStartBefore(selectInText);
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveUp(bool shift) { MoveUp(shift, true); }
        protected void MoveDown(bool shift) { MoveDown(shift, true); }

        protected void MoveDown(bool shift, bool toLast)
        {
            if (hasSelection && !shift)
                caretPosition = selectPosition = Mathf.Max(caretInText, selectInText);
            int position = multiLine ? LineDownPosition(selectInText, toLast) : edit.Length;
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveUp(bool shift, bool toFirst)
        {
            if (hasSelection && !shift)
                caretPosition = selectPosition = Mathf.Min(caretInText, selectInText);
            int position = multiLine ? LineUpPosition(selectInText, toFirst) : 0;
            if (!shift)
                caretPosition = position;
            selectPosition = position;
        }

        protected void MoveToStart(bool shift) { MoveToEdge(0, shift); }
        protected void MoveToEnd(bool shift) { MoveToEdge(edit.Length, shift); }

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
                selectPosition = caretInText;
            }
            RefreshDisplay();
        }
    }
}
