/*
 * Draws a style together with a text field's cursor, selection or composition underline. The
 * measuring functions turn character indices into pixel positions, and FillRect paints plain
 * rectangles there with the built-in white texture. DrawGUIStyleWithTextSelection rounds the rect
 * and picks the look once, then uses both for every layer so that they line up. The layers depend
 * on their order: background, then cursor or selection, then the text on top.
 */
#include "Runtime/IMGUI/GUIStyleTextSelection.h"

#include <algorithm>
#include <cmath>

#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/IMGUI/GUIStyleMeasure.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
ColorRGBAf Tint(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

void FillRect(const GUIRect& rect, const ColorRGBAf& color)
{
    // Empty and negative sizes are dropped, which lets DrawSelection pass a middle band of height
    // 0.
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    if (Texture2D* white = BuiltinTextures::GetWhiteTexture())
        DrawGUITextureClipped(white, rect, 0, 0, 0, 0, color);
}

GUIRect ContentRect(const GUIStyle& style, const GUIRect& rect)
{
    const RectOffset& p = style.m_Padding;
    return GUIRect(rect.x + float(p.left), rect.y + float(p.top), rect.width - float(p.left + p.right),
                   rect.height - float(p.top + p.bottom));
}

Vector2f CursorAt(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content, int index)
{
    // The measured position includes the clip offset; the marks here are drawn without it, so it
    // is taken off again.
    return GetGUIStyleCursorPixelPosition(style, rect, content, index) - style.m_ClipOffset;
}

void DrawCompositionUnderline(const GUIStyle& style, const GUIState& state, const GUIRect& rect,
                              const GUIContentData& content, int first, int last)
{
    const float lineHeight = GetGUIStyleLineHeight(style);
    const GUIRect c = ContentRect(style, rect);
    const Vector2f from = CursorAt(style, rect, content, first), to = CursorAt(style, rect, content, last);
    const float step = std::ceil(lineHeight);
    // The underline grows with the font but is never thinner than a pixel: a line height of 16
    // gives 0.48, raised to 1, and one of 50 gives 1.5.
    const float thickness = std::max(1.0f, 0.03f * lineHeight);
    const ColorRGBAf color = Tint(style.m_Normal.m_TextColor, Tint(state.color, state.contentColor));
    if (style.m_TextClipping == 1)
        SetGUIClipTextureRect(c);
    // One pass per text line. The test on step matters without a font: the line height is then 0,
    // y would never advance and the loop would not end.
    for (float y = from.y; step > 0.0f && y <= to.y; y += step)
    {
        // The first line starts at the first character and later ones at the content's left edge.
        // A line runs to the right edge unless the next step would pass to.y, which makes it the
        // last and ends it at to.x.
        const float left = y == from.y ? from.x : c.x;
        const float right = y + step > to.y ? to.x : c.x + c.width;
        FillRect(GUIRect(left, y + 0.95f * lineHeight, right - left + 1.0f, thickness), color);
    }
    // Puts back the visible rect of the clip stack, so that later drawing is not cut to this
    // field's content.
    if (style.m_TextClipping == 1)
        SetGUIClipTextureRect(state.clipStack.GetVisibleRect());
}

void DrawSelection(const GUIStyle& style, const GUIState& state, const GUIRect& rect, const GUIContentData& content,
                   int first, int last, const ColorRGBAf& selectionColor)
{
    // The selection may have been made backwards; the bands below need the earlier index first.
    if (first > last)
        std::swap(first, last);
    const float lineHeight = GetGUIStyleLineHeight(style);
    const GUIRect c = ContentRect(style, rect);
    const Vector2f from = CursorAt(style, rect, content, first), to = CursorAt(style, rect, content, last);
    const ColorRGBAf color = Tint(selectionColor, state.color);
    if (from.y == to.y)
    {
        FillRect(GUIRect(from.x, from.y, to.x - from.x + 1.0f, lineHeight), color);
        return;
    }
    // Three bands: the rest of the first line, the full lines between, and the start of the last
    // line. With a line height of 16, from.y = 10 and to.y = 42, the middle band starts at 26 and
    // is 42 - 10 - 16 = 16 high; with to.y = 26 it is 0 high and not drawn.
    FillRect(GUIRect(from.x, from.y, c.x + c.width - from.x, lineHeight), color);
    FillRect(GUIRect(c.x, from.y + lineHeight, c.width, to.y - from.y - lineHeight), color);
    FillRect(GUIRect(c.x, to.y, to.x - c.x, lineHeight), color);
}
} // namespace

void DrawGUIStyleCursor(const GUIStyle& style, GUIState& state, const GUIRect& rect, const GUIContentData& content,
                        int index, const ColorRGBAf& color)
{
    if (!state.enabled)
        return;
    const Vector2f at = CursorAt(style, rect, content, index);
    FillRect(GUIRect(at.x, at.y, 1.0f, GetGUIStyleLineHeight(style)), Tint(color, state.color));
}

void DrawGUIStyleWithTextSelection(const GUIStyle& style, GUIState& state, const GUIRect& rect,
                                   const GUIContentData& content, bool isHover, bool isActive, bool on,
                                   bool hasKeyboardFocus, const GUITextSelection& selection)
{
    const GUIRect drawRect = RoundGUIStyleDrawRect(style, rect);
    const GUIStyleState& look = GetGUIStyleState(style, state, isHover, isActive, on, hasKeyboardFocus);
    DrawGUIStyleBackground(style, state, drawRect, look);
    // Without keyboard focus no cursor, selection or underline is drawn, whatever the selection
    // holds.
    if (hasKeyboardFocus)
    {
        if (selection.drawAsComposition)
        {
            DrawCompositionUnderline(style, state, drawRect, content, selection.firstIndex, selection.lastIndex);
            DrawGUIStyleCursor(style, state, drawRect, content, selection.lastIndex, selection.cursorColor);
        }
        else if (selection.firstIndex == selection.lastIndex)
        {
            // A cursor after the last character, at the right edge, stays inside the field.
            const GUIRect c = ContentRect(style, drawRect);
            const Vector2f at = CursorAt(style, drawRect, content, selection.lastIndex);
            GUIRect cursor(at.x, at.y, 1.0f, GetGUIStyleLineHeight(style));
            // With the content box ending at x = 105, a cursor at 105 would lie just outside it,
            // so it moves to 104.
            if (selection.lastIndex >= content.textLength && at.x >= c.x + c.width)
                cursor.x -= 1.0f;
            if (state.enabled)
                FillRect(cursor, Tint(selection.cursorColor, state.color));
        }
        else
            DrawSelection(style, state, drawRect, content, selection.firstIndex, selection.lastIndex,
                          selection.selectionColor);
    }
    // Comes last so that the selection's fill lies behind the text instead of covering it.
    DrawGUIStyleContent(style, state, drawRect, content, look);
}
