#pragma once
// The rich-text tags of a UTF-16 text: <b>, <i>, <color=...>, <size=...>, <material=...> with their
// closing forms, and the self-closing <quad ...>. Bad markup is never an error: when the tags do not
// nest, no change is reported and the caller lays the whole text out as it is, tags included.
#include <cstdint>
#include <vector>

#include "Runtime/TexturesText/Fonts/TextFormatChange.h"

// Appends one change per tag in text order; false (and nothing appended) when the tags do not nest.
// Sizes are scaled by `scale` and rounded.
bool ParseRichTextTags(const uint16_t* text, int length, float scale, std::vector<TextFormatChange>& changes);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name (any case) as r, g, b, a bytes, r lowest;
// white for anything else.
uint32_t ParseRichTextColor(const uint16_t* value, int length);
