/*
 * Turns a UTF-16 string into glyph quads, caret positions and line records, walking the text once
 * with a pen. LayoutText clears the result, limits the length and runs one Layouter, whose Prepare
 * step must come first: it parses the tags, requests the glyphs and sizes the arrays that the walk
 * fills by index. The walk applies tag changes as it meets them and places characters on the open
 * line. Alignment and vertical shift wait until FinishLine closes that line, because its width and
 * tallest character are known only then.
 */
#include "Runtime/MeshRendering/Renderers/Text/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Renderers/Text/RichTextTags.h"
#include "Runtime/TexturesText/Fonts/DrawnCodePoint.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/TextFormatChange.h"

namespace
{
float RoundLayout(float value)
{
    return std::floor(value + 0.5f);
}

// One layout in progress; the lambdas of a single function would hide the line bookkeeping.
class Layouter
{
  public:
    Layouter(const uint16_t* text, int length, const TextLayoutSettings& settings, TextLayoutResult& result)
        : m_Text(text), m_Length(length), m_Settings(settings), m_Font(*settings.font), m_Result(result)
    {
    }

    void Run();

  private:
    float LineHeightAt(int size) const
    {
        const float height = m_Font.GetLineSpacing(size) * m_Settings.lineSpacing;
        return m_Settings.pixelCorrect ? RoundLayout(height) : height;
    }
    int SizeOf(const TextFormat& format) const { return format.size == 0 ? m_Result.baseSize : format.size; }
    void Prepare();
    void SetEmptyQuad(int character);
    void PlaceQuad(int character, const float corners[4], const float uv[4], bool flipped, const TextFormat& format);
    void ApplyChange(const TextFormatChange& change, TextFormatStack& stack);
    float FinishLine(int end, float width);
    // After a line break in the middle of the text: false when the layout stops there.
    bool RoomForNextLine();
    void MoveWordToNextLine(int end);
    float Kerning(int previous, int code);

    const uint16_t* m_Text;
    int m_Length;
    const TextLayoutSettings& m_Settings;
    Font& m_Font;
    TextLayoutResult& m_Result;
    std::vector<TextFormatChange> m_Changes;
    std::vector<float> m_CharacterLineHeights;
    float m_TabPixels = 0;
    float m_Pen = 0, m_LineY = 0, m_Widest = 0, m_CurrentLineHeight = 0;
    int m_LineStart = 0, m_WordStart = 0;
    float m_WordStartPen = 0;
};

void Layouter::Prepare()
{
    if (m_Settings.richText)
        ParseRichTextTags(m_Text, m_Length, m_Settings.scale, m_Changes);
    const int ownSize = m_Font.GetFontSize();
    m_Result.baseSize =
        int(RoundLayout(m_Settings.scale * float(m_Settings.fontSize != 0 ? m_Settings.fontSize : ownSize)));
    // One pass over the opening changes finds the number of index lists and the smallest tagged
    // size, INT_MAX meaning no size tag. An index of 8 or more is reported and drawn with material
    // 0. Indices 0 and 3 give four lists, so that a material's index is also its list's index.
    int materials = 1, smallestSize = INT_MAX;
    for (TextFormatChange& change : m_Changes)
    {
        if (change.closing)
            continue;
        if ((change.attributes & TextFormatChange::kMaterial) && change.materialIndex >= kMaxTextLayoutMaterials)
        {
            char message[64];
            std::snprintf(message, sizeof(message), "Only %d materials are allowed per TextMesh.",
                          int(kMaxTextLayoutMaterials));
            NORVO_ERROR(message);
            change.materialIndex = 0;
        }
        if (change.attributes & TextFormatChange::kMaterial)
            materials = std::max(materials, std::max(0, change.materialIndex) + 1);
        if (change.attributes & TextFormatChange::kSize)
            smallestSize = std::min(smallestSize, change.size == 0 ? m_Result.baseSize : change.size);
    }
    m_Result.indices.assign(size_t(materials), std::vector<uint16_t>());

    // The space is requested on its own because the tab width needs its advance even when the text
    // holds none. Both requests come before any advance or glyph rect is read, here and in Run.
    const uint16_t space = ' ';
    m_Font.RequestCharactersInTexture(&space, 1, m_Result.baseSize, m_Settings.fontStyle, nullptr, 0);
    m_Font.RequestCharactersInTexture(m_Text, m_Length, m_Result.baseSize, m_Settings.fontStyle, m_Changes.data(),
                                      int(m_Changes.size()));
    const float spaceAdvance = m_Font.GetCharacterAdvance(' ', m_Result.baseSize, m_Settings.fontStyle);
    // Tabs are whole pixels: 4 spaces of 5.3 give 21. A font without a space advance counts 4
    // pixels for each space.
    m_TabPixels = std::trunc(float(m_Settings.tabSpaces) * (spaceAdvance != 0 ? spaceAdvance : 4.0f));
    m_Result.lineHeight = LineHeightAt(smallestSize == INT_MAX ? m_Result.baseSize : smallestSize);
    m_Result.fits = m_Settings.boxHeight >= m_Result.lineHeight;

    const size_t count = size_t(m_Length);
    m_Result.positions.assign(count * 4, Vector3f(0, 0, 0));
    m_Result.uvs.assign(count * 4, Vector2f(0, 0));
    m_Result.colors.assign(count * 4, m_Settings.color);
    m_Result.characterPositions.assign(count + 1, Vector2f(0, 0));
    m_Result.advances.assign(count, 0.0f);
    m_CharacterLineHeights.assign(count + 1, 0.0f);
}

// Puts all four vertices on the pen and adds no indices, so nothing is drawn while vertex
// numbering stays in step with the characters. Run calls it before it knows the character;
// PlaceQuad overwrites the quad of a drawn one.
void Layouter::SetEmptyQuad(int character)
{
    for (int v = 0; v < 4; ++v)
        m_Result.positions[size_t(character) * 4 + size_t(v)] = Vector3f(m_Pen, m_LineY, 0);
}

// corners: left, top, right, bottom; uv: x, y, width, height.
void Layouter::PlaceQuad(int character, const float corners[4], const float uv[4], bool flipped,
                         const TextFormat& format)
{
    Vector3f* quad = &m_Result.positions[size_t(character) * 4];
    quad[0] = Vector3f(corners[0], corners[1], 0);
    quad[1] = Vector3f(corners[2], corners[1], 0);
    quad[2] = Vector3f(corners[2], corners[3], 0);
    quad[3] = Vector3f(corners[0], corners[3], 0);
    Vector2f* t = &m_Result.uvs[size_t(character) * 4];
    t[0] = Vector2f(uv[0], uv[1] + uv[3]);
    t[1] = Vector2f(uv[0] + uv[2], uv[1] + uv[3]);
    t[2] = Vector2f(uv[0] + uv[2], uv[1]);
    t[3] = Vector2f(uv[0], uv[1]);
    if (flipped)
        std::swap(t[0], t[2]);
    for (int v = 0; v < 4; ++v)
        m_Result.colors[size_t(character) * 4 + size_t(v)] = format.color;
    // The clamp keeps the index inside the lists Prepare made, of which there is at least one. The
    // highest character is 16381, so base is at most 65524 and the last vertex 65527, which fits
    // 16 bits.
    const int material = std::min(std::max(0, format.materialIndex), int(m_Result.indices.size()) - 1);
    const uint16_t base = uint16_t(character * 4);
    const uint16_t cornersOrder[6] = {1, 2, 0, 2, 3, 0};
    for (uint16_t corner : cornersOrder)
        m_Result.indices[size_t(material)].push_back(uint16_t(base + corner));
}

// Takes in one tag. The tag's own characters keep their slots, with empty quads and the line
// height that held before it; then the format stack changes. The new line height is worked out
// last, so it counts from the text after the tag.
void Layouter::ApplyChange(const TextFormatChange& change, TextFormatStack& stack)
{
    for (int k = change.position; k < std::min(m_Length, change.position + change.length); ++k)
    {
        m_Result.characterPositions[size_t(k)] = Vector2f(m_Pen, m_LineY);
        m_CharacterLineHeights[size_t(k)] = m_CurrentLineHeight;
        SetEmptyQuad(k);
    }
    stack.Apply(change);
    // An inline quad is drawn in the slot of the tag's last character, hence the test for a length
    // above 0. Its height is the ascent scaled to the current size and its width follows the
    // proportions of quadRect: height 12 with a 2 by 1 rect gives width 24. Its lower edge lies
    // one ascent below the line's top.
    if ((change.attributes & TextFormatChange::kQuad) && !change.closing && change.length > 0)
    {
        const TextFormat& format = stack.Top();
        const float ownSize = float(m_Font.GetFontSize());
        const float h = ownSize != 0 ? m_Font.GetAscent() * float(SizeOf(format)) / ownSize : m_Font.GetAscent();
        const float w = change.quadRect[3] != 0 ? h * (change.quadRect[2] / change.quadRect[3]) : 0;
        const float top = m_LineY + m_Font.GetAscent() - h;
        const float corners[4] = {m_Pen, top, m_Pen + w, m_LineY + m_Font.GetAscent()};
        PlaceQuad(change.position + change.length - 1, corners, change.quadRect, false, format);
        m_Pen += m_Settings.pixelCorrect ? RoundLayout(w) : w;
    }
    m_CurrentLineHeight = LineHeightAt(SizeOf(stack.Top()));
}

// Closes the line from m_LineStart up to, but not including, end and advances m_LineY. The pen and
// m_LineStart are left alone, so a caller that goes on must set them for the next line.
float Layouter::FinishLine(int end, float width)
{
    float lineHeight = 0;
    for (int c = m_LineStart; c < end; ++c)
        lineHeight = std::max(lineHeight, m_CharacterLineHeights[size_t(c)]);
    if (end <= m_LineStart)
        lineHeight = m_CurrentLineHeight;
    float shift = 0;
    if (m_Settings.lineAlignment == 1)
        shift = m_Settings.pixelCorrect ? RoundLayout(-width / 2) : -width / 2;
    else if (m_Settings.lineAlignment == 2)
        shift = -width;
    // A dynamic font's line moves down as its ascent grows beyond that of the font's own size:
    // ascent 12, font spacing 16 and line height 32 at line spacing 1 give 12 * (2 - 1) = 12.
    // Dividing by the line spacing keeps that setting from moving the text inside its line.
    float down = lineHeight - m_Result.lineHeight;
    if (m_Font.IsDynamic())
    {
        const float fontSpacing = m_Font.GetLineSpacingValue();
        down = m_Settings.lineSpacing != 0 && fontSpacing != 0
                   ? m_Font.GetAscent() * (lineHeight / m_Settings.lineSpacing / fontSpacing - 1)
                   : 0;
        if (m_Settings.pixelCorrect)
            down = RoundLayout(down);
    }
    for (int c = m_LineStart; c < end; ++c)
    {
        for (int v = 0; v < 4; ++v)
        {
            Vector3f& p = m_Result.positions[size_t(c) * 4 + size_t(v)];
            p.x += shift;
            p.y += down;
        }
        // Only x follows the quads. The y stays at the line's top, and the generator's cursor
        // search relies on it being equal along a line.
        m_Result.characterPositions[size_t(c)].x += shift;
    }
    m_Result.lines.push_back(TextLayoutLine{m_LineStart, lineHeight});
    m_Widest = std::max(m_Widest, width);
    m_Result.height += lineHeight;
    m_LineY += lineHeight;
    return lineHeight;
}

bool Layouter::RoomForNextLine()
{
    // The height holds finished lines only: 32 so far plus a next line of 16 fails in a box of 40.
    // The misfit is recorded even when generateBeyondExtents lets the layout go on.
    if (m_Result.height + m_CurrentLineHeight <= m_Settings.boxHeight)
        return true;
    m_Result.fits = false;
    return m_Settings.generateBeyondExtents;
}

// The word from m_WordStart to `end` (exclusive) starts the next line.
void Layouter::MoveWordToNextLine(int end)
{
    // The word's quads were already placed on the old line, so they are moved instead of laid out
    // again: with the word starting at 80, a character at 95 goes to 15. FinishLine must run
    // before m_LineStart changes, and it stops at the word's start so that the word adds nothing
    // to the old line's width or height.
    const float moveX = m_WordStartPen;
    const float moveY = FinishLine(m_WordStart, m_WordStartPen);
    for (int c = m_WordStart; c < end; ++c)
    {
        for (int v = 0; v < 4; ++v)
        {
            Vector3f& p = m_Result.positions[size_t(c) * 4 + size_t(v)];
            p.x -= moveX;
            p.y += moveY;
        }
        m_Result.characterPositions[size_t(c)] += Vector2f(-moveX, moveY);
    }
    m_Pen -= moveX;
    m_LineStart = m_WordStart;
    m_WordStartPen = 0;
}

// Pair values are in units of the font's own size: -2 at size 16 becomes -4 at base size 32. The
// base size is used inside size tags too, and the first matching pair wins.
float Layouter::Kerning(int previous, int code)
{
    const FontKerningMap& pairs = m_Font.GetKerningValues();
    if (pairs.empty())
        return 0;
    for (const FontKerningValue& pair : pairs)
        if (pair.first.first == previous && pair.first.second == code)
        {
            const int ownSize = m_Font.GetFontSize();
            float amount = pair.second;
            if (m_Result.baseSize != 0 && ownSize != 0)
                amount *= float(m_Result.baseSize) / float(ownSize);
            return m_Settings.pixelCorrect ? RoundLayout(amount) : amount;
        }
    return 0;
}

void Layouter::Run()
{
    Prepare();
    TextFormat base;
    base.style = m_Settings.fontStyle;
    base.color = m_Settings.color;
    TextFormatStack stack(base);
    m_CurrentLineHeight = LineHeightAt(m_Result.baseSize);
    const float wrap = m_Settings.wrapWidth;
    size_t nextChange = 0;
    int i = 0;
    // The loop includes m_Length itself, so that tags at the very end are applied, the final caret
    // position is stored and the last line is finished. An empty text therefore still gives one
    // line.
    for (; i <= m_Length; ++i)
    {
        // The changes must be in order of position. Each moves i past its tag text and the
        // condition is tested again, so adjoining tags are all applied before the next character.
        while (nextChange < m_Changes.size() && m_Changes[nextChange].position <= i)
        {
            const TextFormatChange& change = m_Changes[nextChange++];
            ApplyChange(change, stack);
            i = std::max(i, change.position + change.length);
        }
        if (i > m_Length)
            break;
        m_Result.characterPositions[size_t(i)] = Vector2f(m_Pen, m_LineY);
        m_CharacterLineHeights[size_t(i)] = m_CurrentLineHeight;
        if (i == m_Length)
        {
            FinishLine(i, m_Pen);
            break;
        }
        SetEmptyQuad(i);
        // A surrogate pair's glyph stands at its first unit; the second takes no room.
        const int code = DrawnCodePoint(m_Text, m_Length, i);
        if (code == 0 && m_Text[i] != 0)
            continue;
        const TextFormat& format = stack.Top();
        const int size = SizeOf(format);
        if (code == '\n')
        {
            FinishLine(i, m_Pen);
            m_Pen = 0;
            m_LineStart = m_WordStart = i + 1;
            m_WordStartPen = 0;
            if (!RoomForNextLine())
                break;
            continue;
        }
        if (code == '\t')
        {
            // The stop lies strictly beyond the pen: with tabs of 20, both 40 and 45 lead to 60. A
            // tab that would pass the wrap width ends the line instead and is used up, so the next
            // line starts behind it at 0.
            const float stop = m_TabPixels > 0 ? (std::floor(m_Pen / m_TabPixels) + 1) * m_TabPixels : m_Pen;
            if (wrap > 0 && stop > wrap)
            {
                FinishLine(i, m_Pen);
                m_Pen = 0;
                m_LineStart = i + 1;
                if (!RoomForNextLine())
                    break;
            }
            else
                m_Pen = stop;
            m_WordStart = i + 1;
            m_WordStartPen = m_Pen;
            continue;
        }
        if (code == ' ')
        {
            const float advance = m_Font.GetCharacterAdvance(' ', size, format.style);
            m_Result.advances[size_t(i)] = advance;
            m_Pen += advance;
            m_WordStart = i + 1;
            m_WordStartPen = m_Pen;
            continue;
        }
        GlyphRect vert, uv;
        bool flipped = false;
        m_Font.GetCharacterRects(code, size, format.style, vert, uv, flipped);
        float advance = m_Font.GetCharacterAdvance(code, size, format.style);
        if (m_Settings.pixelCorrect)
            advance = RoundLayout(advance);
        if (i > 0)
            m_Pen += Kerning(m_Text[i - 1], code);
        // A glyph ending exactly at the wrap width still fits: in 100, pen 92 plus 8 stays and pen
        // 95 plus 8 wraps. The first glyph of a line is placed however wide it is, since breaking
        // before it would only leave an empty line.
        if (wrap > 0 && wrap < m_Pen + advance && i > m_LineStart)
        {
            if (m_WordStart > m_LineStart)
                MoveWordToNextLine(i);
            else
            {
                // A word longer than the line breaks before the character that does not fit.
                FinishLine(i, m_Pen);
                m_Pen = 0;
                m_LineStart = m_WordStart = i;
                m_WordStartPen = 0;
            }
            m_Result.characterPositions[size_t(i)] = Vector2f(m_Pen, m_LineY);
            if (!RoomForNextLine())
                break;
        }
        const float corners[4] = {m_Pen + vert.x, m_LineY - vert.y, m_Pen + vert.x + vert.width,
                                  m_LineY - vert.y - vert.height};
        const float uvRect[4] = {uv.x, uv.y, uv.width, uv.height};
        PlaceQuad(i, corners, uvRect, flipped, format);
        m_Result.advances[size_t(i)] = advance;
        m_Pen += advance;
    }
    // A layout that stopped early leaves the rest of the characters at the pen.
    for (int k = i + 1; k <= m_Length; ++k)
        m_Result.characterPositions[size_t(k)] = Vector2f(m_Pen, m_LineY);
    m_Result.width = m_Settings.pixelCorrect ? RoundLayout(m_Widest) : m_Widest;
}
} // namespace

void LayoutText(const uint16_t* text, int length, const TextLayoutSettings& settings, TextLayoutResult& result)
{
    result = TextLayoutResult();
    if (!settings.font)
        return;
    // Characters beyond the limit are left out. The Layouter keeps references to its arguments, so
    // it must not outlive this call.
    Layouter layouter(text, std::min(std::max(0, length), int(kMaxTextLayoutCharacters)), settings, result);
    layouter.Run();
}
