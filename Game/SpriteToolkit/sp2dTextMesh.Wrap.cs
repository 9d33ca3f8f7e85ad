using System.Text;
using Flow;
using NorvoEngine;

namespace SpriteToolkit
{
    // Word wrap: breaks the settings' text at spaces so that no line is wider than wrapWidth texels of the
    // font. Japanese breaks anywhere; Arabic arrives in display order and is wrapped from its end, so that
    // its logical first line ends up on top.
    public partial class sp2dTextMesh
    {
        // One builder for every text's update (main thread only): a text that changes often, a count or a
        // health line, then leaves only its new string behind.
        static readonly StringBuilder formatBuilder = new StringBuilder();

        // A text that formats to itself, or to what it formatted to before, keeps that string: only a
        // wrap that changes the text makes a new one.
        public void UpdateFormattedText()
        {
            string source = settings.text;
            FormatTextInto(formatBuilder, source);
            if (Holds(formatBuilder, source))
                formattedText = source;
            else if (!Holds(formatBuilder, formattedText))
                formattedText = formatBuilder.ToString();
        }

        static bool Holds(StringBuilder builder, string text)
        {
            if (text == null || builder.Length != text.Length)
                return false;
            for (int i = 0; i < text.Length; ++i)
            {
                if (builder[i] != text[i])
                    return false;
            }
            return true;
        }

        public string FormatText(string text)
        {
            var target = new StringBuilder();
            FormatTextInto(target, text);
            return target.ToString();
        }

        // The characters a style code takes after its '^' (the code letter included, the '^' not).
        public static int GetStyleCodeLength(char code)
        {
            switch (code)
            {
            case 'c': return 5;
            case 'C': return 9;
            case 'g': return 9;
            case 'G': return 17;
            default: return 0;
            }
        }

        public void FormatTextInto(StringBuilder target, string source)
        {
            source = source ?? "";
            RefreshFontInstance();
            target.Length = 0;
            if (!fontInstance || !settings.formatting || settings.wrapWidth == 0 || fontInstance.texelSize == Vector2.zero)
            {
                target.Append(source);
                return;
            }
            target.EnsureCapacity(source.Length);
            float limit = fontInstance.texelSize.x * settings.wrapWidth;
            LanguageCode language = Language.GetCurrentLanguage();
            if (language == LanguageCode.AR)
                WrapRightToLeft(target, source, limit);
            else
                WrapLeftToRight(target, source, limit, language == LanguageCode.JA);
        }

        float PenStep(sp2dFontChar glyph)
        {
            return ((glyph != null ? glyph.advance : 0f) + settings.characterSpacing) * settings.scale.x;
        }

        // Comparisons with NaN count as fitting.
        bool Fits(float limit, float x, sp2dFontChar glyph)
        {
            float right = x + (glyph != null ? glyph.corner1.x : 0f) * settings.scale.x;
            return !(limit < right);
        }

        void WrapLeftToRight(StringBuilder output, string source, float limit, bool wrapAnywhere)
        {
            float x = 0f, wordX = 0f;
            int lastSpaceOut = -1, lastSpaceIn = -1;
            bool skip = false;
            for (int i = 0; i < source.Length; ++i)
            {
                char c = source[i] == '^' ? '^' : (char)fontInstance.ResolveCode(source[i]);
                if (skip)
                {
                    skip = false;
                    continue;
                }
                if (settings.inlineStyles && c == '^' && i + 1 < source.Length)
                {
                    if (source[i + 1] == '^')
                    {
                        skip = true;
                        output.Append('^');
                    }
                    else
                    {
                        int n = GetStyleCodeLength(source[i + 1]);
                        output.Append(source, i, Mathf.Min(n + 1, source.Length - i));
                        i += n;
                        continue;
                    }
                }
                PlaceCharacter(output, c, wrapAnywhere, limit, ref x, ref wordX, ref lastSpaceOut, ref lastSpaceIn, ref i);
            }
        }

        void WrapRightToLeft(StringBuilder output, string source, float limit)
        {
            float x = 0f, wordX = 0f;
            int lastSpaceOut = -1, lastSpaceIn = -1;
            for (int i = source.Length - 1; i >= 0; --i)
            {
                char c = (char)fontInstance.ResolveCode(source[i]);
                PlaceCharacter(output, c, false, limit, ref x, ref wordX, ref lastSpaceOut, ref lastSpaceIn, ref i);
            }
            output.Append('\n');
            string reversed = Language.ReverseText(output.ToString());
            // Lines were collected last first: put them back in logical order, each in display order.
            var lines = new StringBuilder(reversed.Length);
            int cut = reversed.Length;
            for (int j = reversed.Length - 1; j >= 0; --j)
            {
                if (reversed[j] != '\n' && j != 0)
                    continue;
                lines.Append(reversed, j, cut - j);
                cut = j;
            }
            if (lines.Length > 0)
                lines.Remove(0, 1);
            output.Length = 0;
            output.Append(lines.ToString());
        }

        // Appends one character, breaking the line when it does not fit. A break at the last space drops
        // what followed it and sets i back to that space, so the scan resumes after it.
        void PlaceCharacter(StringBuilder output, char c, bool wrapAnywhere, float limit, ref float x, ref float wordX,
                            ref int lastSpaceOut, ref int lastSpaceIn, ref int i)
        {
            sp2dFontChar glyph = fontInstance.GetChar(c);
            if (c == '\n')
            {
                x = 0f;
                wordX = 0f;
                lastSpaceOut = output.Length;
                lastSpaceIn = i;
                output.Append(c);
                return;
            }
            if (c == ' ' && !wrapAnywhere)
            {
                x += PenStep(glyph);
                wordX = x;
                lastSpaceOut = output.Length;
                lastSpaceIn = i;
                output.Append(c);
                return;
            }
            if (Fits(limit, x, glyph))
            {
                x += PenStep(glyph);
                output.Append(c);
                return;
            }
            if (!(wordX > 0f))
            {
                output.Append('\n');
                x = PenStep(glyph);
                output.Append(c);
                return;
            }
            wordX = 0f;
            x = 0f;
            output.Length = lastSpaceOut + 1;
            output.Append('\n');
            i = lastSpaceIn;
        }
    }
}
