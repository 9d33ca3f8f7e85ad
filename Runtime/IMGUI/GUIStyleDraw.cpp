/*
 * Measures, lays out and draws a styled control: background, image and text.
 * DrawGUIStyleWithControlID derives hover, active and focus from the shared GUI state and passes
 * them to DrawGUIStyle, which rounds the rectangle, picks a look with GetGUIStyleState, then draws
 * background and content. CalcGUIStyleSize measures through the same text layout and size
 * combination that drawing uses, so a change to either affects both. The drawing steps share the
 * clip-texture rectangle, which each sets before it draws.
 */
#include "Runtime/IMGUI/GUIStyleDraw.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// Values of GUIStyle::m_ImagePosition. Any other value gives a zero combined size and places
// neither image nor text.
const int kImageLeft = 0, kImageAbove = 1, kImageOnly = 2, kTextOnly = 3;
const float kGUITabSize = 16.0f;

float SnapToPixel(float v)
{
    return std::floor(v + 0.5f);
}

// A style read from a file names textures that may not be loaded yet: the reference loads them.
Texture* ResolveGUITexture(int instanceID)
{
    Object* object = PPtrDereference(instanceID);
    // The class check guards the static_cast: an id that names some other kind of object gives
    // null, just like a missing one.
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kTexture))
        return nullptr;
    return static_cast<Texture*>(object);
}

// Can load the texture as a side effect, since it resolves the reference.
bool HasBackground(const GUIStyleState& state)
{
    return ResolveGUITexture(state.m_Background.GetInstanceID()) != nullptr;
}

ColorRGBAf Modulate(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Packs red into the lowest byte and alpha into the highest. Channels are clamped to 0..1 first,
// so overbright tints cannot spill into the neighbouring byte; 0.5 becomes 127.5 and rounds to
// 128.
uint32_t ColorBytes(const ColorRGBAf& color)
{
    auto byte = [](float c) { return uint32_t(SnapToPixel(std::min(1.0f, std::max(0.0f, c)) * 255.0f)); };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

// Width and height turn negative when the padding exceeds the rectangle, so callers must cope with
// that.
GUIRect ShrinkByPadding(const GUIRect& rect, const RectOffset& padding)
{
    return GUIRect(rect.x + float(padding.left), rect.y + float(padding.top),
                   rect.width - float(padding.left + padding.right), rect.height - float(padding.top + padding.bottom));
}

GUIRect IntersectGUIRects(const GUIRect& a, const GUIRect& b)
{
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a zero size, never a negative one.
    return GUIRect(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
}

// Sizes add up along the axis on which image and text follow each other, and the larger one counts
// on the other axis. A 32x32 image with 50x16 text gives 82x32 side by side and 50x48 stacked.
Vector2f CombinedContentSize(int imagePosition, Vector2f image, Vector2f text)
{
    switch (imagePosition)
    {
    case kImageLeft:
        return Vector2f(image.x + text.x, std::max(image.y, text.y));
    case kImageAbove:
        return Vector2f(std::max(image.x, text.x), image.y + text.y);
    case kImageOnly:
        return image;
    case kTextOnly:
        return text;
    default:
        return Vector2f(0.0f, 0.0f);
    }
}

Vector2f ImageSize(const GUIStyle& style, const GUIContentData& content)
{
    Texture* image = style.m_ImagePosition != kTextOnly ? ResolveGUITexture(content.imageInstanceID) : nullptr;
    return image ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0.0f, 0.0f);
}

// The text colour that measuring uses: Normal's, tinted by the GUI colours, alpha halved when disabled.
ColorRGBAf MeasuringTextColor(const GUIStyle& style, const GUIState& state)
{
    ColorRGBAf color = Modulate(style.m_Normal.m_TextColor, Modulate(state.color, state.contentColor));
    if (!state.enabled)
        color.a *= 0.5f;
    return color;
}

} // namespace

void DrawGUIStyleBackground(const GUIStyle& style, const GUIState& state, const GUIRect& rect,
                            const GUIStyleState& look)
{
    // Set before the texture test, so the clip is the visible rectangle even when the look has no
    // background.
    SetGUIClipTextureRect(state.clipStack.GetVisibleRect());
    Texture* background = ResolveGUITexture(look.m_Background.GetInstanceID());
    if (!background)
        return;
    ColorRGBAf color = Modulate(state.color, state.backgroundColor);
    if (!state.enabled)
        color.a *= 0.5f;
    const RectOffset& overflow = style.m_Overflow;
    // Overflow enlarges only the drawn background; the content is still placed in the original
    // rectangle.
    const GUIRect widened(rect.x - float(overflow.left), rect.y - float(overflow.top),
                          rect.width + float(overflow.left + overflow.right),
                          rect.height + float(overflow.top + overflow.bottom));
    const RectOffset& border = style.m_Border;
    DrawGUITextureClipped(background, widened, float(border.left), float(border.right), float(border.top),
                          float(border.bottom), color);
}

void DrawGUIStyleContent(const GUIStyle& style, const GUIState& state, const GUIRect& rect,
                         const GUIContentData& content, const GUIStyleState& look)
{
    ColorRGBAf imageColor = Modulate(state.color, state.contentColor);
    ColorRGBAf textColor = Modulate(look.m_TextColor, imageColor);
    // Halved after both tints are computed: textColor was built from imageColor, so halving
    // imageColor first would quarter the text's alpha.
    if (!state.enabled)
    {
        imageColor.a *= 0.5f;
        textColor.a *= 0.5f;
    }
    TextMeshGenerator* layout = nullptr;
    Vector2f textSize(0.0f, 0.0f);
    // Without text or a font the size stays zero, which tells CalcGUIContentRects to place no
    // text.
    if (style.m_ImagePosition != kImageOnly && content.textLength > 0)
        if ((layout = GetGUIStyleTextLayout(style, rect, content, ColorBytes(textColor))))
            textSize = Vector2f(layout->GetWidth(), layout->GetHeight());
    Texture* image = style.m_ImagePosition != kTextOnly ? ResolveGUITexture(content.imageInstanceID) : nullptr;
    const Vector2f imageSize =
        image ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0.0f, 0.0f);
    const GUIRect contentRect = ShrinkByPadding(rect, style.m_Padding);
    const GUIContentRects placed = CalcGUIContentRects(contentRect, imageSize, textSize, style.m_ImagePosition,
                                                       style.m_Alignment, style.m_ContentOffset);

    const GUIRect& visible = state.clipStack.GetVisibleRect();
    // Only content larger than the padded rectangle needs the narrower clip; content that fits
    // uses the visible rectangle alone.
    const bool clipped =
        style.m_TextClipping == 1 && (placed.total.x > contentRect.width || placed.total.y > contentRect.height);
    if (clipped)
    {
        // The clip window moves along with the content offset, plus the style's own clip offset,
        // and is then cut to what is visible.
        const GUIRect moved(contentRect.x + style.m_ContentOffset.x + style.m_ClipOffset.x,
                            contentRect.y + style.m_ContentOffset.y + style.m_ClipOffset.y, contentRect.width,
                            contentRect.height);
        const GUIRect clip = IntersectGUIRects(moved, visible);
        if (clip.width <= 0.0f || clip.height <= 0.0f)
            return;
        SetGUIClipTextureRect(clip);
    }
    else
        SetGUIClipTextureRect(visible);
    if (layout && placed.text.width > 0.0f)
        DrawGUIText(layout->GetFont(), placed.text, *layout);
    if (image && placed.image.width > 0.0f)
        DrawGUITextureClipped(image, placed.image, 0, 0, 0, 0, imageColor);
    // Puts the wider clip back so that later drawing is not cut to this control's content.
    if (clipped)
        SetGUIClipTextureRect(visible);
}

// Falls back from the style's own font to the GUI default and then to the built-in font. An id
// that resolves to an object of another class counts as no font.
Font* GetGUIStyleFont(const GUIStyle& style)
{
    Object* own = Object::IDToPointer(style.m_Font.GetInstanceID());
    if (own && own->GetClassID() == ClassID::kFont)
        return static_cast<Font*>(own);
    if (Font* font = GetGUIDefaultFont())
        return font;
    return LoadBuiltinDefaultFont();
}

// Later tests override earlier ones: focus beats hover, and active beats both but only under the
// mouse. A state without a resolvable background is passed over even if it sets a text colour. A
// focused control whose focused state has no background borrows the hover look.
const GUIStyleState& GetGUIStyleState(const GUIStyle& style, const GUIState& state, bool isHover, bool isActive,
                                      bool on, bool hasKeyboardFocus)
{
    const GUIStyleState& normal = on ? style.m_OnNormal : style.m_Normal;
    const GUIStyleState& hover = on ? style.m_OnHover : style.m_Hover;
    const GUIStyleState& active = on ? style.m_OnActive : style.m_Active;
    const GUIStyleState& focused = on ? style.m_OnFocused : style.m_Focused;
    const GUIStyleState* candidate = nullptr;
    if (isHover && HasBackground(hover))
        candidate = &hover;
    if (hasKeyboardFocus)
    {
        if (HasBackground(focused))
            candidate = &focused;
        else if (HasBackground(hover))
            candidate = &hover;
    }
    if (isActive && isHover && HasBackground(active))
        candidate = &active;
    // Disabled controls discard the candidate and keep a normal look.
    if (candidate && state.enabled)
        return *candidate;
    // The on variant also needs a background; otherwise even a control that is on shows m_Normal.
    if (on && HasBackground(normal))
        return normal;
    return style.m_Normal;
}

// Returns null when there is no font or no text, and for word-wrapped image-only styles. The
// rectangle influences the layout only through the wrap width, which stays 0 without word wrap.
TextMeshGenerator* GetGUIStyleTextLayout(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content,
                                         uint32_t color)
{
    Font* font = GetGUIStyleFont(style);
    if (!font || content.textLength <= 0)
        return nullptr;
    const GUIRect inner = ShrinkByPadding(rect, style.m_Padding);
    float wrapWidth = 0.0f;
    if (style.m_WordWrap)
    {
        if (style.m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = inner.width;
        Texture* image = ResolveGUITexture(content.imageInstanceID);
        if (style.m_ImagePosition == kImageLeft && image && image->GetDataWidth() > 0 && image->GetDataHeight() > 0)
        {
            const float iw = float(image->GetDataWidth()), ih = float(image->GetDataHeight());
            // The image is scaled here by the padded rectangle alone, because the text width is
            // not known until the wrap width is. With 100x32 inside the padding, a 64x64 image
            // scales by 0.5 and leaves 100 - 32 = 68 for the text.
            const float s = std::min(1.0f, std::max(0.0f, std::min(inner.height / ih, inner.width / iw)));
            wrapWidth -= SnapToPixel(iw * s);
        }
    }
    return TextMeshGenerator::Get(content.text, content.textLength, font, style.m_Alignment, 3, wrapWidth, kGUITabSize,
                                  1.0f, style.m_RichText, true, color, style.m_FontSize, style.m_FontStyle);
}

// Shrinks the image to the space beside the text, anchors the combined block, then places both
// parts in it. For a 100x40 rectangle at the origin, a 64x64 image left of 50x16 text and
// alignment 4, the scale is min(40/64, 50/64) = 0.625. The image becomes 40x40, the block 90x40 at
// x 5, and the text starts at 46, 12.
GUIContentRects CalcGUIContentRects(const GUIRect& c, Vector2f image, Vector2f text, int imagePosition, int alignment,
                                    Vector2f contentOffset)
{
    float s = 1.0f;
    // Also keeps the divisions below from dividing by zero when there is no image.
    if (image.x > 0.0f && image.y > 0.0f)
    {
        if (imagePosition == kImageLeft)
            s = std::max(0.0f, std::min(c.height / image.y, (c.width - text.x) / image.x));
        else if (imagePosition == kImageAbove)
            s = std::max(0.0f, std::min(c.width / image.x, (c.height - text.y) / image.y));
        else if (imagePosition == kImageOnly)
            s = std::min(c.width / image.x, c.height / image.y);
        // Images are only ever scaled down, never enlarged to fill the space.
        s = std::min(s, 1.0f);
    }
    const Vector2f scaled(SnapToPixel(image.x * s), SnapToPixel(image.y * s));
    GUIContentRects rects;
    rects.total = CombinedContentSize(imagePosition, scaled, text);
    const bool anchored = alignment >= 0 && alignment <= 8;
    // Alignments 0 to 8 form a 3x3 grid: the remainder is the column and the quotient the row. 5
    // gives fx 1 and fy 0.5, the right edge at middle height; values outside the range anchor at
    // the top left.
    const float fx = anchored ? float(alignment % 3) / 2.0f : 0.0f;
    const float fy = anchored ? float(alignment / 3) / 2.0f : 0.0f;
    const float x0 = SnapToPixel(c.x + fx * (c.width - rects.total.x) + contentOffset.x);
    const float y0 = SnapToPixel(c.y + fy * (c.height - rects.total.y) + contentOffset.y);
    switch (imagePosition)
    {
    case kImageLeft:
        if (scaled.x > 0.0f)
            rects.image = GUIRect(x0, y0 + (rects.total.y - scaled.y) * 0.5f, scaled.x, scaled.y);
        // Text after an image starts one pixel further right, and the total size does not count
        // that pixel.
        if (text.x > 0.0f)
            rects.text = GUIRect(scaled.x > 0.0f ? x0 + scaled.x + 1.0f : x0, y0 + (rects.total.y - text.y) * 0.5f,
                                 text.x, text.y);
        break;
    case kImageAbove:
        if (scaled.x > 0.0f)
            rects.image = GUIRect(SnapToPixel(x0 + (rects.total.x - scaled.x) * 0.5f), y0, scaled.x, scaled.y);
        if (text.x > 0.0f)
            rects.text = GUIRect(SnapToPixel(x0 + (rects.total.x - text.x) * 0.5f), y0 + scaled.y, text.x, text.y);
        break;
    case kImageOnly:
        if (scaled.x > 0.0f)
            rects.image = GUIRect(SnapToPixel(x0 + (rects.total.x - scaled.x) * 0.5f), y0, scaled.x, scaled.y);
        break;
    case kTextOnly:
        if (text.x > 0.0f)
            rects.text = GUIRect(x0, y0, text.x, text.y);
        break;
    default:
        break;
    }
    return rects;
}

// A nonzero fixed size replaces the given one before rounding. Edges are rounded instead of the
// size, so controls that share an edge still meet: x 10.4 with width 20.3 spans 10 to 31, and a
// neighbour starting at 30.7 also begins at 31.
GUIRect RoundGUIStyleDrawRect(const GUIStyle& style, const GUIRect& rect)
{
    const float width = style.m_FixedWidth != 0.0f ? style.m_FixedWidth : rect.width;
    const float height = style.m_FixedHeight != 0.0f ? style.m_FixedHeight : rect.height;
    const float left = SnapToPixel(rect.x), right = SnapToPixel(rect.x + width);
    const float top = SnapToPixel(rect.y), bottom = SnapToPixel(rect.y + height);
    return GUIRect(left, top, right - left, bottom - top);
}

void DrawGUIStyle(const GUIStyle& style, GUIState& state, const GUIRect& rect, const GUIContentData& content,
                  bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    const GUIRect drawRect = RoundGUIStyleDrawRect(style, rect);
    const float top = drawRect.y, bottom = drawRect.y + drawRect.height;
    const GUIRect& visible = state.clipStack.GetVisibleRect();
    // Skips controls wholly above or below the visible area, as in a long scrolled list;
    // horizontal position is not tested.
    if (bottom < visible.y || top > visible.y + visible.height)
        return;
    // Without window focus hover is dropped, and with it the active look, since GetGUIStyleState
    // requires both.
    const bool hover = isHover && GetGUIControlCounters().windowFocused;
    const GUIStyleState& look = GetGUIStyleState(style, state, hover, isActive, on, hasKeyboardFocus);
    DrawGUIStyleBackground(style, state, drawRect, look);
    DrawGUIStyleContent(style, state, drawRect, content, look);
}

void DrawGUIStyleWithControlID(const GUIStyle& style, GUIState& state, const GUIRect& rect,
                               const GUIContentData& content, int controlID, bool on)
{
    const Vector2f& mouse = state.GetCurrentEvent().mousePosition;
    const GUIControlCounters& counters = GetGUIControlCounters();
    const bool inside = rect.Contains(mouse.x, mouse.y) && state.clipStack.IsMouseInside();
    // While some control is hot, no other control shows hover.
    const bool isHover = inside && (counters.hotControl == controlID || counters.hotControl == 0);
    // Set whenever the mouse is over the control, even if another one is hot.
    if (inside)
        state.mouseUsed = true;
    const bool isActive = counters.hotControl == controlID && inside && state.enabled;
    const bool hasKeyboardFocus = state.enabled && state.keyboardControl == controlID && state.showKeyboardFocus;
    DrawGUIStyle(style, state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    if (content.tooltipLength > 0)
    {
        // The hot control keeps its tooltip after the mouse has left it. Each call replaces the
        // stored text, so the control drawn last wins.
        if (isHover || isActive || counters.hotControl == controlID)
            state.SetMouseTooltip(content.tooltip, content.tooltipLength);
        if (hasKeyboardFocus)
            state.SetKeyboardTooltip(content.tooltip, content.tooltipLength);
    }
}

TextMeshGenerator* GetGUIStyleMeasuringLayout(const GUIStyle& style, const GUIRect& rect, const GUIContentData& content)
{
    const GUIState* state = GetGUIStatePtr();
    // Measuring also works before the GUI state exists; the text colour is then opaque white.
    const uint32_t color = state ? ColorBytes(MeasuringTextColor(style, *state)) : 0xFFFFFFFFu;
    return GetGUIStyleTextLayout(style, rect, content, color);
}

Vector2f GetGUIContentImageSize(const GUIStyle& style, const GUIContentData& content)
{
    return ImageSize(style, content);
}

Vector2f CombineGUIContentSizes(int imagePosition, Vector2f image, Vector2f text)
{
    return CombinedContentSize(imagePosition, image, text);
}

Vector2f CalcGUIStyleSize(const GUIStyle& style, const GUIContentData& content)
{
    // With both sizes fixed the content cannot matter, so no text is laid out and no texture is
    // loaded.
    if (style.m_FixedWidth != 0.0f && style.m_FixedHeight != 0.0f)
        return Vector2f(style.m_FixedWidth, style.m_FixedHeight);
    Vector2f text(0.0f, 0.0f);
    if (content.textLength > 0 && style.m_ImagePosition != kImageOnly)
    {
        const GUIState* state = GetGUIStatePtr();
        const uint32_t color = state ? ColorBytes(MeasuringTextColor(style, *state)) : 0xFFFFFFFFu;
        if (TextMeshGenerator* layout = GetGUIStyleTextLayout(style, GUIRect(), content, color))
            text = Vector2f(layout->GetWidth(), layout->GetHeight());
    }
    const Vector2f image = ImageSize(style, content);
    Vector2f size = CombinedContentSize(style.m_ImagePosition, image, text);
    // Empty content still gets the height of one text line, so an empty text field does not
    // collapse to its padding. Image-only styles are exempt.
    if (style.m_ImagePosition != kImageOnly && content.textLength <= 0 && image.x <= 0.0f)
        if (Font* font = GetGUIStyleFont(style))
            size.y = font->GetLineSpacing(style.m_FontSize);
    // Padding is added only to measured sizes; a fixed size already includes it. A content size of
    // 82x32 with padding 6 left and right, 3 top and bottom, gives 94x38.
    const float width =
        style.m_FixedWidth != 0.0f ? style.m_FixedWidth : size.x + float(style.m_Padding.left + style.m_Padding.right);
    const float height = style.m_FixedHeight != 0.0f ? style.m_FixedHeight
                                                     : size.y + float(style.m_Padding.top + style.m_Padding.bottom);
    return Vector2f(width, height);
}
