using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    // The editing state behind a text field: the text (in content), the cursor (pos) and the selection's
    // anchor (selectPos) as UTF-16 indexes, and the scroll that keeps the cursor in view. The text field
    // fills content, position, style, controlID and multiline before it calls the operations.
    public partial class TextEditor
    {
        internal TouchScreenKeyboard touchKeyboard;
        public GUIContent content = new GUIContent();
        public GUIStyle style = GUIStyle.none;
        string oldText;
        public int pos;
        public int selectPos;
        public int controlID;
        public Rect position;
        public bool multiline;
        bool hasHorizontalCursorPos;
        public bool isPasswordField;
        internal bool hasFocus;
        public Vector2 scrollOffset;
        internal bool revealCursor;
        public Vector2 graphicalCursorPos;
        public Vector2 graphicalSelectCursorPos;
        bool justSelected;
        internal int altCursorPosition = -1;
        int oldPos, oldSelectPos;

        enum CharacterClass
        {
            LetterLike = 0,
            Symbol = 1,
            WhiteSpace = 3,
        }

        static Dictionary<Event, TextEditOp> s_KeyActions;

        string text { get { return content.text ?? ""; } set { content.text = value; } }
        int Min { get { return Math.Min(pos, selectPos); } }
        int Max { get { return Math.Max(pos, selectPos); } }

        void ClearCursorMemory()
        {
            hasHorizontalCursorPos = false;
            altCursorPosition = -1;
        }

        // --- focus ---
        public void OnFocus()
        {
            if (multiline)
                pos = selectPos = 0;
            else
                SelectAll();
            hasFocus = true;
        }

        public void OnLostFocus()
        {
            hasFocus = false;
            scrollOffset = Vector2.zero;
        }

        // Notices a focus change, then brings the indexes back into the text.
        internal void ClampPos()
        {
            if (hasFocus && controlID != GUIUtility.keyboardControl)
                OnLostFocus();
            if (!hasFocus && controlID == GUIUtility.keyboardControl)
                OnFocus();
            int length = text.Length;
            pos = Math.Max(0, Math.Min(pos, length));
            selectPos = Math.Max(0, Math.Min(selectPos, length));
            if (altCursorPosition > length)
                altCursorPosition = length;
        }

        public void SaveBackup()
        {
            oldText = text;
            oldPos = pos;
            oldSelectPos = selectPos;
        }

        public void Undo()
        {
            text = oldText;
            pos = oldPos;
            selectPos = oldSelectPos;
            UpdateScrollOffset();
        }

        // --- queries ---
        public bool hasSelection { get { return pos != selectPos; } }

        public string SelectedText
        {
            get
            {
                int length = text.Length;
                pos = Math.Min(pos, length);
                selectPos = Math.Min(selectPos, length);
                return pos == selectPos ? "" : text.Substring(Min, Max - Min);
            }
        }

        public bool CanPaste() { return GUIUtility.systemCopyBuffer.Length != 0; }

        // --- word boundaries ---
        static bool IsWordChar(char c) { return char.IsLetterOrDigit(c) || c == '\''; }

        static CharacterClass ClassifyChar(char c)
        {
            if (char.IsWhiteSpace(c))
                return CharacterClass.WhiteSpace;
            return IsWordChar(c) ? CharacterClass.LetterLike : CharacterClass.Symbol;
        }

        public int FindStartOfNextWord(int p)
        {
            string s = text;
            int length = s.Length;
            if (p >= length)
                return p;
            char c = s[p];
            CharacterClass kind = ClassifyChar(c);
            if (kind == CharacterClass.WhiteSpace)
            {
                if (c == '\t' || c == '\n')
                    return p + 1;
            }
            else
            {
                while (p < length && ClassifyChar(s[p]) == kind)
                    p++;
            }
            if (p == length)
                return p;
            if (s[p] == ' ')
            {
                while (p < length && char.IsWhiteSpace(s[p]))
                    p++;
            }
            return p;
        }

        int FindEndOfPreviousWord(int p)
        {
            string s = text;
            if (p <= 0)
                return 0;
            p--;
            while (p > 0 && s[p] == ' ')
                p--;
            CharacterClass kind = ClassifyChar(s[p]);
            if (kind != CharacterClass.WhiteSpace)
                while (p > 0 && ClassifyChar(s[p - 1]) == kind)
                    p--;
            return p;
        }

        int FindEndOfNextWordChars(int p)
        {
            string s = text;
            while (p < s.Length && !IsWordChar(s[p]))
                p++;
            while (p < s.Length && IsWordChar(s[p]))
                p++;
            return p;
        }

        int FindStartOfPreviousWordChars(int p)
        {
            string s = text;
            p--;
            while (p > 0 && !IsWordChar(s[p]))
                p--;
            while (p > 0 && IsWordChar(s[p - 1]))
                p--;
            return Math.Max(0, p);
        }

        int FindEndOfClassification(int p, int direction)
        {
            string s = text;
            if (p < 0 || p >= s.Length)
                return p;
            CharacterClass kind = ClassifyChar(s[p]);
            do
            {
                p += direction;
                if (p < 0)
                    return 0;
                if (p >= s.Length)
                    return s.Length;
            } while (ClassifyChar(s[p]) == kind);
            return direction == 1 ? p : p + 1;
        }

        // --- cursor moves ---
        public void MoveLeft()
        {
            if (hasSelection)
                pos = selectPos = Min;
            else
                pos = selectPos = Math.Max(0, pos - 1);
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void MoveRight()
        {
            if (hasSelection)
                pos = selectPos = Max;
            else
            {
                pos++;
                ClampPos();
                selectPos = pos;
            }
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void MoveLineStart()
        {
            int start = Min;
            int feed = start > 0 ? text.LastIndexOf('\n', start - 1) : -1;
            pos = selectPos = feed + 1;
            UpdateScrollOffset();
        }

        public void MoveLineEnd()
        {
            int feed = text.IndexOf('\n', Max);
            pos = selectPos = feed == -1 ? text.Length : feed;
            UpdateScrollOffset();
        }

        public void MoveTextStart() { pos = selectPos = 0; UpdateScrollOffset(); }
        public void MoveTextEnd() { pos = selectPos = text.Length; UpdateScrollOffset(); }

        public void MoveWordRight()
        {
            if (hasSelection)
            {
                MoveRight();
                return;
            }
            pos = selectPos = FindStartOfNextWord(pos);
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void MoveWordLeft()
        {
            if (hasSelection)
            {
                MoveLeft();
                return;
            }
            pos = selectPos = FindEndOfPreviousWord(pos);
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void MoveToEndOfNextWordChars()
        {
            pos = selectPos = FindEndOfNextWordChars(Max);
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void MoveToStartOfPreviousWordChars()
        {
            pos = selectPos = FindStartOfPreviousWordChars(Min);
            UpdateScrollOffset();
        }

        // --- selection ---
        public void SelectAll()
        {
            pos = 0;
            selectPos = text.Length;
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void SelectNone()
        {
            selectPos = pos;
            ClearCursorMemory();
            UpdateScrollOffset();
        }

        public void SelectLeft()
        {
            if (justSelected && selectPos < pos)
            {
                int swap = pos;
                pos = selectPos;
                selectPos = swap;
            }
            justSelected = false;
            pos = Math.Max(0, pos - 1);
            UpdateScrollOffset();
        }

        public void SelectRight()
        {
            if (justSelected && selectPos > pos)
            {
                int swap = pos;
                pos = selectPos;
                selectPos = swap;
            }
            justSelected = false;
            pos = Math.Min(text.Length, pos + 1);
            UpdateScrollOffset();
        }

        public void SelectTextStart() { pos = 0; UpdateScrollOffset(); }
        public void SelectTextEnd() { pos = text.Length; UpdateScrollOffset(); }

        public void SelectToStartOfNextWord()
        {
            ClearCursorMemory();
            pos = FindStartOfNextWord(pos);
            UpdateScrollOffset();
        }

        public void SelectToEndOfPreviousWord()
        {
            ClearCursorMemory();
            pos = FindEndOfPreviousWord(pos);
            UpdateScrollOffset();
        }

        public void SelectCurrentWord()
        {
            ClearCursorMemory();
            selectPos = pos;
            int length = text.Length;
            if (length == 0)
                return;
            pos = Math.Min(pos, length - 1);
            selectPos = Math.Min(selectPos, length - 1);
            int anchor = selectPos;
            pos = FindEndOfClassification(pos, 1);
            selectPos = FindEndOfClassification(anchor, -1);
            justSelected = true;
            UpdateScrollOffset();
        }

        // --- editing ---
        public bool DeleteSelection()
        {
            int length = text.Length;
            pos = Math.Min(pos, length);
            selectPos = Math.Min(selectPos, length);
            if (pos == selectPos)
                return false;
            int start = Min, end = Max;
            text = text.Substring(0, start) + text.Substring(end);
            pos = selectPos = start;
            ClearCursorMemory();
            return true;
        }

        public void ReplaceSelection(string replace)
        {
            DeleteSelection();
            text = text.Insert(pos, replace);
            pos = selectPos = pos + replace.Length;
            ClearCursorMemory();
            UpdateScrollOffset();
            revealCursor = true;
        }

        public void Insert(char c) { ReplaceSelection(c.ToString()); }

        public bool Delete()
        {
            if (hasSelection)
                return DeleteSelection();
            if (pos >= text.Length)
                return false;
            text = text.Remove(pos, 1);
            return true;
        }

        public bool Backspace()
        {
            if (hasSelection)
                return DeleteSelection();
            if (pos <= 0)
                return false;
            text = text.Remove(pos - 1, 1);
            pos = selectPos = pos - 1;
            ClearCursorMemory();
            return true;
        }

        public bool DeleteWordBack()
        {
            if (hasSelection)
                return DeleteSelection();
            int start = FindEndOfPreviousWord(pos);
            if (start == pos)
                return false;
            text = text.Remove(start, pos - start);
            pos = selectPos = start;
            return true;
        }

        public bool DeleteWordForward()
        {
            if (hasSelection)
                return DeleteSelection();
            if (pos >= text.Length)
                return false;
            int end = FindStartOfNextWord(pos);
            if (end == pos)
                return false;
            text = text.Remove(pos, end - pos);
            return true;
        }

        public bool DeleteLineBack()
        {
            if (hasSelection)
                return DeleteSelection();
            int start = pos > 0 ? text.LastIndexOf('\n', pos - 1) + 1 : 0;
            if (start == pos)
                return false;
            text = text.Remove(start, pos - start);
            pos = selectPos = start;
            return true;
        }

        // Copying out of a password field is refused.
        public void Copy()
        {
            if (!hasSelection || isPasswordField)
                return;
            GUIUtility.systemCopyBuffer = SelectedText;
        }

        public bool Cut()
        {
            if (isPasswordField)
                return false;
            Copy();
            return DeleteSelection();
        }

        public bool Paste()
        {
            string buffer = GUIUtility.systemCopyBuffer;
            if (buffer == "")
                return false;
            ReplaceSelection(buffer);
            return true;
        }

        // --- keyboard ---
        static void MapKey(string key, TextEditOp action) { s_KeyActions[Event.KeyboardEvent(key)] = action; }

        // Platforms whose keys follow the desktop with a Command key: line moves on Command, word moves on
        // Alt, and the Control-letter moves of its text fields.
        static bool UsesCommandKeys(RuntimePlatform platform)
        {
            int id = (int)platform;
            return id == 0 || id == 1 || id == 3 || id == 4;
        }

        // Arrows, Shift with arrows, Delete and Backspace everywhere; then the line, word, paragraph and
        // clipboard keys of the platform's family. Each combination is mapped once.
        static void InitKeyActions()
        {
            if (s_KeyActions != null)
                return;
            s_KeyActions = new Dictionary<Event, TextEditOp>();
            MapKey("left", TextEditOp.MoveLeft);
            MapKey("right", TextEditOp.MoveRight);
            MapKey("up", TextEditOp.MoveUp);
            MapKey("down", TextEditOp.MoveDown);
            MapKey("#left", TextEditOp.SelectLeft);
            MapKey("#right", TextEditOp.SelectRight);
            MapKey("#up", TextEditOp.SelectUp);
            MapKey("#down", TextEditOp.SelectDown);
            MapKey("delete", TextEditOp.Delete);
            MapKey("backspace", TextEditOp.Backspace);
            MapKey("#backspace", TextEditOp.Backspace);
            if (UsesCommandKeys(Application.platform))
                MapCommandKeys();
            else
                MapControlKeys();
        }

        static void MapCommandKeys()
        {
            MapKey("%left", TextEditOp.MoveGraphicalLineStart);
            MapKey("%right", TextEditOp.MoveGraphicalLineEnd);
            MapKey("&left", TextEditOp.MoveToStartOfPreviousWordChars);
            MapKey("&right", TextEditOp.MoveToEndOfNextWordChars);
            MapKey("&up", TextEditOp.MoveParagraphBackward);
            MapKey("&down", TextEditOp.MoveParagraphForward);
            MapKey("^a", TextEditOp.MoveGraphicalLineStart);
            MapKey("^e", TextEditOp.MoveGraphicalLineEnd);
            MapKey("%up", TextEditOp.MoveTextStart);
            MapKey("%down", TextEditOp.MoveTextEnd);
            MapKey("#home", TextEditOp.SelectTextStart);
            MapKey("#end", TextEditOp.SelectTextEnd);
            MapKey("#%left", TextEditOp.ExpandSelectGraphicalLineStart);
            MapKey("#%right", TextEditOp.ExpandSelectGraphicalLineEnd);
            MapKey("#&up", TextEditOp.SelectParagraphBackward);
            MapKey("#&down", TextEditOp.SelectParagraphForward);
            MapKey("#&left", TextEditOp.SelectToStartOfPreviousWordChars);
            MapKey("#&right", TextEditOp.SelectToEndOfNextWordChars);
            MapKey("#^p", TextEditOp.SelectParagraphBackward);
            MapKey("#^n", TextEditOp.SelectParagraphForward);
            MapKey("#^a", TextEditOp.ExpandSelectGraphicalLineStart);
            MapKey("#^e", TextEditOp.ExpandSelectGraphicalLineEnd);
            MapKey("#%up", TextEditOp.SelectTextStart);
            MapKey("#%down", TextEditOp.SelectTextEnd);
            MapKey("%a", TextEditOp.SelectAll);
            MapKey("%x", TextEditOp.Cut);
            MapKey("%c", TextEditOp.Copy);
            MapKey("%v", TextEditOp.Paste);
            MapKey("^d", TextEditOp.Delete);
            MapKey("^h", TextEditOp.Backspace);
            MapKey("^b", TextEditOp.MoveLeft);
            MapKey("^f", TextEditOp.MoveRight);
            MapKey("home", TextEditOp.MoveLineStart);
            MapKey("end", TextEditOp.MoveLineEnd);
            MapKey("&delete", TextEditOp.DeleteWordForward);
            MapKey("&backspace", TextEditOp.DeleteWordBack);
            MapKey("%backspace", TextEditOp.DeleteLineBack);
        }

        static void MapControlKeys()
        {
            MapKey("home", TextEditOp.MoveGraphicalLineStart);
            MapKey("end", TextEditOp.MoveGraphicalLineEnd);
            MapKey("&left", TextEditOp.MoveToStartOfPreviousWordChars);
            MapKey("&right", TextEditOp.MoveToEndOfNextWordChars);
            MapKey("&up", TextEditOp.MoveParagraphBackward);
            MapKey("&down", TextEditOp.MoveParagraphForward);
            MapKey("^left", TextEditOp.MoveWordLeft);
            MapKey("^right", TextEditOp.MoveWordRight);
            MapKey("^up", TextEditOp.MoveParagraphBackward);
            MapKey("^down", TextEditOp.MoveParagraphForward);
            MapKey("#^left", TextEditOp.SelectToEndOfPreviousWord);
            MapKey("#^right", TextEditOp.SelectToStartOfNextWord);
            MapKey("#^up", TextEditOp.SelectParagraphBackward);
            MapKey("#^down", TextEditOp.SelectParagraphForward);
            MapKey("#home", TextEditOp.SelectGraphicalLineStart);
            MapKey("#end", TextEditOp.SelectGraphicalLineEnd);
            MapKey("^delete", TextEditOp.DeleteWordForward);
            MapKey("^backspace", TextEditOp.DeleteWordBack);
            MapKey("#^backspace", TextEditOp.DeleteLineBack);
            MapKey("^a", TextEditOp.SelectAll);
            MapKey("^x", TextEditOp.Cut);
            MapKey("^c", TextEditOp.Copy);
            MapKey("^v", TextEditOp.Paste);
            MapKey("#delete", TextEditOp.Cut);
            MapKey("^insert", TextEditOp.Copy);
            MapKey("#insert", TextEditOp.Paste);
        }

        // CapsLock never changes what a key does; the event's modifiers are left as they were.
        public bool HandleKeyEvent(Event e)
        {
            InitKeyActions();
            EventModifiers modifiers = e.modifiers;
            e.modifiers &= ~EventModifiers.CapsLock;
            TextEditOp op;
            if (s_KeyActions.TryGetValue(e, out op))
            {
                PerformOperation(op);
                e.modifiers = modifiers;
                UpdateScrollOffset();
                return true;
            }
            e.modifiers = modifiers;
            return false;
        }

        public bool PerformOperation(TextEditOp operation)
        {
            switch (operation)
            {
            case TextEditOp.MoveLeft: MoveLeft(); break;
            case TextEditOp.MoveUp: MoveUp(); break;
            case TextEditOp.MoveDown: MoveDown(); break;
            case TextEditOp.MoveGraphicalLineStart: MoveGraphicalLineStart(); break;
            case TextEditOp.MoveGraphicalLineEnd: MoveGraphicalLineEnd(); break;
            case TextEditOp.MoveParagraphForward: MoveParagraphForward(); break;
            case TextEditOp.MoveParagraphBackward: MoveParagraphBackward(); break;
            case TextEditOp.SelectUp: SelectUp(); break;
            case TextEditOp.SelectDown: SelectDown(); break;
            case TextEditOp.ExpandSelectGraphicalLineStart: ExpandSelectGraphicalLineStart(); break;
            case TextEditOp.ExpandSelectGraphicalLineEnd: ExpandSelectGraphicalLineEnd(); break;
            case TextEditOp.SelectGraphicalLineStart: SelectGraphicalLineStart(); break;
            case TextEditOp.SelectGraphicalLineEnd: SelectGraphicalLineEnd(); break;
            case TextEditOp.SelectToStartOfPreviousWordChars: SelectToStartOfPreviousWordChars(); break;
            case TextEditOp.SelectToEndOfNextWordChars: SelectToEndOfNextWordChars(); break;
            case TextEditOp.SelectParagraphBackward: SelectParagraphBackward(); break;
            case TextEditOp.SelectParagraphForward: SelectParagraphForward(); break;
            case TextEditOp.MoveRight: MoveRight(); break;
            case TextEditOp.MoveLineStart: MoveLineStart(); break;
            case TextEditOp.MoveLineEnd: MoveLineEnd(); break;
            case TextEditOp.MoveTextStart: MoveTextStart(); break;
            case TextEditOp.MoveTextEnd: MoveTextEnd(); break;
            case TextEditOp.MoveToStartOfPreviousWordChars: MoveToStartOfPreviousWordChars(); break;
            case TextEditOp.MoveToEndOfNextWordChars: MoveToEndOfNextWordChars(); break;
            case TextEditOp.MoveWordRight: MoveWordRight(); break;
            case TextEditOp.MoveWordLeft: MoveWordLeft(); break;
            case TextEditOp.SelectLeft: SelectLeft(); break;
            case TextEditOp.SelectRight: SelectRight(); break;
            case TextEditOp.SelectTextStart: SelectTextStart(); break;
            case TextEditOp.SelectTextEnd: SelectTextEnd(); break;
            case TextEditOp.SelectToEndOfPreviousWord: SelectToEndOfPreviousWord(); break;
            case TextEditOp.SelectToStartOfNextWord: SelectToStartOfNextWord(); break;
            case TextEditOp.Delete: return Delete();
            case TextEditOp.Backspace: return Backspace();
            case TextEditOp.DeleteWordBack: return DeleteWordBack();
            case TextEditOp.DeleteWordForward: return DeleteWordForward();
            case TextEditOp.DeleteLineBack: return DeleteLineBack();
            case TextEditOp.Cut: return Cut();
            case TextEditOp.Copy: Copy(); break;
            case TextEditOp.Paste: return Paste();
            case TextEditOp.SelectAll: SelectAll(); break;
            case TextEditOp.SelectNone: SelectNone(); break;
            default:
                Debug.Log("Unimplemented: " + operation);
                break;
            }
            return false;
        }

        // --- scrolling ---
        public void UpdateScrollOffsetIfNeeded()
        {
            if (!revealCursor)
                return;
            UpdateScrollOffset();
            revealCursor = false;
        }

        // Keeps the cursor inside the field; text smaller than the field is not scrolled.
        void UpdateScrollOffset()
        {
            int cursor = pos;
            graphicalCursorPos = style.GetCursorPixelPosition(new Rect(0, 0, position.width, position.height), content, cursor);
            Rect r = style.padding.Remove(position);
            Vector2 contentSize = new Vector2(style.CalcSize(content).x, style.CalcHeight(content, position.width));
            float lineHeight = style.lineHeight;
            RectOffset pad = style.padding;
            if (contentSize.x < position.width)
                scrollOffset.x = 0;
            else
            {
                if (scrollOffset.x + r.width < graphicalCursorPos.x + 1)
                    scrollOffset.x = graphicalCursorPos.x - r.width;
                if (graphicalCursorPos.x < scrollOffset.x + pad.left)
                    scrollOffset.x = graphicalCursorPos.x - pad.left;
            }
            if (contentSize.y < r.height)
                scrollOffset.y = 0;
            else
            {
                if (scrollOffset.y + r.height + pad.top < graphicalCursorPos.y + lineHeight)
                    scrollOffset.y = graphicalCursorPos.y - r.height - pad.top + lineHeight;
                if (graphicalCursorPos.y < scrollOffset.y + pad.top)
                    scrollOffset.y = graphicalCursorPos.y - pad.top;
            }
            if (scrollOffset.y > 0 && contentSize.y - scrollOffset.y < r.height)
                scrollOffset.y = contentSize.y - r.height - pad.top - pad.bottom;
            if (scrollOffset.y < 0)
                scrollOffset.y = 0;
        }

        public void GrabGraphicalCursorPos()
        {
            if (hasHorizontalCursorPos)
                return;
            graphicalCursorPos = style.GetCursorPixelPosition(position, content, pos);
            graphicalSelectCursorPos = style.GetCursorPixelPosition(position, content, selectPos);
            hasHorizontalCursorPos = false;
        }
    }
}
