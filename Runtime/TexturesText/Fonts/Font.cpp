/*
 * Loads and stores fonts and finds a character's glyph data: its quad, its texture area and its
 * advance. Transfer fills m_CharacterRects, AwakeFromLoad converts relative measures to pixels,
 * and RebuildCharacterCache spreads the entries over two lookups: a table indexed directly below
 * 256 for the font's own size and plain style, and a sorted vector for the rest. Glyph queries
 * pass through NormalizeRequest and GetCharacterIndex first, so that they search by the keys the
 * entries are stored under. Both lookups hold copies, so an edit of m_CharacterRects shows only
 * after a rebuild.
 */
#include "Runtime/TexturesText/Fonts/Font.h"

#include <algorithm>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Fonts/FontEngine.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Font)

namespace
{
int g_FontFrameCounter = 0;
// Larger sizes (or NaN) read from a file are damage: sizes are multiplied into texture sizes.
const float kLargestFontSize = 65536.0f;

void FontError(const char* message, const Object* context)
{
    ReportLogMessage(message, 0, "", __LINE__, kLogModeError, context ? context->GetInstanceID() : 0);
}
} // namespace

int GetFontFrameCounter()
{
    return g_FontFrameCounter;
}

void AdvanceFontFrameCounter()
{
    ++g_FontFrameCounter;
}

void ResetFontFrameCounter()
{
    g_FontFrameCounter = 0;
}

template <class TransferFunction> void CharacterInfo::Transfer(TransferFunction& transfer)
{
    // size, style and lastUsedFrame are left out, so an entry read into a fresh CharacterInfo
    // stands for the font's own size and plain style.
    transfer.SetVersion(2);
    transfer.Transfer(index, "index");
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped");
    transfer.Align();
}

// m_AsciiTable gets its 256 empty slots here because the queries index it without checking its
// length, even on a font that was never loaded.
Font::Font(MemLabel label)
    : NamedObject(label), m_AsciiStartOffset(0), m_Kerning(1.0f), m_LineSpacing(0.1f), m_CharacterSpacing(1),
      m_CharacterPadding(0), m_ConvertCase(0), m_PixelScale(0.1f), m_FontSize(0), m_Ascent(0), m_DefaultStyle(0),
      m_FontRenderingMode(0), m_AsciiTable(kAsciiTableSize), m_TexWidth(256), m_TexHeight(256), m_BlockSize(1),
      m_BlockNumber(0)
{
    ResetPacking();
}

Font::~Font()
{
    CloseFaces();
}

// The map can hold null for a face that failed to open; CloseFontFace ignores it. Faces borrowed
// from fallback fonts are not in this map, so their owners close them.
void Font::CloseFaces()
{
    for (auto& entry : m_FaceMap)
        CloseFontFace(entry.second);
    m_FaceMap.clear();
}

void Font::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

void Font::InitializeClass()
{
    InitializeFontEngine();
}

void Font::CleanupClass()
{
    CleanupFontEngine();
}

template <class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_Kerning);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_CharacterSpacing);
    TRANSFER(m_CharacterPadding);
    // Has to come before the table: IsDynamic() tests this value, and when reading it must already
    // be the file's own for the branches below to choose rightly.
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);
    // A dynamic font's table lives only at run time: written empty, discarded when read.
    if (transfer.IsWriting() && IsDynamic())
    {
        std::vector<CharacterInfo> empty;
        transfer.Transfer(empty, "m_CharacterRects");
    }
    else
        TRANSFER(m_CharacterRects);
    if (transfer.IsReading() && IsDynamic())
        m_CharacterRects.clear();
    TRANSFER_WITH_FLAGS(m_Texture, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_KerningValues, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_PixelScale, kHideInEditorMask);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_FontData, kHideInEditorMask);
    transfer.Align();
    // Stored as a float but kept as an int, so a fraction is cut off on reading: 13.7 becomes 13.
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kHideInEditorMask);
    if (transfer.IsReading())
    {
        // NaN fails both comparisons and so counts as unusable. The test precedes the cast because
        // converting NaN or a value outside int's range is undefined.
        const bool usable = fontSize >= 0.0f && fontSize <= kLargestFontSize;
        if (!usable)
            FontError(("Font '" + std::string(GetName()) + "' has font size " + std::to_string(fontSize) +
                       "; it is read as 0")
                          .c_str(),
                      this);
        m_FontSize = usable ? int(fontSize) : 0;
    }
    TRANSFER_WITH_FLAGS(m_Ascent, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_DefaultStyle, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_FontNames, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_FallbackFonts, kHideInEditorMask);
    transfer.Align();
    TRANSFER(m_FontRenderingMode);
}

NORVO_IMPLEMENT_TRANSFER(Font)

void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A negative scale marks measures relative to a cell, with the cell's side in pixels negated.
    // With -16 and a texture 256 wide, scale is 16 / 256 = 0.0625, each quad becomes 16 by -16 and
    // an advance of 0.5 becomes 8. The stored scale ends up positive, so a second awake does not
    // convert again.
    if (m_PixelScale < 0)
    {
        Texture* texture = m_Texture.Get();
        if (!texture && GetTexturesTextServices().materialMainTexture)
            texture = GetTexturesTextServices().materialMainTexture(m_DefaultMaterial.GetInstanceID());
        const float scale = texture && texture->GetDataWidth() > 0 ? -m_PixelScale / float(texture->GetDataWidth()) : 1;
        m_PixelScale = scale;
        for (CharacterInfo& info : m_CharacterRects)
        {
            info.vert = GlyphRect(0, 0, 1 / scale, -1 / scale);
            info.width = info.width / scale;
        }
        m_LineSpacing /= scale;
    }
    // Follows the conversion because the lookups copy the entries; built earlier, they would keep
    // the unconverted measures.
    RebuildCharacterCache();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            FontError("Font does not contain font names!", this);
            m_FontNames.push_back("Arial");
        }
        LoadFacesFromFontData();
        ResetFontTexture();
    }
    if (!(mode & kDidLoadFromDisk))
        RefreshAllTextMeshes();
}

void Font::RefreshAllTextMeshes()
{
    if (GetTexturesTextServices().refreshAllTextMeshes)
        GetTexturesTextServices().refreshAllTextMeshes();
}

Texture2D* Font::GetTexture2D() const
{
    // The reference may name any kind of texture, so the class is checked before the cast; no
    // texture or another kind gives null.
    Texture* texture = m_Texture.Get();
    return texture && Object::IsDerivedFromClassID(texture->GetClassID(), ClassID::kTexture2D)
               ? static_cast<Texture2D*>(texture)
               : nullptr;
}

void Font::SetFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamic())
    {
        FontError("Font.names can only be set for dynamic fonts.", this);
        return;
    }
    // Setting the same names again keeps the texture and the glyphs already in it.
    if (names == m_FontNames)
        return;
    m_FontNames = names;
    ResetFontTexture();
}

void Font::SetCharacterRects(const std::vector<CharacterInfo>& rects)
{
    m_CharacterRects = rects;
    RebuildCharacterCache();
}

// --- character table ---

void Font::NormalizeRequest(int& size, int& style) const
{
    // Size 0 is the key for the font's own size. With m_FontSize 16, a request for 16 becomes 0
    // and can use the direct table, while 20 stays 20 and is searched in the sorted cache. Without
    // this step one glyph could be stored under two keys.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        FontError("Font size and style overrides are only supported for dynamic fonts.", this);
        size = 0;
        style = 0;
    }
}

// Mode 2 lowers A to Z (65 becomes 97) and mode 1 raises a to z (97 becomes 65); other modes, the
// dynamic -2 among them, leave the code alone. Callers cast the result to unsigned, so a code
// below the offset turns into a huge index outside the direct table: 20 with offset 32 gives -12,
// or 4294967284.
int Font::GetCharacterIndex(int code) const
{
    if (m_ConvertCase == 2)
    {
        if (uint8_t(code - 65) <= 25)
            code = (code & 0xDF) | 0x20;
        code = int8_t(uint8_t(code));
    }
    else if (m_ConvertCase == 1)
    {
        if (uint8_t(code - 97) < 26)
            code = code & 0xDF;
        code = int8_t(uint8_t(code));
    }
    // Wraps rather than overflows for an offset read from a damaged file: such indices find nothing.
    return int(uint32_t(code) - uint32_t(m_AsciiStartOffset));
}

// The returned pointer aims into m_CharacterCache and dies with the next insertion or rebuild.
CharacterInfo* Font::FindCached(uint32_t index, int size, int style)
{
    // The key sought is captured by the lambda; the 0 passed as the value is ignored.
    auto it = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), 0,
                               [&](const CharacterInfo& a, int) { return CharacterInfoLess(a, index, size, style); });
    if (it != m_CharacterCache.end() && it->index == index && it->size == size && it->style == style)
        return &*it;
    return nullptr;
}

bool Font::IsCharacterInTexture(int code, int size, int style)
{
    NormalizeRequest(size, style);
    const uint32_t index = uint32_t(GetCharacterIndex(code));
    // An advance of 0 marks an empty slot. Such a request goes on to FindCached, but
    // CacheCharacter puts no plain entry below 256 there.
    if (index < kAsciiTableSize && size == 0 && style == 0 && m_AsciiTable[index].width != 0)
    {
        // The stamp goes on the cached copy only, so rebuilding from m_CharacterRects loses it.
        m_AsciiTable[index].lastUsedFrame = g_FontFrameCounter;
        return true;
    }
    if (CharacterInfo* info = FindCached(index, size, style))
    {
        info->lastUsedFrame = g_FontFrameCounter;
        return true;
    }
    return false;
}

bool Font::HasCharacter(int code)
{
    // Answers without looking for a glyph, since a dynamic font renders on request; only control
    // codes below 32 are refused.
    if (IsDynamic())
        return code >= 32;
    return IsCharacterInTexture(code, 0, 0);
}

void Font::GetCharacterRects(int code, int size, int style, GlyphRect& vert, GlyphRect& uv, bool& flipped)
{
    NormalizeRequest(size, style);
    const uint32_t index = uint32_t(GetCharacterIndex(code));
    const CharacterInfo* info = nullptr;
    // An empty slot needs no test here: its fields are zero, the same result as for a glyph not
    // found.
    if (index < kAsciiTableSize && size == 0 && style == 0)
        info = &m_AsciiTable[index];
    else
        info = FindCached(index, size, style);
    if (!info)
    {
        vert = uv = GlyphRect();
        flipped = false;
        return;
    }
    vert = info->vert;
    uv = info->uv;
    flipped = info->flipped;
}

float Font::GetCharacterAdvance(int code, int size, int style)
{
    NormalizeRequest(size, style);
    const uint32_t index = uint32_t(GetCharacterIndex(code));
    // m_Kerning is a factor on the whole advance: width 10 with 1.5 gives 15.
    if (index < kAsciiTableSize && size == 0 && style == 0)
        return m_AsciiTable[index].width * m_Kerning;
    const CharacterInfo* info = FindCached(index, size, style);
    return info ? info->width * m_Kerning : 0;
}

float Font::GetLineSpacing(int size) const
{
    // Scales in proportion to size: spacing 18 at own size 15 gives 36 for size 30. Size 0, or an
    // unknown own size that would divide by zero, gives the stored spacing.
    if (size != 0 && m_FontSize != 0)
        return m_LineSpacing * float(size) / float(m_FontSize);
    return m_LineSpacing;
}

void Font::RebuildCharacterCache()
{
    m_AsciiTable.assign(kAsciiTableSize, EmptyCharacterInfo());
    m_CharacterCache.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        // An entry without an index takes its position in the table. This is written back to
        // m_CharacterRects, so the number stays with the entry.
        if (info.index == uint32_t(-1))
            info.index = uint32_t(i);
        CacheCharacter(info);
    }
}

void Font::CacheCharacter(const CharacterInfo& info)
{
    // Duplicates differ by place: here a later entry replaces the earlier one, while in the sorted
    // cache below the first one stays.
    if (info.index < kAsciiTableSize && info.size == 0 && info.style == 0)
    {
        m_AsciiTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_CharacterCache.begin(), m_CharacterCache.end(), 0,
                               [&](const CharacterInfo& a, int)
                               { return CharacterInfoLess(a, info.index, info.size, info.style); });
    if (it != m_CharacterCache.end() && it->index == info.index && it->size == info.size && it->style == info.style)
        return;
    m_CharacterCache.insert(it, info);
}
