// A dynamic font's texture: glyphs packed into square blocks of an Alpha8 texture, the rebuild that
// keeps only this frame's glyphs, and the growth when that is not enough.
#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Fonts/DrawnCodePoint.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Fonts/TextFormatChange.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// Counts the mesh refreshes in progress, so that when a refresh requests characters and causes
// another rebuild, only the outermost request sends the notification.
int g_RebuildNesting = 0;

// Rounds up: 96 gives 128, 128 stays 128, and 0 stays 0.
unsigned NextPowerOfTwoAtLeast(unsigned value)
{
    if (value == 0)
        return 0;
    unsigned p = 1;
    while (p < value)
        p <<= 1;
    return p;
}

void UploadRegion(Texture2D& texture, const uint8_t* pixels, int bytes, int x, int y, int width, int height)
{
    if (!IsGfxDevice())
        return;
    const int colorSpace = GetActiveColorSpace() == 1 ? texture.GetStoredColorSpace() : 0;
    GetGfxDevice().UploadTextureSubData2D(texture.GetTextureID(), pixels, bytes, 0, x, y, width, height,
                                          kTexFormatAlpha8, colorSpace);
}
} // namespace

// Starts an empty block whose only candidate position is its origin. Clearing the corners
// invalidates m_Cursor, so it has to be set again after the insert.
void Font::ResetPacking()
{
    m_Corners.clear();
    m_Corners.insert(Corner{0, 0});
    m_Cursor = m_Corners.begin();
    m_Packed.clear();
}

// Edges are half-open, so touching cells do not overlap: a cell at x 0 with width 10 leaves x 10
// free. The cost grows with the number of cells already in the block.
bool Font::RectFitsInBlock(const Cell& c) const
{
    const int side = int(m_BlockSize);
    if (c.x < 0 || c.y < 0 || c.x + c.w > side || c.y + c.h > side)
        return false;
    for (const Cell& p : m_Packed)
        if (c.x < p.x + p.w && p.x < c.x + c.w && c.y < p.y + p.h && p.y < c.y + c.h)
            return false;
    return true;
}

// Tries the free corners of the current block, then moves on to the next block; earlier blocks are
// not revisited until the texture is reset. The position returned is relative to the block, and
// false means that the last block is full too.
bool Font::PlaceCell(int w, int h, int& outX, int& outY)
{
    for (;;)
    {
        auto found = m_Corners.end();
        for (auto it = m_Cursor; it != m_Corners.end(); ++it)
            if (RectFitsInBlock(Cell{it->x, it->y, w, h}))
            {
                found = it;
                break;
            }
        // The first search began at the cursor, so the corners before it get their turn now.
        if (found == m_Corners.end() && m_Cursor != m_Corners.begin())
        {
            m_Cursor = m_Corners.begin();
            for (auto it = m_Cursor; it != m_Corners.end(); ++it)
                if (RectFitsInBlock(Cell{it->x, it->y, w, h}))
                {
                    found = it;
                    break;
                }
        }
        if (found != m_Corners.end())
        {
            Cell cell{found->x, found->y, w, h};
            // The bound is 1, not 0: a slide never ends on the block's edge.
            while (cell.x - 1 >= 1 && RectFitsInBlock(Cell{cell.x - 1, cell.y, w, h}))
                --cell.x;
            // Sliding left and then up closes gaps that the corners alone would leave. Each step
            // is checked against the packed cells, so the slide stops at the first neighbour.
            while (cell.y - 1 >= 1 && RectFitsInBlock(Cell{cell.x, cell.y - 1, w, h}))
                --cell.y;
            m_Packed.push_back(cell);
            // The cursor moves to the corner after the used one, so the next search need not start
            // over. The two new corners may sort before it, which the search from the beginning
            // covers.
            m_Cursor = m_Corners.erase(found);
            m_Corners.insert(Corner{cell.x + w, cell.y});
            m_Corners.insert(Corner{cell.x, cell.y + h});
            outX = cell.x;
            outY = cell.y;
            return true;
        }
        const unsigned side = m_BlockSize;
        // A 1024 by 512 texture with side 256 has 4 * 2 = 8 blocks, numbered 0 to 7. A side of 0
        // gives no blocks, so the placement fails instead of dividing by zero.
        const unsigned blocks = side ? (m_TexWidth / side) * (m_TexHeight / side) : 0;
        if (m_BlockNumber + 1 >= blocks)
            return false;
        ++m_BlockNumber;
        ResetPacking();
    }
}

// Renders a glyph, makes its rows tight, places and uploads it, and records it. False means only
// that there was no room; a character that could not be rendered is still stored with an empty
// box, so later requests find it and do not try again.
bool Font::PackGlyph(int code, int size, int style)
{
    const uint8_t* pixels = nullptr;
    int width = 0, rows = 0, pitch = 0;
    GlyphRect vert;
    float advance = 0;
    // The default style affects only the rendering. The character is stored under the style asked
    // for, which is what later look-ups pass.
    RasterizeGlyph(code, size, style | int(m_DefaultStyle), pixels, width, rows, pitch, vert, advance);
    if (!pixels && width * rows != 0)
    {
        // A damaged face can give a glyph a box but no bitmap: it is left out, said once per font.
        if (!m_WarnedAboutMissingBitmap)
            NORVO_WARNING(std::string("Font '") + GetName() +
                          "' has a glyph without bitmap data; it is left out of the text.");
        m_WarnedAboutMissingBitmap = true;
        width = rows = 0, advance = 0;
    }

    std::vector<uint8_t> reordered; // "TempAlloc" in spirit: lives for this glyph only
    bool flipped = false;
    // Wide glyphs are stored turned, so that cells are never wider than tall before padding. For 3
    // by 2 pixels, source (0, 0) goes to byte (3 - 1 - 0) * 2 + (2 - 1 - 0) = 5 and source (2, 1)
    // to byte 0. The vert box keeps the unturned size, and the flipped flag travels with the
    // character.
    if (width > rows)
    {
        if (pixels)
        {
            reordered.resize(size_t(width) * size_t(rows));
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < width; ++x)
                    reordered[size_t(width - 1 - x) * size_t(rows) + size_t(rows - 1 - y)] =
                        pixels[size_t(y) * size_t(pitch) + size_t(x)];
            pixels = reordered.data();
        }
        std::swap(width, rows);
        pitch = width;
        flipped = true;
    }
    else if (pixels && pitch > width)
    {
        // The upload takes the pitch as its width, so row padding must go first or it would be
        // uploaded as part of the glyph.
        reordered.resize(size_t(width) * size_t(rows));
        for (int y = 0; y < rows; ++y)
            std::memcpy(&reordered[size_t(y) * size_t(width)], pixels + size_t(y) * size_t(pitch), size_t(width));
        pixels = reordered.data();
        pitch = width;
    }

    // Padding widens both the quad and the cell on each side, while spacing widens only the cell.
    // With P 1 and S 2, a glyph 10 wide gets a quad 12 wide and a cell 14 wide. As the height is
    // negative, y goes up by P and the height down by 2 * P.
    const int P = m_CharacterPadding, S = m_CharacterSpacing;
    vert.x -= float(P);
    vert.y += float(P);
    vert.width += float(2 * P);
    vert.height -= float(2 * P);
    int cellX = 0, cellY = 0;
    if (!PlaceCell(width + S + 2 * P, rows + S + 2 * P, cellX, cellY))
        return false;

    const unsigned D = m_BlockSize, W = m_TexWidth, H = m_TexHeight;
    // Turns the block number into a texture position, row by row: with D 256, W 1024 and block 5,
    // 1280 % 1024 puts it at x 256 and 1280 / 1024 at y 256. This needs W to be a multiple of D.
    const int X = cellX + int((D * m_BlockNumber) % W);
    const int Y = cellY + int(D * ((D * m_BlockNumber) / W));
    Texture2D* texture = GetTexture2D();
    if (pixels && texture)
        UploadRegion(*texture, pixels, rows * pitch, X + P, Y + P, pitch, rows);
    // Like vert, the uv box starts at one edge and has a negative height. With Y 256, 10 rows, P 1
    // and H 512, it starts at 268 / 512 and spans -12 / 512.
    const GlyphRect uv(float(X) / float(W), float(Y + rows + 2 * P) / float(H), float(width + 2 * P) / float(W),
                       -float(rows + 2 * P) / float(H));
    StoreCharacter(uv, vert, advance, code, flipped, size, style);
    return true;
}

void Font::StoreCharacter(const GlyphRect& uv, const GlyphRect& vert, float advance, int code, bool flipped, int size,
                          int style)
{
    CharacterInfo info;
    info.index = uint32_t(code) - uint32_t(m_AsciiStartOffset);
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    // The font's own size is stored as 0; RequestCharactersInTexture turns 0 back into m_FontSize
    // when it packs the character again.
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    // The stamp makes a rebuild later in the same frame keep this character.
    info.lastUsedFrame = GetFontFrameCounter();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    CacheCharacter(info);
}

// Forgets the packed characters before anything can fail, so a caller that still needs them must
// collect them first. On success the texture is blank at the current size and packing starts at
// block 0.
bool Font::ResetFontTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterCache();

    const int deviceLimit = GetGraphicsCaps().maxTextureSize;
    const unsigned limit =
        unsigned(deviceLimit > 0 ? std::min(deviceLimit, int(kMaxFontTextureSize)) : int(kMaxFontTextureSize));
    if (m_TexWidth > limit || m_TexHeight > limit)
    {
        ReportLogMessage("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                         "single texture. Try using less text or a smaller font size.",
                         0, "", __LINE__, kLogModeError, GetInstanceID());
        // GrowFontTexture doubles without checking the limit, so an oversize request is caught
        // here, and the size is put back for later requests to start from.
        m_TexWidth = m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = GetTexture2D();
    if (!texture)
        return false;
    texture->SetIsUnreloadable(true);
    const int W = int(m_TexWidth), H = int(m_TexHeight);
    if (texture->GetDataWidth() != W || texture->GetDataHeight() != H || !texture->IsUploaded())
    {
        if (!texture->InitTexture(W, H, kTexFormatAlpha8, 0, 1, 0))
            return false;
        if (IsGfxDevice())
            texture->Apply(false, false);
    }
    const size_t bytes = size_t(W) * size_t(H);
    // Glyph uploads leave their padding and spacing untouched, so old pixels there would show at
    // the edges of new glyphs if the texture were not cleared.
    std::vector<uint8_t> zeros(bytes, 0);
    UploadRegion(*texture, zeros.data(), int(bytes), 0, 0, W, H);

    ResetPacking();
    m_BlockNumber = 0;
    // Font size 20 gives 160, rounded up to 256. A larger block size set by GrowFontTexture is
    // kept, but never beyond the texture's width.
    const unsigned p = NextPowerOfTwoAtLeast(unsigned(std::max(0, 8 * m_FontSize)));
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, p));
    return true;
}

// Doubles the height unless the width is smaller: 256 by 256 becomes 256 by 512, then 512 by 512.
// Only the numbers change here, so ResetFontTexture must follow before anything is packed.
void Font::GrowFontTexture(int largestSize)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    const unsigned p = NextPowerOfTwoAtLeast(unsigned(std::max(0, 4 * largestSize)));
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, p));
}

// The text comes first, so the positions in the format changes still match. Its sizes and styles
// are -1, meaning that the format stack decides; the characters appended from this frame bring
// their own.
void Font::CollectFrameCharacters(const uint16_t* text, int length, std::vector<uint16_t>& outText,
                                  std::vector<int>& sizes, std::vector<int>& styles) const
{
    outText.assign(text, text + length);
    sizes.assign(size_t(length), -1);
    styles.assign(size_t(length), -1);
    const int frame = GetFontFrameCounter();
    for (const CharacterInfo& info : m_CharacterRects)
        if (info.lastUsedFrame == frame)
        {
            outText.push_back(uint16_t(info.index));
            sizes.push_back(info.size);
            styles.push_back(info.style);
        }
}

void Font::NotifyTextureRebuilt()
{
    if (GetTexturesTextServices().fontTextureRebuilt)
        GetTexturesTextServices().fontTextureRebuilt(*this);
}

// Packs what is missing. The first time room runs out, the texture is rebuilt at the same size
// with just this text and this frame's characters; each further failure grows it. The loop ends
// when a whole pass fits or ResetFontTexture fails.
bool Font::RequestCharactersInTexture(const uint16_t* text, int length, int size, int style,
                                      const TextFormatChange* changes, int changeCount)
{
    if (!IsDynamic())
        return true;
    if (!m_Texture.Get() && !ResetFontTexture())
        return false;

    std::vector<uint16_t> reText;
    std::vector<int> reSizes, reStyles;
    bool reRequested = false;
    const uint16_t* current = text;
    int currentLength = length;
    int largest = 0;
    bool restart = true;
    while (restart)
    {
        // A reset has emptied the texture, so each pass replays the text and its changes from the
        // start.
        restart = false;
        TextFormat base;
        base.style = style;
        base.color = 0xFFFFFFFF;
        base.size = size;
        TextFormatStack stack(base);
        int next = 0;
        for (int f = 0; f < currentLength; ++f)
        {
            // Skips the tag's own characters: a tag at position 0 with length 3 moves f to 3. It
            // loops because tags can be adjacent, and it needs the changes sorted by position.
            while (next < changeCount && changes[next].position <= f)
            {
                stack.Apply(changes[next]);
                f += changes[next].length;
                ++next;
            }
            if (f >= currentLength)
                break;
            int glyphSize = stack.Top().size, glyphStyle = stack.Top().style;
            if (reRequested && reSizes[size_t(f)] != -1)
            {
                glyphSize = reSizes[size_t(f)];
                glyphStyle = reStyles[size_t(f)];
            }
            if (glyphSize == 0)
                glyphSize = m_FontSize;
            largest = std::max(largest, glyphSize);
            const int code = DrawnCodePoint(current, currentLength, f);
            if (code < 32 || IsCharacterInTexture(code, glyphSize, glyphStyle))
                continue;
            if (PackGlyph(code, glyphSize, glyphStyle))
                continue;
            if (reRequested)
                GrowFontTexture(largest);
            else
            {
                // Has to come before ResetFontTexture, which clears the list this reads.
                // Duplicates between the text and the collected characters do no harm to the
                // packing, as the texture look-up skips them.
                CollectFrameCharacters(current, currentLength, reText, reSizes, reStyles);
                reRequested = true;
                current = reText.data();
                currentLength = int(reText.size());
            }
            if (!ResetFontTexture())
                return false;
            restart = true;
            break;
        }
    }
    if (reRequested)
    {
        // The rebuild moved the glyphs, so uv boxes taken earlier no longer match. Layouts are
        // flushed before the meshes are refreshed, and listeners hear of it last.
        ++g_RebuildNesting;
        const TexturesTextServices& services = GetTexturesTextServices();
        if (services.flushTextLayouts)
            services.flushTextLayouts();
        RefreshAllTextMeshes();
        if (--g_RebuildNesting == 0)
            NotifyTextureRebuilt();
    }
    return true;
}
