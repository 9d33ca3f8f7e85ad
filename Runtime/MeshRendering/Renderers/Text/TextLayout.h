#pragma once
// Lays a UTF-16 text out for one font: rich-text tags, word wrap at the wrap width, tabs, kerning,
// quads, up to 8 materials and a box height that the text may or may not fit. Four vertices per
// character (zero-area for tags, spaces, tabs and line breaks), so vertex 4 * i belongs to character
// i; six indices per drawn character in its material's list. The layout's y grows downwards.
#include <cfloat>
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Font;

struct TextLayoutSettings
{
    Font* font = nullptr;
    int fontSize = 0; // 0: the font's own
    int fontStyle = 0;
    float scale = 1;     // size tags and the base size are multiplied by it
    float wrapWidth = 0; // pixels; 0: no wrapping
    float boxHeight = FLT_MAX;
    int tabSpaces = 4; // a tab stop every this many space advances
    float lineSpacing = 1;
    int lineAlignment = 0; // 0 left, 1 centre, 2 right
    bool richText = false;
    bool pixelCorrect = false;
    uint32_t color = 0xFFFFFFFF;        // r, g, b, a bytes, r lowest
    bool generateBeyondExtents = false; // go on past the box height, only reporting the misfit
};

struct TextLayoutLine
{
    int firstCharacter;
    float height;
};

struct TextLayoutResult
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> colors;
    std::vector<std::vector<uint16_t>> indices; // one list per material
    std::vector<Vector2f> characterPositions;   // one per character and one after the last
    std::vector<float> advances;                // per character, 0 for line breaks
    std::vector<TextLayoutLine> lines;
    float width = 0;
    float height = 0;
    float lineHeight = 0; // of the base size (or the smallest tagged size), times line spacing
    int baseSize = 0;
    bool fits = true;
};

enum
{
    kMaxTextLayoutCharacters = 16382, // four 16-bit indexed vertices each
    kMaxTextLayoutMaterials = 8,
};

// Null font: an empty result.
void LayoutText(const uint16_t* text, int length, const TextLayoutSettings& settings, TextLayoutResult& result);
