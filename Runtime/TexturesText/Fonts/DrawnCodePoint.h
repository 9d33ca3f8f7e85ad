#pragma once
// Which character the fonts draw at one unit of UTF-16 text: a surrogate pair (an emoji, a character past
// U+FFFF) is one character, drawn at its first unit with its whole code point, and its second unit draws
// nothing. A lone surrogate stands for itself: no face has a glyph for it, so it is drawn as the
// replacement character (Font::RasterizeGlyph).
#include <cstdint>

inline bool IsLeadingSurrogate(int unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

inline bool IsTrailingSurrogate(int unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// The code point drawn at text[index] (0 <= index < length); 0 at the second unit of a pair.
inline int DrawnCodePoint(const uint16_t* text, int length, int index)
{
    const int unit = text[index];
    if (IsLeadingSurrogate(unit) && index + 1 < length && IsTrailingSurrogate(text[index + 1]))
        return 0x10000 + ((unit - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    if (IsTrailingSurrogate(unit) && index > 0 && IsLeadingSurrogate(text[index - 1]))
        return 0;
    return unit;
}
