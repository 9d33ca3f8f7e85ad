/*
 * Keeps laid-out texts as meshes in a cache, so that the same text with the same settings is laid
 * out once. Get searches the cache and, on a miss, fills a new generator and runs Generate, which
 * calls LayoutText and uploads the result. Get and Render stamp the current frame, GarbageCollect
 * deletes entries whose stamp is too old, and Flush deletes them all. The offset and cursor
 * methods work from the stored positions and bounds without another layout.
 */
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextLayout.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
// An entry last used in frame 10 survives a collection in frame 15 and is deleted in frame 16.
const int kMaxUnusedFrames = 5;
const int kHiddenLayoutMeshFlags = 13;

std::vector<TextMeshGenerator*> g_Cache;
int g_DefaultFontID = 0;

int CurrentFrame()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFrameCount() : 0;
}

float Round(float value)
{
    return std::floor(value + 0.5f);
}
} // namespace

Font* TextMeshGenerator::GetDefaultFont()
{
    if (Object* known = Object::IDToPointer(g_DefaultFontID))
        return static_cast<Font*>(known);
    Object* font = GetBuiltinResourceManager().GetResource(ClassID::kFont, "Arial.ttf");
    // Kept as an id so that a destroyed font is noticed. A failed lookup stores 0, and the next
    // call asks again.
    g_DefaultFontID = font ? font->GetInstanceID() : 0;
    return static_cast<Font*>(font);
}

Font* TextMeshGenerator::GetFont() const
{
    Object* font = Object::IDToPointer(m_FontID);
    return font ? static_cast<Font*>(font) : GetDefaultFont();
}

TextMeshGenerator::~TextMeshGenerator()
{
    if (Object* mesh = Object::IDToPointer(m_MeshID))
        DestroySingleObject(mesh);
}

const Mesh* TextMeshGenerator::GetMesh() const
{
    return static_cast<Mesh*>(Object::IDToPointer(m_MeshID));
}

void TextMeshGenerator::Render(const VertexChannelBindings& channels)
{
    // Stamped before the early return, so a text without vertices also counts as used and is not
    // collected while it is still being drawn.
    m_LastUsedFrame = CurrentFrame();
    Mesh* mesh = static_cast<Mesh*>(Object::IDToPointer(m_MeshID));
    if (!mesh || mesh->GetVertexCount() == 0)
        return;
    for (int submesh = 0; submesh < int(mesh->GetSubMeshCount()); ++submesh)
        DrawMeshRaw(channels, *mesh, submesh);
}

bool TextMeshGenerator::Matches(const uint16_t* text, int length, int fontID, int alignment, int lineAlignment,
                                float wrapWidth, float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                uint32_t color, int fontSize, int fontStyle) const
{
    // Alignment 9 accepts a layout of whatever alignment, for callers to whom it does not matter.
    // The text is compared last, after the cheaper tests have failed for most entries, and an
    // empty text skips memcmp because its pointer may be null.
    return m_FontID == fontID && (alignment == 9 || (m_Alignment == alignment && m_LineAlignment == lineAlignment)) &&
           m_WrapWidth == wrapWidth && m_TabSize == tabSize && m_LineSpacing == lineSpacing && m_FontSize == fontSize &&
           m_FontStyle == fontStyle && m_RichText == richText && m_PixelCorrect == pixelCorrect && m_Color == color &&
           int(m_Text.size()) == length && (length == 0 || std::memcmp(m_Text.data(), text, size_t(length) * 2) == 0);
}

// The cache owns the returned generator. The pointer holds until a GarbageCollect that finds it
// unused for too long, or until the next Flush, so callers should ask again instead of keeping it.
TextMeshGenerator* TextMeshGenerator::Get(const uint16_t* text, int length, Font* font, int alignment,
                                          int lineAlignment, float wrapWidth, float tabSize, float lineSpacing,
                                          bool richText, bool pixelCorrect, uint32_t color, int fontSize, int fontStyle)
{
    if (!font)
        font = GetDefaultFont();
    if (!font)
        return nullptr;
    const bool overrides = fontSize != 0 || fontStyle != 0;
    // A font that is not dynamic ignores size and style, so both become 0 and such requests share
    // one layout. The overrides were noted beforehand for the warning, which appears only when a
    // new layout is made.
    if (!font->IsDynamic())
        fontSize = fontStyle = 0;
    // Line alignment 3 follows the anchor's column: anchor 5 gives 5 % 3 = 2, right-aligned.
    if (lineAlignment == 3)
        lineAlignment = alignment % 3;
    length = text ? std::max(0, length) : 0;
    for (TextMeshGenerator* cached : g_Cache)
        if (cached->Matches(text, length, font->GetInstanceID(), alignment, lineAlignment, wrapWidth, tabSize,
                            lineSpacing, richText, pixelCorrect, color, fontSize, fontStyle))
        {
            cached->m_LastUsedFrame = CurrentFrame();
            return cached;
        }
    if (overrides && !font->IsDynamic())
        ReportLogMessage("Font size and style overrides are only supported for dynamic fonts.", 0, "", __LINE__,
                         kLogModeWarning, font->GetInstanceID());
    TextMeshGenerator* generator = new TextMeshGenerator();
    generator->m_WrapWidth = wrapWidth;
    generator->m_Alignment = alignment == 9 ? 0 : alignment;
    generator->m_LineAlignment = lineAlignment;
    generator->m_LineSpacing = lineSpacing;
    generator->m_TabSize = tabSize;
    generator->m_RichText = richText;
    generator->m_FontID = font->GetInstanceID();
    generator->m_FontSize = fontSize;
    generator->m_FontStyle = fontStyle;
    generator->m_Color = color;
    generator->m_PixelCorrect = pixelCorrect;
    generator->m_Text.assign(text, text + length);
    generator->m_LastUsedFrame = CurrentFrame();
    // The fields must be set by now, since Generate reads them all. The generator joins the cache
    // only afterwards, so a Flush during the layout would not delete it.
    generator->Generate();
    g_Cache.push_back(generator);
    return generator;
}

void TextMeshGenerator::GarbageCollect()
{
    const int frame = CurrentFrame();
    // Walks backwards so that erasing an entry shifts only those already visited.
    for (size_t i = g_Cache.size(); i-- > 0;)
        if (frame - g_Cache[i]->m_LastUsedFrame > kMaxUnusedFrames)
        {
            delete g_Cache[i];
            g_Cache.erase(g_Cache.begin() + std::ptrdiff_t(i));
        }
}

void TextMeshGenerator::Flush()
{
    // A layout's mesh may be destroyed while flushing; take the list first.
    std::vector<TextMeshGenerator*> cache;
    cache.swap(g_Cache);
    for (TextMeshGenerator* generator : cache)
        delete generator;
}

size_t TextMeshGenerator::GetCacheSize()
{
    return g_Cache.size();
}

// Gives the point in the rect (x, y, width, height) where the layout's origin goes. For the centre
// and right columns x is the middle or right edge, not the text's left edge, because lines aligned
// the same way already lie around or left of x = 0.
Vector2f TextMeshGenerator::GetTextOffset(const float rect[4]) const
{
    if (m_Alignment < 0 || m_Alignment > 8)
        return Vector2f(0, 0);
    const int column = m_Alignment % 3, row = m_Alignment / 3;
    float x = rect[0];
    if (column == 1)
        x = rect[0] + rect[2] / 2;
    else if (column == 2)
        x = rect[0] + rect[2];
    float y = rect[1];
    // For a rect at y 10 with height 100 and a text 40 high, the middle row gives (20 + 100 - 40)
    // / 2 = 40 and the lower row 70. A text taller than the rect starts above it.
    if (row == 1)
        y = (2 * rect[1] + rect[3] - GetHeight()) / 2;
    else if (row == 2)
        y = rect[1] + rect[3] - GetHeight();
    if (m_PixelCorrect)
        x = Round(x), y = Round(y);
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator::GetCursorPosition(const float rect[4], int index) const
{
    if (m_CharacterPositions.empty())
        return GetTextOffset(rect);
    // There is one more position than characters, so the highest index is the caret behind the
    // last one: 5 characters allow 0 to 5.
    index = std::max(0, std::min(index, int(m_CharacterPositions.size()) - 1));
    return GetTextOffset(rect) + m_CharacterPositions[size_t(index)];
}

int TextMeshGenerator::GetCursorIndexAtPosition(const float rect[4], Vector2f point) const
{
    const Vector2f offset = GetTextOffset(rect);
    const Font* font = GetFont();
    float lineHeight = font ? font->GetLineSpacing(m_FontSize) : 0;
    if (m_PixelCorrect)
        lineHeight = Round(lineHeight);
    const float x = point.x - offset.x, y = point.y - offset.y;
    const std::vector<Vector2f>& p = m_CharacterPositions;
    // A binary search that works because positions are ordered by line and then by x. The y test
    // finds the line; within it each caret owns the stretch between the midpoints to its
    // neighbours, so with carets at 10, 20 and 30 the middle one answers for 15 to 25. At a line's
    // ends the far limits of 10000 take the place of a neighbour.
    int lower = 0, upper = int(p.size()) - 1;
    while (lower <= upper)
    {
        const int mid = (lower + upper) / 2;
        if (y - lineHeight >= p[size_t(mid)].y)
            lower = mid + 1;
        else if (y < p[size_t(mid)].y)
            upper = mid - 1;
        else
        {
            const bool nextOnLine = mid + 1 < int(p.size()) && p[size_t(mid) + 1].y == p[size_t(mid)].y;
            const bool previousOnLine = mid > 0 && p[size_t(mid) - 1].y == p[size_t(mid)].y;
            const float nextMid = nextOnLine ? (p[size_t(mid)].x + p[size_t(mid) + 1].x) / 2 : 10000.0f;
            const float previousMid = previousOnLine ? (p[size_t(mid)].x + p[size_t(mid) - 1].x) / 2 : -10000.0f;
            if (x > nextMid)
                lower = mid + 1;
            else if (x >= previousMid)
                return mid;
            else
                upper = mid - 1;
        }
    }
    // No caret matched. A point below the last line gives the last index, one above the first line
    // gives 0, and so does an empty list, where upper is -1.
    return std::max(0, upper);
}

void TextMeshGenerator::Generate()
{
    Font* font = GetFont();
    TextLayoutSettings settings;
    settings.font = font;
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    settings.wrapWidth = m_WrapWidth;
    settings.tabSpaces = int(m_TabSize);
    settings.lineSpacing = m_LineSpacing;
    settings.lineAlignment = m_LineAlignment;
    settings.richText = m_RichText;
    settings.pixelCorrect = m_PixelCorrect;
    settings.color = m_Color;
    TextLayoutResult layout;
    LayoutText(m_Text.data(), int(m_Text.size()), settings, layout);
    m_CharacterPositions = layout.characterPositions;
    m_Bounds[2] = layout.width;
    m_Bounds[3] = layout.height;
    // Matches the shift the layout gave its lines: a centred block 80 wide starts at -40, a
    // right-aligned one at -80.
    m_Bounds[0] = m_LineAlignment == 1 ? -m_Bounds[2] / 2 : m_LineAlignment == 2 ? -m_Bounds[2] : 0;
    m_Bounds[1] = 0;

    Mesh* mesh = static_cast<Mesh*>(Object::IDToPointer(m_MeshID));
    if (!mesh)
    {
        mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->ResetToDefaults();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->SetHideFlags(kHiddenLayoutMeshFlags);
        mesh->MarkDynamic();
        m_MeshID = mesh->GetInstanceID();
    }
    std::vector<ColorRGBA32> colors(layout.colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
    {
        const uint32_t c = layout.colors[i];
        colors[i] = ColorRGBA32(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24));
    }
    mesh->Clear(false);
    mesh->SetVertices(layout.positions.data(), uint32_t(layout.positions.size()));
    mesh->SetColors32(colors.data(), uint32_t(colors.size()));
    mesh->SetUv(0, layout.uvs.data(), uint32_t(layout.uvs.size()));
    // Submesh numbers equal material indices, so an unused material keeps an empty submesh instead
    // of moving the later ones down. Bounds are not recalculated here because they are set just
    // below.
    if (layout.indices.size() > 1)
        mesh->SetSubMeshCount(int(layout.indices.size()), false);
    for (size_t material = 0; material < layout.indices.size(); ++material)
        if (!layout.indices[material].empty())
            mesh->SetTriangles(layout.indices[material].data(), uint32_t(layout.indices[material].size()),
                               int(material), 0, Mesh::kIndices16Bit | Mesh::kDontRecalculateBounds);
    // The bounds come from the layout's width and height, not from the glyph quads: a centred
    // block 80 by 20 gets centre (0, 10) and extent (40, 10).
    const Vector3f extent(m_Bounds[2] / 2, m_Bounds[3] / 2, 0);
    mesh->SetBounds(AABB(Vector3f(m_Bounds[0] + extent.x, m_Bounds[1] + extent.y, 0), extent));
}
