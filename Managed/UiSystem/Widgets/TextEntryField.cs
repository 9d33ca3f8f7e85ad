// The widget the player types text into. It shows its text through a text graphic (and a placeholder while
// empty), takes typing from the platform's touch keyboard or, where there is none, from key events, and lets
// each character in only past its content kind's filter. This file holds the model: configuration, the
// content-kind presets and the character filters; TextEntryField.Editing.cs holds focus and key editing,
// TextEntryField.Display.cs the visible window and pointer placement, TextEntryField.Caret.cs the caret and
// selection drawing. Main thread only.
using System.Collections.Generic;
using System.Globalization;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public partial class TextEntryField : SelectableBase, IUpdateSelectedHandler, IBeginDragHandler, IDragHandler,
                                          IEndDragHandler, IPointerClickHandler, ISubmitHandler, ICanvasElement,
                                          ISerializationCallbackReceiver
    {
        // The filters' fixed strings: what DecimalFilter counts as a decimal point, the one apostrophe a
        // name may hold, and the punctuation an e-mail address may hold besides letters, digits, '@' and '.'.
        const char kDecimalPoint = '.';
        const char kApostrophe = '\'';
        const string kEmailPunctuation = "!#$%&'*+-/=?^_`{|}~";

        // The one open touch keyboard of all fields; null when none is open.
        protected static TouchScreenKeyboard sharedKeyboard;
        static readonly char[] wordSeparators = { ' ', '.', ',' };

        [SerializeField] TextGraphic m_TextGraphic;
        [SerializeField] Graphic m_PlaceholderGraphic;
        [SerializeField] EntryContentKind m_ContentKind = EntryContentKind.PlainText;
        [SerializeField] EntryInputKind m_InputKind = EntryInputKind.PlainInput;
        [SerializeField] int m_KeyboardKind;
        [SerializeField] EntryLineMode m_LineMode = EntryLineMode.OneLine;
        [SerializeField] bool m_HideKeyboardInput;
        [SerializeField] EntryCharFilter m_CharFilter = EntryCharFilter.NoFilter;
        [SerializeField] int m_CharacterLimit;
        [SerializeField] EntrySubmitEvent m_OnSubmit = new EntrySubmitEvent();
        [SerializeField] EntryChangeEvent m_OnTextChanged = new EntryChangeEvent();
        CharacterCheckCallback m_CharacterCheck;
        [SerializeField] char m_MaskCharacter = '*';
        [SerializeField] Color m_SelectionTint = new Color(168f / 255f, 206f / 255f, 1f, 192f / 255f);
        [SerializeField] string m_Text = string.Empty;
        [SerializeField] float m_CaretBlinkRate = 1.7f;

        RectTransform m_CaretRect;
        UIVertex[] m_CaretQuad;
        TextGenerator m_InputTextGenerator;
        CanvasRenderer m_CaretRenderer;
        readonly List<UIVertex> m_GeometryBuffer = new List<UIVertex>();
        Coroutine m_BlinkRoutine;
        Coroutine m_DragScrollRoutine;
        string m_TextBeforeEdit = string.Empty;
        readonly Event m_KeyEvent = new Event();
        protected int m_CaretIndex;
        protected int m_SelectIndex;
        bool m_Editing;
        bool m_ActivatePending;
        bool m_Dragging;
        bool m_DragOutside;
        bool m_CaretShown;
        float m_BlinkStart;
        protected int m_VisibleStart;
        protected int m_VisibleEnd;
        bool m_EditCancelled;
        bool m_FocusShownOnce;

        protected TextEntryField() { }

        // The text as it is edited; the serialized m_Text is where it starts from.
        EditableText m_Edit;

        EditableText edit { get { return m_Edit ?? (m_Edit = new EditableText(m_Text)); } }

        // The field's own text as one string, made only when asked for and kept until the next edit.
        string fieldText { get { return m_Text = edit.ToString(); } }

        // A copy of the field (or its saved form) holds the text as edited so far; loaded data is the text anew.
        public void OnBeforeSerialize()
        {
            if (m_Edit != null)
                m_Text = m_Edit.ToString();
        }

        public void OnAfterDeserialize() { m_Edit = null; }

        // The keyboard's text while its keyboard is open on a platform that has one; else the field's own.
        public string text
        {
            get
            {
                if (sharedKeyboard != null && sharedKeyboard.active && TouchKeyboardSupported())
                    return sharedKeyboard.text;
                return fieldText;
            }
            set
            {
                if (string.CompareOrdinal(text, value) == 0)
                    return;
                m_Text = value ?? string.Empty;
                edit.Set(m_Text);
                // The one keyboard is the editing field's: another field's text set meanwhile is not typed into it.
                if (sharedKeyboard != null && m_Editing && TouchKeyboardSupported())
                    WriteWholeTextToKeyboard();
                if (m_CaretIndex > m_Text.Length)
                    m_CaretIndex = m_SelectIndex = m_Text.Length;
                m_OnTextChanged.Invoke(m_Text);
                RefreshDisplay();
            }
        }

        // The change event, given the whole text only when someone listens: a long text is made no string per edit.
        void RaiseTextChanged()
        {
            if (m_OnTextChanged.hasCalls)
                m_OnTextChanged.Invoke(fieldText);
        }

        public bool isFocused { get { return m_Editing; } }
        public bool wasCancelled { get { return m_EditCancelled; } }
        public bool multiLine { get { return m_LineMode != EntryLineMode.OneLine; } }

        public float caretBlinkRate
        {
            get { return m_CaretBlinkRate; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_CaretBlinkRate, value) && m_Editing)
                    StartCaretBlink();
            }
        }

        public TextGraphic textGraphic
        {
            get { return m_TextGraphic; }
            set { PropertyChangeHelper.SetReferenceIfChanged(ref m_TextGraphic, value); }
        }

        public Graphic placeholderGraphic
        {
            get { return m_PlaceholderGraphic; }
            set { PropertyChangeHelper.SetReferenceIfChanged(ref m_PlaceholderGraphic, value); }
        }

        public Color selectionTint
        {
            get { return m_SelectionTint; }
            set { PropertyChangeHelper.SetColorIfChanged(ref m_SelectionTint, value); }
        }

        public EntrySubmitEvent onSubmit
        {
            get { return m_OnSubmit; }
            set { PropertyChangeHelper.SetReferenceIfChanged(ref m_OnSubmit, value); }
        }

        public EntryChangeEvent onTextChanged
        {
            get { return m_OnTextChanged; }
            set { PropertyChangeHelper.SetReferenceIfChanged(ref m_OnTextChanged, value); }
        }

        public CharacterCheckCallback characterCheck
        {
            get { return m_CharacterCheck; }
            set { PropertyChangeHelper.SetReferenceIfChanged(ref m_CharacterCheck, value); }
        }

        public int characterLimit
        {
            get { return m_CharacterLimit; }
            set { PropertyChangeHelper.SetValueIfChanged(ref m_CharacterLimit, value); }
        }

        public EntryContentKind contentKind
        {
            get { return m_ContentKind; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_ContentKind, value))
                    ApplyContentKind();
            }
        }

        // A line-mode change keeps the plain presets, which leave the line mode to the field.
        public EntryLineMode lineMode
        {
            get { return m_LineMode; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_LineMode, value))
                    SetCustomUnlessContentKindIn(EntryContentKind.PlainText, EntryContentKind.AutoCorrectedText);
            }
        }

        public EntryInputKind inputKind
        {
            get { return m_InputKind; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_InputKind, value))
                    SetCustomContentKind();
            }
        }

        public int keyboardKind
        {
            get { return m_KeyboardKind; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_KeyboardKind, value))
                    SetCustomContentKind();
            }
        }

        public EntryCharFilter charFilter
        {
            get { return m_CharFilter; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_CharFilter, value))
                    SetCustomContentKind();
            }
        }

        public char maskCharacter
        {
            get { return m_MaskCharacter; }
            set { PropertyChangeHelper.SetValueIfChanged(ref m_MaskCharacter, value); }
        }

        // Where the touch keyboard shows its own input line (platforms 8, 11 and 22) the field's setting
        // decides; everywhere else the line is always hidden.
        public bool hideKeyboardInput
        {
            get
            {
                switch ((int)Application.platform)
                {
                case 8:
                case 11:
                case 22:
                    return m_HideKeyboardInput;
                default:
                    return true;
                }
            }
            set { PropertyChangeHelper.SetValueIfChanged(ref m_HideKeyboardInput, value); }
        }

        // The one question of whether this platform has a touch keyboard; everything that differs between
        // keyboard and in-place editing asks it.
        protected virtual bool TouchKeyboardSupported() { return TouchScreenKeyboard.isSupported; }

        // The caret and select positions, with the input-method composition counted in; writes are clamped
        // to the text.
        protected int caretPosition
        {
            get { return m_CaretIndex + Input.compositionString.Length; }
            set { m_CaretIndex = ClampToText(value); }
        }

        protected int selectPosition
        {
            get { return m_SelectIndex + Input.compositionString.Length; }
            set { m_SelectIndex = ClampToText(value); }
        }

        int ClampToText(int position) { return position < 0 ? 0 : position > edit.Length ? edit.Length : position; }

        // The caret and select positions in the text itself, without the composition: every edit and move reads
        // these, since the composition is shown at the caret but is not yet text, and the positions past it
        // would index past the text's end.
        int caretInText { get { return ClampToText(m_CaretIndex); } }
        int selectInText { get { return ClampToText(m_SelectIndex); } }

        bool hasSelection { get { return caretPosition != selectPosition; } }

        void ApplyContentKind()
        {
            switch (m_ContentKind)
            {
            case EntryContentKind.PlainText: SetLowerSettings(m_LineMode, EntryInputKind.PlainInput, 0, EntryCharFilter.NoFilter); break;
            case EntryContentKind.AutoCorrectedText: SetLowerSettings(m_LineMode, EntryInputKind.AutoCorrectInput, 0, EntryCharFilter.NoFilter); break;
            case EntryContentKind.WholeNumber: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.PlainInput, 4, EntryCharFilter.IntegerFilter); break;
            case EntryContentKind.FractionalNumber: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.PlainInput, 2, EntryCharFilter.DecimalFilter); break;
            case EntryContentKind.LettersAndDigits: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.PlainInput, 1, EntryCharFilter.AlphanumericFilter); break;
            case EntryContentKind.PersonName: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.PlainInput, 0, EntryCharFilter.NameFilter); break;
            case EntryContentKind.EmailText: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.PlainInput, 7, EntryCharFilter.EmailFilter); break;
            case EntryContentKind.SecretText: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.SecretInput, 0, EntryCharFilter.NoFilter); break;
            case EntryContentKind.NumericPin: SetLowerSettings(EntryLineMode.OneLine, EntryInputKind.SecretInput, 4, EntryCharFilter.IntegerFilter); break;
            }
        }

        // Straight into the fields: through the setters the preset would turn itself into CustomRules.
        void SetLowerSettings(EntryLineMode lineMode, EntryInputKind inputKind, int keyboardKind, EntryCharFilter filter)
        {
            m_LineMode = lineMode;
            m_InputKind = inputKind;
            m_KeyboardKind = keyboardKind;
            m_CharFilter = filter;
        }

        void SetCustomContentKind()
        {
            if (m_ContentKind != EntryContentKind.CustomRules)
                contentKind = EntryContentKind.CustomRules;
        }

        void SetCustomUnlessContentKindIn(EntryContentKind first, EntryContentKind second)
        {
            if (m_ContentKind == EntryContentKind.CustomRules || m_ContentKind == first || m_ContentKind == second)
                return;
            SetCustomContentKind();
        }

        // The character that enters the text at index, or 0: the field's own check when it has one (given the text
        // as a string), else its filter, which reads only the characters it looks at.
        char CheckCharacter(EditableText current, int index, char ch)
        {
            if (m_CharacterCheck != null)
                return m_CharacterCheck(current.ToString(), index, ch);
            if (m_CharFilter != EntryCharFilter.NoFilter)
                return FilterCharacter(current, index, ch);
            return ch;
        }

        protected char FilterCharacter(string current, int index, char ch)
        {
            return FilterCharacter(new EditableText(current), index, ch);
        }

        // Prev and next are the characters at the clamped index and after it, whatever the insertion point.
        char FilterCharacter(EditableText current, int index, char ch)
        {
            if (m_CharFilter == EntryCharFilter.NoFilter || !enabled)
                return ch;
            int length = current.Length;
            char prev = length > 0 ? current[Mathf.Clamp(index, 0, length - 1)] : ' ';
            char next = length > 0 ? current[Mathf.Clamp(index + 1, 0, length - 1)] : '\n';
            switch (m_CharFilter)
            {
            case EntryCharFilter.IntegerFilter:
            case EntryCharFilter.DecimalFilter:
                return FilterNumber(current, index, ch);
            case EntryCharFilter.AlphanumericFilter:
                return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ? ch : '\0';
            case EntryCharFilter.NameFilter:
                return FilterName(current, ch, prev, next);
            case EntryCharFilter.EmailFilter:
                return FilterEmail(current, ch, prev, next);
            default:
                return ch;
            }
        }

        char FilterNumber(EditableText current, int index, char ch)
        {
            // Nothing goes in front of a leading minus.
            if (index == 0 && current.Length > 0 && current[0] == '-')
                return '\0';
            if (ch >= '0' && ch <= '9')
                return ch;
            if (ch == '-' && index == 0)
                return ch;
            if (ch == '.' && m_CharFilter == EntryCharFilter.DecimalFilter && current.IndexOf(kDecimalPoint) == -1)
                return ch;
            return '\0';
        }

        static char FilterName(EditableText current, char ch, char prev, char next)
        {
            if (char.IsLetter(ch))
            {
                if (char.IsLower(ch) && prev == ' ')
                    return char.ToUpper(ch, CultureInfo.CurrentCulture);
                if (char.IsUpper(ch) && prev != ' ' && prev != '\'')
                    return char.ToLower(ch, CultureInfo.CurrentCulture);
                return ch;
            }
            if (ch == '\'')
                return prev != ' ' && prev != '\'' && next != '\'' && current.IndexOf(kApostrophe) == -1 ? ch : '\0';
            if (ch == ' ')
                return prev != ' ' && prev != '\'' && next != ' ' && next != '\'' ? ch : '\0';
            return '\0';
        }

        static char FilterEmail(EditableText current, char ch, char prev, char next)
        {
            if (ch >= 'A' && ch <= 'Z')
                return ch;
            if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
                return ch;
            if (ch == '@')
                return current.IndexOf('@') == -1 ? ch : '\0';
            if (kEmailPunctuation.IndexOf(ch) != -1)
                return ch;
            if (ch == '.')
                return prev != '.' && next != '.' ? ch : '\0';
            return '\0';
        }

        // Delete is never shown; tab and line feed are; every other character only where the font has it.
        bool IsValidDisplayCharacter(char ch)
        {
            if (ch == (char)127)
                return false;
            if (ch == '\t' || ch == '\n')
                return true;
            return m_TextGraphic != null && m_TextGraphic.font != null && m_TextGraphic.font.HasCharacter(ch);
        }
    }
}
