#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/TexturesText/Fonts/Font.h"

namespace
{
const int kMaxCharacters = 16382; // four 16-bit indexed vertices each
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
    m_LastUsedFrame = CurrentFrame();
    Mesh* mesh = static_cast<Mesh*>(Object::IDToPointer(m_MeshID));
    if (!mesh || mesh->GetVertexCount() == 0)
        return;
    for (int submesh = 0; submesh < int(mesh->GetSubMeshCount()); ++submesh)
        DrawMeshRaw(channels, *mesh, submesh);
}

bool TextMeshGenerator::Matches(const std::vector<uint16_t>& text, int fontID, int alignment, int lineAlignment,
                                float wrapWidth, float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                uint32_t color, int fontSize, int fontStyle) const
{
    return m_FontID == fontID && (alignment == 9 || (m_Alignment == alignment && m_LineAlignment == lineAlignment)) &&
           m_WrapWidth == wrapWidth && m_TabSize == tabSize && m_LineSpacing == lineSpacing && m_FontSize == fontSize &&
           m_FontStyle == fontStyle && m_RichText == richText && m_PixelCorrect == pixelCorrect && m_Color == color &&
           m_Text == text;
}

TextMeshGenerator* TextMeshGenerator::Get(const uint16_t* text, int length, Font* font, int alignment,
                                          int lineAlignment, float wrapWidth, float tabSize, float lineSpacing,
                                          bool richText, bool pixelCorrect, uint32_t color, int fontSize, int fontStyle)
{
    if (!font)
        font = GetDefaultFont();
    if (!font)
        return nullptr;
    const bool overrides = fontSize != 0 || fontStyle != 0;
    if (!font->IsDynamic())
        fontSize = fontStyle = 0;
    if (lineAlignment == 3)
        lineAlignment = alignment % 3;
    const std::vector<uint16_t> key(text, text + std::max(0, length));
    for (TextMeshGenerator* cached : g_Cache)
        if (cached->Matches(key, font->GetInstanceID(), alignment, lineAlignment, wrapWidth, tabSize, lineSpacing,
                            richText, pixelCorrect, color, fontSize, fontStyle))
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
    generator->m_Text = key;
    generator->m_LastUsedFrame = CurrentFrame();
    generator->Generate();
    g_Cache.push_back(generator);
    return generator;
}

void TextMeshGenerator::GarbageCollect()
{
    const int frame = CurrentFrame();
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
    if (row == 1)
        y = (2 * rect[1] + rect[3] - GetHeight()) / 2;
    else if (row == 2)
        y = rect[1] + rect[3] - GetHeight();
    if (m_PixelCorrect)
        x = Round(x), y = Round(y);
    return Vector2f(x, y);
}

void TextMeshGenerator::Generate()
{
    Font* font = GetFont();
    const int length = std::min(int(m_Text.size()), kMaxCharacters);
    const int baseSize = m_FontSize != 0 ? m_FontSize : font->GetFontSize();
    const uint16_t space = ' ';
    font->RequestCharactersInTexture(&space, 1, baseSize, m_FontStyle, nullptr, 0);
    font->RequestCharactersInTexture(m_Text.data(), length, baseSize, m_FontStyle, nullptr, 0);

    float spaceAdvance = font->GetCharacterAdvance(' ', baseSize, m_FontStyle);
    const float tabPixels = std::trunc(float(int(m_TabSize)) * (spaceAdvance != 0 ? spaceAdvance : 4.0f));
    float lineHeight = font->GetLineSpacing(baseSize) * m_LineSpacing;
    if (m_PixelCorrect)
        lineHeight = Round(lineHeight);
    const float baselineAdjust =
        font->IsDynamic() && m_LineSpacing != 0 && font->GetLineSpacingValue() != 0
            ? font->GetAscent() * (lineHeight / m_LineSpacing / font->GetLineSpacingValue() - 1)
            : 0;

    std::vector<Vector3f> positions(size_t(length) * 4);
    std::vector<Vector2f> uvs(size_t(length) * 4);
    std::vector<uint16_t> indices;
    indices.reserve(size_t(length) * 6);
    m_CharacterPositions.assign(size_t(length) + 1, Vector2f());

    float pen = 0, lineY = 0, widest = 0, height = 0;
    int lineStart = 0;
    for (int i = 0; i <= length; ++i)
    {
        m_CharacterPositions[size_t(i)] = Vector2f(pen, lineY);
        const int code = i < length ? m_Text[size_t(i)] : '\n';
        Vector3f* quad = i < length ? &positions[size_t(i) * 4] : nullptr;
        if (quad)
            quad[0] = quad[1] = quad[2] = quad[3] = Vector3f(pen, lineY, 0);
        if (code == '\n')
        {
            float shift = 0;
            if (m_LineAlignment == 1)
                shift = m_PixelCorrect ? Round(-pen / 2) : -pen / 2;
            else if (m_LineAlignment == 2)
                shift = -pen;
            const float down = m_PixelCorrect ? Round(baselineAdjust) : baselineAdjust;
            for (int c = lineStart; c < std::min(i, length); ++c)
                for (int v = 0; v < 4; ++v)
                {
                    positions[size_t(c) * 4 + size_t(v)].x += shift;
                    positions[size_t(c) * 4 + size_t(v)].y += down;
                }
            widest = std::max(widest, pen);
            height += lineHeight;
            lineY += lineHeight;
            pen = 0;
            lineStart = i + 1;
            continue;
        }
        if (code == '\t')
        {
            if (tabPixels > 0)
                pen = (std::floor(pen / tabPixels) + 1) * tabPixels;
            continue;
        }
        if (code == ' ')
        {
            pen += font->GetCharacterAdvance(' ', baseSize, m_FontStyle);
            continue;
        }
        GlyphRect vert, uv;
        bool flipped = false;
        font->GetCharacterRects(code, baseSize, m_FontStyle, vert, uv, flipped);
        quad[0] = Vector3f(pen + vert.x, lineY - vert.y, 0);
        quad[1] = Vector3f(pen + vert.x + vert.width, lineY - vert.y, 0);
        quad[2] = Vector3f(pen + vert.x + vert.width, lineY - vert.y - vert.height, 0);
        quad[3] = Vector3f(pen + vert.x, lineY - vert.y - vert.height, 0);
        Vector2f* t = &uvs[size_t(i) * 4];
        t[0] = Vector2f(uv.x, uv.y + uv.height);
        t[1] = Vector2f(uv.x + uv.width, uv.y + uv.height);
        t[2] = Vector2f(uv.x + uv.width, uv.y);
        t[3] = Vector2f(uv.x, uv.y);
        if (flipped)
            std::swap(t[0], t[2]);
        const uint16_t base = uint16_t(i * 4);
        const uint16_t corners[6] = {1, 2, 0, 2, 3, 0};
        for (uint16_t corner : corners)
            indices.push_back(uint16_t(base + corner));
        float advance = font->GetCharacterAdvance(code, baseSize, m_FontStyle);
        pen += m_PixelCorrect ? Round(advance) : advance;
    }

    m_Bounds[2] = m_PixelCorrect ? Round(widest) : widest;
    m_Bounds[3] = height;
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
    const ColorRGBA32 color(uint8_t(m_Color), uint8_t(m_Color >> 8), uint8_t(m_Color >> 16), uint8_t(m_Color >> 24));
    const std::vector<ColorRGBA32> colors(positions.size(), color);
    mesh->Clear(false);
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetColors32(colors.data(), uint32_t(colors.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    if (!indices.empty())
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, 0,
                           Mesh::kIndices16Bit | Mesh::kDontRecalculateBounds);
    const Vector3f extent(m_Bounds[2] / 2, m_Bounds[3] / 2, 0);
    mesh->SetBounds(AABB(Vector3f(m_Bounds[0] + extent.x, m_Bounds[1] + extent.y, 0), extent));
}
