#pragma once
// The native record behind the managed TextGenerator: a text laid out for UI drawing inside extents,
// with the UI's y growing upwards, optionally at the largest size that fits (best fit).
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/Vector4f.h"

class Font;

// 60 bytes, as the managed side reads it.
struct UIVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color; // r, g, b, a bytes, r lowest
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;
};

struct UICharacterInfo
{
    float x, y, advance;
};

struct UILineInfo
{
    int firstCharacter;
    int height;
};

// Fields in the order of the managed TextGenerationSettings.
struct TextGenerationSettingsData
{
    Font* font = nullptr;
    uint32_t color = 0xFFFFFFFF;
    int fontSize = 0; // 0: the font's own
    float lineSpacing = 1;
    int fontStyle = 0;
    bool richText = true;
    bool bestFit = false;
    int bestFitMinSize = 0;
    int bestFitMaxSize = 0;
    int verticalOverflow = 0;   // 1: no height limit
    int horizontalOverflow = 0; // 1: no wrapping
    bool measureExtents = false;
    int anchor = 0; // 0..8, upper left to lower right
    Vector2f extents;
    Vector2f pivot;
    bool generateBeyondExtents = false;
};

struct TextGeneratorRecord
{
    std::vector<UIVertex> vertices;
    std::vector<UICharacterInfo> characters;
    std::vector<UILineInfo> lines;
    bool valid = false;
    Vector2f extents;
    int vertexCount = 0;
    int fontSizeUsedForBestFit = 0;
};

// Lays `text` out into the record; without a font the record stays invalid.
void PopulateTextGenerator(TextGeneratorRecord& record, const uint16_t* text, int length,
                           const TextGenerationSettingsData& settings);
