using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

namespace ArabicSupport
{
    // Turns logical-order Arabic into text a left-to-right renderer shows correctly: joined presentation
    // forms, lam-alef ligatures, each line in visual order with runs of digits, Latin and symbols kept
    // left to right, brackets mirrored. Diacritics are dropped or kept; ASCII digits may become
    // Arabic-Indic. Main thread only: a call's options are held for that call.
    public static class ArabicShaper
    {
        // Marks an explicit line break inside a single-line source text.
        public const char kLineBreakMarker = '\u2028';
        // An output position that is dropped: the alef a lam-alef ligature absorbed.
        const char kPlaceholder = '\uFFFF';
        const char kIsolatedLam = '\uFEDD';
        const char kHamza = '\uFE80';
        // Letters that never join the letter after them (isolated forms).
        static readonly char[] kNonJoining = { '\uFE80', '\uFE81', '\uFE83', '\uFE85', '\uFE87', '\uFE8D', '\uFEA9',
                                               '\uFEAB', '\uFEAD', '\uFEAF', '\uFB8A', '\uFEED', '\uFEEF' };
        // Alef variants after a lam, each with the code two below its lam-alef ligature's isolated form.
        static readonly char[,] kLamAlef = { { '\uFE87', '\uFEF7' }, { '\uFE8D', '\uFEF9' }, { '\uFE83', '\uFEF5' },
                                             { '\uFE81', '\uFEF3' } };

        static bool keepDiacritics;
        static bool arabicDigits;

        public static string Shape(string text) { return Shape(text, false, true); }

        public static string Shape(string text, bool keepDiacritics, bool arabicDigits)
        {
            if (text == null)
                return "";
            ArabicShaper.keepDiacritics = keepDiacritics;
            ArabicShaper.arabicDigits = arabicDigits;
            string newline = Environment.NewLine;
            text = text.Replace(kLineBreakMarker.ToString(), newline);
            if (!text.Contains(newline))
                return ShapeLine(text);
            string[] lines = text.Split(new string[] { newline }, StringSplitOptions.None);
            if (lines.Length <= 1)
                return ShapeLine(text);
            var shaped = new string[lines.Length];
            for (int i = 0; i < lines.Length; ++i)
                shaped[i] = ShapeLine(lines[i]);
            return string.Join(newline, shaped);
        }

        public static string ShapeLine(string line)
        {
            List<DiacriticMark> marks;
            line = RemoveDiacritics(line, out marks);
            char[] working = line.ToCharArray();
            char[] output = line.ToCharArray();
            for (int i = 0; i < working.Length; ++i)
                working[i] = ArabicLetterTable.ToIsolated(working[i]);

            for (int i = 0; i < working.Length; ++i)
            {
                bool skip = false;
                if (working[i] == kIsolatedLam && i < working.Length - 1)
                {
                    for (int k = 0; k < kLamAlef.GetLength(0); ++k)
                    {
                        if (working[i + 1] != kLamAlef[k, 0])
                            continue;
                        working[i] = kLamAlef[k, 1];
                        output[i + 1] = kPlaceholder;
                        skip = true;
                        break;
                    }
                }
                if (!IsExempt(working[i]))
                {
                    if (TakesMedialForm(working, i))
                        output[i] = (char)(working[i] + 3);
                    else if (TakesFinalForm(working, i))
                        output[i] = (char)(working[i] + 1);
                    else if (TakesInitialForm(working, i))
                        output[i] = (char)(working[i] + 2);
                }
                if (skip)
                    ++i;
                if (arabicDigits && i < working.Length && working[i] >= '0' && working[i] <= '9')
                    output[i] = (char)('\u0660' + (working[i] - '0'));
            }
            if (keepDiacritics)
                output = RestoreDiacritics(output, marks);
            return VisualOrder(output);
        }

        static string VisualOrder(char[] forms)
        {
            var result = new StringBuilder(forms.Length);
            var run = new List<char>();
            int last = forms.Length - 1;
            for (int i = last; i >= 0; --i)
            {
                char c = forms[i];
                bool inside = i > 0 && i < last;
                if (IsPunctuation(c) && inside && (IsPunctuation(forms[i - 1]) || IsPunctuation(forms[i + 1])))
                    result.Append(Mirror(c));
                else if (c == ' ' && inside && IsLetterOrNumber(forms[i - 1]) && IsLetterOrNumber(forms[i + 1]))
                    run.Add(c);
                else if (IsNumber(c) || IsLower(c) || IsUpper(c) || IsSymbol(c) || IsPunctuation(c))
                    run.Add(Mirror(c));
                else if (char.IsSurrogate(c))
                    run.Add(c);
                else
                {
                    FlushRun(run, result);
                    if (c != kPlaceholder)
                        result.Append(c);
                }
            }
            FlushRun(run, result);
            return result.ToString();
        }

        static void FlushRun(List<char> run, StringBuilder result)
        {
            for (int k = run.Count - 1; k >= 0; --k)
                result.Append(run[k]);
            run.Clear();
        }

        static char Mirror(char c)
        {
            switch (c)
            {
            case '(': return ')';
            case ')': return '(';
            case '<': return '>';
            case '>': return '<';
            default: return c;
            }
        }

        static string RemoveDiacritics(string line, out List<DiacriticMark> marks)
        {
            marks = new List<DiacriticMark>();
            var letters = new StringBuilder(line.Length);
            for (int i = 0; i < line.Length; ++i)
            {
                if (IsDiacritic(line[i]))
                    marks.Add(new DiacriticMark(line[i], i));
                else
                    letters.Append(line[i]);
            }
            return letters.ToString();
        }

        // Each mark goes back to its recorded index; the letters fill the other positions in order.
        static char[] RestoreDiacritics(char[] letters, List<DiacriticMark> marks)
        {
            var result = new char[letters.Length + marks.Count];
            var taken = new bool[result.Length];
            foreach (DiacriticMark mark in marks)
            {
                if (mark.index >= 0 && mark.index < result.Length)
                {
                    result[mark.index] = mark.mark;
                    taken[mark.index] = true;
                }
            }
            int next = 0;
            for (int i = 0; i < result.Length && next < letters.Length; ++i)
                if (!taken[i])
                    result[i] = letters[next++];
            return result;
        }

        static bool IsDiacritic(char c) { return c >= '\u064B' && c <= '\u0653'; }

        static bool IsNonJoining(char c) { return Array.IndexOf(kNonJoining, c) >= 0; }

        static bool IsExempt(char c)
        {
            if (IsPunctuation(c) || IsNumber(c) || IsLower(c) || IsUpper(c) || IsSymbol(c))
                return true;
            bool presentation = (c >= '\uFE70' && c <= '\uFEFF') || c == '\uFB56' || c == '\uFB7A' || c == '\uFB8A' ||
                                c == '\uFB92';
            return !presentation || c == 'a' || c == '>' || c == '<' || c == '\u061B';
        }

        static bool TakesMedialForm(char[] w, int i)
        {
            if (i <= 0 || i >= w.Length - 1)
                return false;
            char prev = w[i - 1], cur = w[i], next = w[i + 1];
            if (cur == ' ' || IsNonJoining(cur))
                return false;
            if (IsNonJoining(prev) || prev == '>' || prev == '<' || prev == ' ' || prev == '*' || IsPunctuation(prev))
                return false;
            return next != ' ' && next != '\r' && next != 'A' && next != '>' && next != '<' && next != kHamza &&
                   !IsPunctuation(next);
        }

        static bool TakesFinalForm(char[] w, int i)
        {
            if (i <= 0 || i >= w.Length)
                return false;
            char prev = w[i - 1], cur = w[i];
            if (prev == ' ' || prev == '*' || prev == 'A' || prev == '>' || prev == '<' || IsNonJoining(prev) ||
                IsPunctuation(prev))
                return false;
            return cur != ' ' && cur != kHamza;
        }

        static bool TakesInitialForm(char[] w, int i)
        {
            if (i < 0 || i >= w.Length - 1)
                return false;
            if (i > 0)
            {
                char prev = w[i - 1];
                bool breaks = prev == ' ' || prev == '*' || prev == 'A' || prev == '>' || prev == '<' ||
                              IsPunctuation(prev) || IsNonJoining(prev);
                if (!breaks)
                    return false;
            }
            char cur = w[i], next = w[i + 1];
            if (cur == ' ' || IsNonJoining(cur))
                return false;
            return next != ' ' && !IsPunctuation(next) && next != kHamza;
        }

        static bool IsLetterOrNumber(char c) { return IsLower(c) || IsUpper(c) || IsNumber(c); }

        static bool IsLower(char c) { return char.GetUnicodeCategory(c) == UnicodeCategory.LowercaseLetter; }

        static bool IsUpper(char c) { return char.GetUnicodeCategory(c) == UnicodeCategory.UppercaseLetter; }

        static bool IsNumber(char c)
        {
            UnicodeCategory category = char.GetUnicodeCategory(c);
            return category == UnicodeCategory.DecimalDigitNumber || category == UnicodeCategory.LetterNumber ||
                   category == UnicodeCategory.OtherNumber;
        }

        static bool IsPunctuation(char c) { return char.IsPunctuation(c); }

        static bool IsSymbol(char c) { return char.IsSymbol(c); }
    }
}
