// Lists, for every font in use, the text graphics that draw with it, and tells them when the engine
// rebuilds that font's glyph texture, so they regenerate with the new glyph coordinates. A font keeps its
// entry and its subscription for the life of the process, even when its list empties.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public static class FontTextureTracker
    {
        static readonly Dictionary<Font, List<TextGraphic>> s_TrackedTexts = new Dictionary<Font, List<TextGraphic>>();

        // Remembers its font for the font's texture-rebuilt callback.
        sealed class FontListener
        {
            readonly Font m_Font;

            public FontListener(Font font) { m_Font = font; }

            public void RebuildTextsForFont() { FontTextureTracker.RebuildTextsForFont(m_Font); }
        }

        public static void TrackText(TextGraphic text)
        {
            Font font = text.font;
            if (font == null)
                return;
            List<TextGraphic> texts;
            if (!s_TrackedTexts.TryGetValue(font, out texts))
            {
                texts = new List<TextGraphic>();
                s_TrackedTexts.Add(font, texts);
                font.textureRebuildCallback += new FontListener(font).RebuildTextsForFont;
            }
            if (!texts.Contains(text))
                texts.Add(text);
        }

        public static void UntrackText(TextGraphic text)
        {
            Font font = text.font;
            if (font == null)
                return;
            List<TextGraphic> texts;
            if (s_TrackedTexts.TryGetValue(font, out texts))
                texts.Remove(text);
        }

        // A copy of the list is told, so a text that leaves the list while it is told (a destroyed one
        // untracks itself) hides no other from this pass.
        public static void RebuildTextsForFont(Font font)
        {
            List<TextGraphic> texts;
            if (font == null || !s_TrackedTexts.TryGetValue(font, out texts))
                return;
            List<TextGraphic> told = SharedListPool<TextGraphic>.Get();
            told.AddRange(texts);
            for (int i = 0; i < told.Count; ++i)
                told[i].OnFontTextureChanged();
            SharedListPool<TextGraphic>.Release(told);
        }
    }
}
