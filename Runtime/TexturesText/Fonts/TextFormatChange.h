#pragma once
// One rich-text tag as the text layout reports it, and the format stack both the layout and the
// font's character requests apply them to.
#include <cstdint>
#include <vector>

struct TextFormatChange
{
    enum Attributes : int
    {
        kBold = 1 << 0,
        kItalic = 1 << 1,
        kColor = 1 << 2,
        kSize = 1 << 3,
        kMaterial = 1 << 4,
        kQuad = 1 << 5, // an image in the text; self-closing
    };
    int position = 0; // first character of the tag
    int length = 0;   // characters the tag occupies
    int attributes = 0;
    uint32_t color = 0xFFFFFFFF;
    int size = 0;
    int materialIndex = 0;
    bool closing = false;             // ends an earlier change
    float quadRect[4] = {0, 0, 1, 1}; // uv x, y, width, height of a quad
};

struct TextFormat
{
    int style = 0;
    uint32_t color = 0xFFFFFFFF;
    int size = 0;
    int materialIndex = 0;
    float rect[4] = {0, 0, 1, 1};
};

struct TextFormatStack
{
    std::vector<TextFormat> entries;

    explicit TextFormatStack(const TextFormat& base) : entries(1, base) {}
    const TextFormat& Top() const { return entries.back(); }
    // A closing change pops (never the base entry); any other pushes a modified copy of the top.
    void Apply(const TextFormatChange& change);
};
