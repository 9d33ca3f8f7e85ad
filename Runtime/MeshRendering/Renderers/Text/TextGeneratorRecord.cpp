/*
 * Lays out a text and converts the result into vertices, character and line records placed around
 * a pivot. PopulateTextGenerator calls LayoutAtSize once, or repeatedly in a binary search when
 * best fit is on, reusing one layout result that must end up holding the chosen size. Anchor and
 * pivot then become a single offset added to every position. The record is marked invalid first
 * and valid last; a null font returns early with the other fields untouched.
 */
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/MeshRendering/Renderers/Text/TextLayout.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
const int kTextGeneratorTabSpaces = 4;

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// One trial at size t: the start size scaled, so size tags scale in proportion.
bool LayoutAtSize(const uint16_t* text, int length, const TextGenerationSettingsData& settings, int startSize, int t,
                  float boxWidth, float boxHeight, TextLayoutResult& result)
{
    TextLayoutSettings layout;
    layout.font = settings.font;
    layout.fontSize = startSize;
    // A start size of 20 tried at 30 gives scale 1.5. The zero test avoids a division by zero.
    layout.scale = startSize != 0 ? float(t) / float(startSize) : 1.0f;
    layout.fontStyle = settings.fontStyle;
    layout.wrapWidth = boxWidth;
    layout.boxHeight = boxHeight;
    layout.tabSpaces = kTextGeneratorTabSpaces;
    layout.lineSpacing = settings.lineSpacing;
    layout.lineAlignment = settings.anchor % 3;
    layout.richText = settings.richText;
    layout.pixelCorrect = true;
    layout.color = settings.color;
    layout.generateBeyondExtents = settings.generateBeyondExtents;
    LayoutText(text, length, layout, result);
    return result.fits;
}
} // namespace

void PopulateTextGenerator(TextGeneratorRecord& record, const uint16_t* text, int length,
                           const TextGenerationSettingsData& settings)
{
    record.valid = false;
    if (!settings.font)
        return;
    // An overflow setting of 1 lifts the limit on that axis, so text neither wraps nor fails to
    // fit there.
    const float boxWidth = settings.horizontalOverflow == 1 ? FLT_MAX : settings.extents.x;
    const float boxHeight = settings.verticalOverflow == 1 ? FLT_MAX : settings.extents.y;
    const int fontSize = settings.fontSize != 0 ? settings.fontSize : settings.font->GetFontSize();

    TextLayoutResult layout;
    int used = fontSize;
    if (!settings.bestFit)
        LayoutAtSize(text, length, settings, fontSize, fontSize, boxWidth, boxHeight, layout);
    else
    {
        // Raising the maximum to at least the minimum keeps the range from being inverted before
        // the start size is clamped to it.
        const int maximum = std::max(settings.bestFitMaxSize, settings.bestFitMinSize);
        const int start = std::min(std::max(fontSize, settings.bestFitMinSize), maximum);
        int lower = settings.bestFitMinSize, upper = maximum, lastFit = start;
        int trial = start;
        for (;;)
        {
            if (LayoutAtSize(text, length, settings, start, trial, boxWidth, boxHeight, layout))
                lastFit = lower = trial;
            else
                upper = trial - 1;
            if (lower >= upper)
                break;
            // Rounds up so the trial always exceeds lower; rounding down would repeat forever on
            // two adjacent sizes. From 20 in the range 10 to 40 with 26 the largest fit, the
            // trials are 20, 30, 25, 27, 26.
            trial = lower + (upper - lower + 1) / 2;
        }
        // The layout holds the last trial, which may have failed, so the accepted size is laid out
        // again.
        if (trial != lastFit)
            LayoutAtSize(text, length, settings, start, lastFit, boxWidth, boxHeight, layout);
        used = lastFit;
    }
    record.fontSizeUsedForBestFit = used;

    // Anchor 5 gives column 2, row 1; values outside 0 to 8 fall back to the first of each.
    int column = settings.anchor >= 0 && settings.anchor <= 8 ? settings.anchor % 3 : 0;
    int row = settings.anchor >= 0 && settings.anchor <= 8 ? settings.anchor / 3 : 0;
    if (boxHeight < layout.lineHeight)
        row = 0;
    // Uses the extents instead of boxWidth and boxHeight, which may be FLT_MAX.
    const float W = settings.horizontalOverflow == 1 && settings.measureExtents ? layout.width : settings.extents.x;
    const float H = settings.verticalOverflow == 1 && settings.measureExtents ? layout.height : settings.extents.y;
    record.extents = Vector2f(W, H);
    // Offsets are rounded to whole units: height 31 in 100 leaves 34.5, which becomes 35.
    const float columnOffsets[3] = {0, RoundHalfUp(W / 2), RoundHalfUp(W)};
    const float rowOffsets[3] = {0, RoundHalfUp((H - layout.height) / 2), RoundHalfUp(H - layout.height)};
    const float ox = columnOffsets[column] - W * settings.pivot.x;
    const float oy = rowOffsets[row] - H * (1 - settings.pivot.y);

    record.vertices.resize(layout.positions.size());
    for (size_t i = 0; i < layout.positions.size(); ++i)
    {
        UIVertex& vertex = record.vertices[i];
        vertex = UIVertex();
        // Layout y grows downwards and the output y upwards, hence the negation here and the 1 -
        // pivot.y above.
        vertex.position = Vector3f(layout.positions[i].x + ox, -(layout.positions[i].y + oy), 0);
        vertex.color = layout.colors[i];
        vertex.uv0 = layout.uvs[i];
    }
    record.characters.resize(layout.characterPositions.size());
    for (size_t i = 0; i < layout.characterPositions.size(); ++i)
    {
        const Vector2f& p = layout.characterPositions[i];
        // Positions may outnumber advances; those extra entries, like newlines, get width 0.
        const bool lineBreak = i >= layout.advances.size() || (i < size_t(length) && text[i] == '\n');
        record.characters[i] = UICharacterInfo{p.x + ox, -(p.y + oy), lineBreak ? 0.0f : layout.advances[i]};
    }
    record.lines.resize(layout.lines.size());
    for (size_t i = 0; i < layout.lines.size(); ++i)
        record.lines[i] = UILineInfo{layout.lines[i].firstCharacter, int(layout.lines[i].height)};
    record.vertexCount = int(record.vertices.size());
    record.valid = true;
}
