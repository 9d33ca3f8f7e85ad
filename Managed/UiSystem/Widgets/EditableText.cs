// The text a text entry field edits, held so that an edit costs what it changes: the characters sit in one array
// with a gap at the place last edited, so typing, deleting and moving about near it shift nothing else, and a
// part of the text is read without making the whole string. The whole string is made on demand and kept until
// the next edit. It also remembers what changed since it was last marked (the characters kept at its start and
// at its end), for handing the field's edits to the touch keyboard. Main thread only.
namespace NorvoEngine.UI
{
    sealed class EditableText
    {
        char[] m_Chars;
        int m_GapStart;
        int m_GapLength;
        string m_Whole;
        // Since the mark: the length then and the characters unchanged at the start and at the end.
        int m_MarkedLength;
        int m_KeptStart;
        int m_KeptEnd;

        public EditableText(string text)
        {
            Set(text);
            MarkChanges();
        }

        public int Length { get { return m_Chars.Length - m_GapLength; } }

        public char this[int index]
        {
            get { return index < m_GapStart ? m_Chars[index] : m_Chars[index + m_GapLength]; }
        }

        // The whole text anew; the change since the mark then covers all of it.
        public void Set(string text)
        {
            text = text ?? string.Empty;
            int before = m_Chars == null ? 0 : Length;
            NoteEdit(0, before);
            m_Chars = new char[text.Length + 16];
            text.CopyTo(0, m_Chars, 0, text.Length);
            m_GapStart = text.Length;
            m_GapLength = 16;
            m_Whole = text;
        }

        public override string ToString()
        {
            if (m_Whole == null)
            {
                MoveGap(Length);
                m_Whole = new string(m_Chars, 0, Length);
            }
            return m_Whole;
        }

        public string Substring(int start, int length)
        {
            if (length <= 0)
                return string.Empty;
            if (m_Whole != null)
                return m_Whole.Substring(start, length);
            int end = start + length;
            // The gap leaves the part by its nearer end.
            if (start < m_GapStart && end > m_GapStart)
                MoveGap(m_GapStart - start < end - m_GapStart ? start : end);
            return new string(m_Chars, start < m_GapStart ? start : start + m_GapLength, length);
        }

        public void Insert(int at, char ch)
        {
            Prepare(at, 1);
            m_Chars[m_GapStart++] = ch;
            --m_GapLength;
        }

        public void Insert(int at, string text)
        {
            if (text.Length == 0)
                return;
            Prepare(at, text.Length);
            text.CopyTo(0, m_Chars, m_GapStart, text.Length);
            m_GapStart += text.Length;
            m_GapLength -= text.Length;
        }

        public void Remove(int at, int count)
        {
            if (count <= 0)
                return;
            NoteEdit(at, count);
            m_Whole = null;
            MoveGap(at);
            m_GapLength += count;
        }

        public int IndexOf(char ch)
        {
            for (int i = 0; i < Length; ++i)
                if (this[i] == ch)
                    return i;
            return -1;
        }

        // The first index at or after `from` holding one of the characters, or -1.
        public int IndexOfAny(char[] any, int from)
        {
            for (int i = from; i < Length; ++i)
                if (System.Array.IndexOf(any, this[i]) != -1)
                    return i;
            return -1;
        }

        // The last index at or before `from` holding one of the characters, or -1.
        public int LastIndexOfAny(char[] any, int from)
        {
            for (int i = from; i >= 0; --i)
                if (System.Array.IndexOf(any, this[i]) != -1)
                    return i;
            return -1;
        }

        // Ordinal equality with a string, lengths first.
        public bool Equals(string text)
        {
            if (text == null || text.Length != Length)
                return false;
            if (m_Whole != null)
                return string.CompareOrdinal(m_Whole, text) == 0;
            return string.CompareOrdinal(ToString(), text) == 0;
        }

        public bool changed { get { return m_KeptStart < m_MarkedLength || Length != m_MarkedLength; } }

        // What changed since the mark: `removed` characters at `from` of the text then replaced by the text now at
        // [from, from + inserted). False when nothing did. The text as it is becomes the marked one.
        public bool TakeChanges(out int from, out int removed, out int inserted)
        {
            from = m_KeptStart;
            removed = m_MarkedLength - m_KeptEnd - m_KeptStart;
            inserted = Length - m_KeptEnd - m_KeptStart;
            bool any = changed;
            MarkChanges();
            return any;
        }

        public void MarkChanges()
        {
            m_MarkedLength = Length;
            m_KeptStart = Length;
            m_KeptEnd = 0;
        }

        void Prepare(int at, int count)
        {
            NoteEdit(at, 0);
            m_Whole = null;
            MoveGap(at);
            if (m_GapLength >= count)
                return;
            int length = Length;
            int gap = System.Math.Max(count, length) + 16;
            char[] grown = new char[length + gap];
            System.Array.Copy(m_Chars, 0, grown, 0, m_GapStart);
            int after = length - m_GapStart;
            System.Array.Copy(m_Chars, m_GapStart + m_GapLength, grown, m_GapStart + gap, after);
            m_Chars = grown;
            m_GapLength = gap;
        }

        void NoteEdit(int at, int removed)
        {
            int length = m_Chars == null ? 0 : Length;
            if (at < m_KeptStart)
                m_KeptStart = at;
            int keptAfter = length - at - removed;
            if (keptAfter < m_KeptEnd)
                m_KeptEnd = keptAfter;
        }

        void MoveGap(int at)
        {
            if (at < m_GapStart)
                System.Array.Copy(m_Chars, at, m_Chars, at + m_GapLength, m_GapStart - at);
            else if (at > m_GapStart)
                System.Array.Copy(m_Chars, m_GapStart + m_GapLength, m_Chars, m_GapStart, at - m_GapStart);
            m_GapStart = at;
        }
    }
}
