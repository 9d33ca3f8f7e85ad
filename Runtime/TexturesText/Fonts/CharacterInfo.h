#pragma once
// One glyph of a font's character table, and the plain rectangle its texture and quad areas use.
#include <cstdint>

// Serialized as "Rectf"; in pixels or texture coordinates by use.
struct GlyphRect
{
    float x = 0, y = 0, width = 0, height = 0;

    GlyphRect() = default;
    GlyphRect(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}
    bool operator==(const GlyphRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

struct CharacterInfo
{
    uint32_t index = uint32_t(-1); // table index; -1 in an empty slot
    GlyphRect uv;                  // texture coordinates; dynamic glyphs have a negative height
    GlyphRect vert;                // quad relative to pen and baseline, in pixels; negative height
    float width = 0;               // advance in pixels
    int size = 0;                  // 0: the font's own size (not serialized)
    int style = 0;                 // bit 0 bold, bit 1 italic (not serialized)
    int lastUsedFrame = 0;         // FontFrameCounter when last asked for (not serialized)
    bool flipped = false;          // stored rotated in the texture

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The empty slot: index -1 and every other field 0.
inline CharacterInfo EmptyCharacterInfo()
{
    return CharacterInfo();
}

// Ascending (index compared unsigned, size, style): the sorted cache's order.
inline bool CharacterInfoLess(const CharacterInfo& a, uint32_t index, int size, int style)
{
    if (a.index != index)
        return a.index < index;
    if (a.size != size)
        return a.size < size;
    return a.style < style;
}
