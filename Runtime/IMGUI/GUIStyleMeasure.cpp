/*
 * Measures styled content without drawing it and maps cursor indices to pixels and back. The
 * height, cursor position and cursor index go through GetGUIStyleMeasuringLayout, so they agree
 * with one another for the same style, rect and content. The width range asks TextMeshGenerator
 * for its own unwrapped layout instead, and the fitting count adds up single character advances. A
 * missing font or layout gives a zero result rather than an error.
 */
#include "Runtime/IMGUI/GUIStyleMeasure.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
const int kMeasureImageLeft = 0, kMeasureImageAbove = 1, kMeasureImageOnly = 2;
const float kMeasureTabSize = 16.0f;
const float kMeasuringHeight = 1000.0f;
const float kWrappedMinimumWidth = 32.0f;

GUIRect InnerRect(const GUIStyle& style, const GUIRect& rect)
{
    const RectOffset& p = style.m_Padding;
    return GUIRect(rect.x + float(p.left), rect.y + float(p.top), rect.width - float(p.left + p.right),
                   rect.height - float(p.top + p.bottom));
}
} // namespace

// The layout takes the padding off the width it is given, so the whole control width goes in and
// only the vertical padding is added at the end. Image and text heights are combined by the image
// position first.
float CalcGUIStyleHeight(const GUIStyle& style, const GUIContentData& content, float width)
{
    if (style.m_FixedHeight != 0.0f)
        return style.m_FixedHeight;
    Vector2f text(0.0f, 0.0f);
    if (content.textLength > 0 && style.m_ImagePosition != kMeasureImageOnly)
        if (TextMeshGenerator* layout =
                GetGUIStyleMeasuringLayout(style, GUIRect(0.0f, 0.0f, width, kMeasuringHeight), content))
            text = Vector2f(layout->GetWidth(), layout->GetHeight());
    const Vector2f image = GetGUIContentImageSize(style, content);
    const float height = CombineGUIContentSizes(style.m_ImagePosition, image, text).y;
    return height + float(style.m_Padding.top + style.m_Padding.bottom);
}

void CalcGUIStyleMinMaxWidth(const GUIStyle& style, const GUIContentData& content, float& minWidth, float& maxWidth)
{
    // Zero means "not fixed"; a fixed width is both limits and gets no padding added.
    if (style.m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = style.m_FixedWidth;
        return;
    }
    maxWidth = 0.0f;
    Font* font = GetGUIStyleFont(style);
    if (font && content.textLength > 0 && style.m_ImagePosition != kMeasureImageOnly)
    {
        // The default font measures at its own size: size and style belong to a style's own font.
        const bool ownFont = style.m_Font.GetInstanceID() != 0 && font->GetInstanceID() == style.m_Font.GetInstanceID();
        if (TextMeshGenerator* layout = TextMeshGenerator::Get(
                content.text, content.textLength, font, style.m_Alignment, 3, 0.0f, kMeasureTabSize, 1.0f,
                style.m_RichText, true, 0xFFFFFFFFu, ownFont ? style.m_FontSize : 0, ownFont ? style.m_FontStyle : 0))
            maxWidth = layout->GetWidth();
    }
    // The minimum never exceeds the maximum: wrapped text 200 wide gives 32, but wrapped text 20
    // wide keeps 20.
    minWidth = style.m_WordWrap && maxWidth >= kWrappedMinimumWidth ? kWrappedMinimumWidth : maxWidth;
    const float image = GetGUIContentImageSize(style, content).x;
    // An image to the left widens both limits, while one above only sets a floor. Wrapped text 200
    // wide with a 16-wide image on the left and a padding of 4 + 4 gives 32 + 16 + 8 = 56 and 200
    // + 16 + 8 = 224.
    if (image > 0.0f)
    {
        if (style.m_ImagePosition == kMeasureImageOnly)
            minWidth = maxWidth = image;
        else if (style.m_ImagePosition == kMeasureImageAbove)
            minWidth = std::max(minWidth, image), maxWidth = std::max(maxWidth, image);
        else if (style.m_ImagePosition == kMeasureImageLeft)
            minWidth += image, maxWidth += image;
    }
    const float padding = float(style.m_Padding.left + style.m_Padding.right);
    minWidth += padding;
    maxWidth += padding;
}

float GetGUIStyleLineHeight(const GUIStyle& style)
{
    const Font* font = GetGUIStyleFont(style);
    return font ? font->GetLineSpacing(style.m_FontSize) : 0.0f;
}

int GetGUIStyleCharactersFittingWidth(const GUIStyle& style, const uint16_t* text, int length, float width)
{
    Font* font = GetGUIStyleFont(style);
    if (!font || !text || length <= 0)
        return 0;
    // The characters are requested before the loop reads their advances.
    font->RequestCharactersInTexture(text, length, 0, 0, nullptr, 0);
    const float room = width - float(style.m_Padding.left + style.m_Padding.right);
    float sum = 0.0f;
    for (int i = 0; i < length; ++i)
    {
        const float advance = font->GetCharacterAdvance(text[i], style.m_FontSize, style.m_FontStyle);
        // Gives up at once with -1, even when earlier characters did fit, so callers must test for
        // it before using the result as a count.
        if (advance == 0.0f)
            return -1;
        sum += advance;
        // An exact fit still counts. With room for 25 and advances of 10 the sums are 10, 20 and
        // 30, so the third character (i = 2) overflows and 2 is returned.
        if (sum > room)
            return i;
    }
    return length;
}

Vector2f GetGUIStyleCursorPixelPosition(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content,
                                        int index)
{
    TextMeshGenerator* layout = GetGUIStyleMeasuringLayout(style, rect, content);
    if (!layout)
        return Vector2f(0.0f, 0.0f);
    const GUIRect inner = InnerRect(style, rect);
    const float box[4] = {inner.x, inner.y, inner.width, inner.height};
    // The layout knows only the padded box, so both style offsets are added here;
    // GetGUIStyleCursorStringIndex must subtract the same two.
    return layout->GetCursorPosition(box, index) + style.m_ContentOffset + style.m_ClipOffset;
}

int GetGUIStyleCursorStringIndex(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content,
                                 Vector2f point)
{
    TextMeshGenerator* layout = GetGUIStyleMeasuringLayout(style, rect, content);
    if (!layout)
        return 0;
    const GUIRect inner = InnerRect(style, rect);
    const float box[4] = {inner.x, inner.y, inner.width, inner.height};
    // The offsets come off the point first, which brings it back into the space the layout was
    // built in.
    return layout->GetCursorIndexAtPosition(box, point - style.m_ContentOffset - style.m_ClipOffset);
}
