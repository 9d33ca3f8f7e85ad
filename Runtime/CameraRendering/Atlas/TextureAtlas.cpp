/*
 * Packs a list of textures into one atlas and reports where each landed as a fraction of the atlas
 * size. PackTextureAtlas merges repeated entries and hands the distinct ones to BuildTextureAtlas,
 * which settles sizes and format, then retries the packing with a larger atlas or smaller textures
 * until everything fits. Only then is the atlas initialised and filled, by block copies when it is
 * DXT and by pixel blits otherwise. Mipmaps are rebuilt and the texture is finished last, and only
 * when the caller asks for it.
 */
#include "Runtime/CameraRendering/Atlas/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Atlas/AtlasNode.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
const int kMaxShrinkRounds = 100;

enum AtlasDXTMode
{
    kAtlasUncompressed = 0,
    kAtlasDXT1 = 1,
    kAtlasDXT5 = 2,
};

struct PackSize
{
    int width, height;
};

// Halves a side above the maximum (see the packing rules: sides of 9 or less stop halving).
int ReducedSide(int side, int maximum, int smallest)
{
    // A side of 4000 with a maximum of 1024 goes to 2000 and then 1000, which is returned.
    if (side <= maximum || side < smallest)
        return side;
    int half = side / 2;
    while (half > maximum && side > 9)
    {
        side = half;
        half = side / 2;
    }
    return half;
}

bool SupportsFormat(TextureFormat format)
{
    // The range test must come first because the format indexes the capability table.
    return format >= 0 && format < kTexFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
}

// Copies the block-compressed levels of `source` into the atlas at the node's place.
void CopyBlocks(Texture2D& atlas, const Texture2D& source, const Rectf& place)
{
    const TextureFormat atlasFormat = atlas.GetTextureFormat(), sourceFormat = source.GetTextureFormat();
    // A 4x4 block takes 8 bytes in DXT1 and 16 in DXT5, so these are also the strides between
    // blocks.
    const int atlasBlockBytes = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    const int sourceBlockBytes = sourceFormat == kTexFormatDXT1 ? 8 : 16;
    const uint8_t* src = source.GetRawImageData();
    uint8_t* dst = atlas.GetRawImageData();
    int x = int(place.x), y = int(place.y), nodeWidth = int(place.width), nodeHeight = int(place.height);
    int srcWidth = source.GetDataWidth(), srcHeight = source.GetDataHeight();
    int atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    const int levels = std::min(source.CountMipmaps(), atlas.CountMipmaps());
    for (int level = 0; level < levels; ++level)
    {
        // Source sizes round up, so a 6 pixel wide level still has two blocks per row. The loops
        // below drop blocks that would land outside the atlas.
        const int rowBlocks = std::max(1, (srcWidth + 3) / 4), rows = std::max(1, (srcHeight + 3) / 4);
        const int atlasRowBlocks = std::max(1, atlasWidth / 4), atlasRows = std::max(1, atlasHeight / 4);
        const int bx = x / 4, by = y / 4;
        for (int row = 0; row < rows && by + row < atlasRows; ++row)
        {
            for (int column = 0; column < rowBlocks && bx + column < atlasRowBlocks; ++column)
            {
                const uint8_t* block =
                    src + (size_t(row) * size_t(rowBlocks) + size_t(column)) * size_t(sourceBlockBytes);
                uint8_t* out =
                    dst + (size_t(by + row) * size_t(atlasRowBlocks) + size_t(bx + column)) * size_t(atlasBlockBytes);
                // The atlas is DXT1 only when all sources are, so differing formats here mean a
                // DXT1 source in a DXT5 atlas.
                if (sourceFormat == atlasFormat)
                {
                    std::memcpy(out, block, size_t(atlasBlockBytes));
                }
                else
                {
                    // DXT1 into DXT5: an opaque alpha block, then the colour block.
                    std::memset(out, 0xFF, 8);
                    std::memcpy(out + 8, block, 8);
                }
            }
        }
        // Levels lie back to back in the raw data, so both pointers step over one whole level.
        src += CalculateImageSize(srcWidth, srcHeight, sourceFormat);
        dst += CalculateImageSize(atlasWidth, atlasHeight, atlasFormat);
        // Stops when the next level would start off a block boundary or the node would be smaller
        // than a block. A node at x = 8 gets level 0 at 8 and level 1 at 4, then ends because 2 is
        // not a multiple of 4. Its remaining levels keep the zeros written by BuildTextureAtlas.
        if ((x / 2) % 4 != 0 || (y / 2) % 4 != 0 || nodeWidth < 8 || nodeHeight < 8)
            break;
        x /= 2;
        y /= 2;
        nodeWidth /= 2;
        nodeHeight /= 2;
        // Small levels still occupy one whole block, so no side drops below 4.
        srcWidth = std::max(4, srcWidth / 2);
        srcHeight = std::max(4, srcHeight / 2);
        atlasWidth = std::max(4, atlasWidth / 2);
        atlasHeight = std::max(4, atlasHeight / 2);
    }
}

// A view of the atlas level at (x, y), its size clamped to stay inside.
ImageReference AtlasLevelView(const ImageReference& level, int x, int y, int width, int height)
{
    x = std::min(std::max(0, x), level.GetWidth());
    y = std::min(std::max(0, y), level.GetHeight());
    width = std::max(0, std::min(width, level.GetWidth() - x));
    height = std::max(0, std::min(height, level.GetHeight() - y));
    // The empty view has no image data, which is how BlitLevels knows to skip the level.
    if (width == 0 || height == 0)
        return ImageReference();
    const int bytesPerPixel = GetBytesFromTextureFormat(level.GetFormat());
    // The view keeps the level's row stride and points into its memory, so a blit writes straight
    // into the atlas.
    return ImageReference(width, height, level.GetRowBytes(), level.GetFormat(),
                          level.GetRowPtr(y) + size_t(x) * size_t(bytesPerPixel));
}

void BlitLevels(Texture2D& atlas, Texture2D& source, const Rectf& place, const PackSize& size, int padding,
                Image& scratch)
{
    const int levels = std::min(source.CountMipmaps(), atlas.CountMipmaps());
    // A node can be larger than its texture, since the packer accepts some slack. A 67 pixel node
    // with padding 2 leaves 65, which is capped to a texture width of 64.
    int width = std::min(std::max(1, int(std::floor(place.width)) - padding), size.width);
    int height = std::min(std::max(1, int(std::floor(place.height)) - padding), size.height);
    // Sizes may halve down to 0; the view is then empty and the level is skipped.
    for (int level = 0; level < levels; ++level, width /= 2, height /= 2)
    {
        ImageReference atlasLevel;
        if (!atlas.GetImageReference(atlasLevel, 0, level))
            break;
        const ImageReference dest =
            AtlasLevelView(atlasLevel, int(place.x) >> level, int(place.y) >> level, width, height);
        if (!dest.GetImageData())
            continue;
        ImageReference view;
        // When the source gives no direct view of the level, its image is extracted into an RGBA32
        // scratch sized for this level.
        if (!source.GetImageReference(view, 0, level))
        {
            const int w = std::max(1, size.width >> level), h = std::max(1, size.height >> level);
            // The scratch is shared by all textures and set up again only when the size changes.
            if (scratch.GetWidth() != w || scratch.GetHeight() != h)
                scratch.SetImage(w, h, kTexFormatRGBA32, true);
            if (!source.ExtractImage(scratch, 0))
                continue;
            view = scratch;
        }
        // Sizes differ when packing has reduced the texture, and the blit then has to scale.
        const bool sameSize = view.GetWidth() == dest.GetWidth() && view.GetHeight() == dest.GetHeight();
        BlitImage(dest, view, sameSize ? 0 : 2);
    }
}
} // namespace

// Expects `count` non-null textures and room for as many rectangles; PackTextureAtlas sees to
// both. A false return from the packing loop comes before the atlas has been touched.
bool BuildTextureAtlas(Texture2D* atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                       int padding, int initFlags)
{
    if (!atlas || count <= 0)
        return false;
    maximumSize = std::max(maximumSize, 8);

    std::vector<PackSize> sizes(static_cast<size_t>(count));
    bool resized = false;
    for (int i = 0; i < count; ++i)
    {
        const int w = textures[i]->GetDataWidth(), h = textures[i]->GetDataHeight();
        sizes[size_t(i)].width = w > maximumSize && w >= 5 ? ReducedSide(w, maximumSize, 5) : w;
        sizes[size_t(i)].height = h > maximumSize && h > 4 ? ReducedSide(h, maximumSize, 5) : h;
        // One changed side is enough to rule out DXT, because CopyBlocks moves blocks unchanged
        // and cannot scale.
        resized = resized || sizes[size_t(i)].width != w || sizes[size_t(i)].height != h;
    }

    // Starts at the most compact mode and only gives ground: one DXT5 source raises it to DXT5,
    // and one source that is not DXT makes it uncompressed for good.
    int dxtMode = kAtlasDXT1;
    bool anyMips = false, anyWithoutMips = false, all4444 = true;
    for (int i = 0; i < count; ++i)
    {
        const TextureFormat format = textures[i]->GetTextureFormat();
        const bool dxt = format == kTexFormatDXT1 || format == kTexFormatDXT5;
        if (resized || !dxt)
            dxtMode = kAtlasUncompressed;
        else if (format == kTexFormatDXT5 && dxtMode == kAtlasDXT1)
            dxtMode = kAtlasDXT5;
        (textures[i]->HasMipMap() ? anyMips : anyWithoutMips) = true;
        all4444 = all4444 && (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444);
    }
    // Sources without mipmaps would leave the lower levels unfilled, and PackTextureAtlas does not
    // rebuild mipmaps for a compressed atlas.
    if (anyMips && anyWithoutMips)
        dxtMode = kAtlasUncompressed;

    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // Largest area first, so small textures can fill the leftover gaps. Only indices are sorted,
    // which keeps sizes, placements and output rectangles in input order. The 64-bit product
    // avoids overflow.
    std::sort(order.begin(), order.end(),
              [&](int a, int b)
              {
                  return int64_t(sizes[size_t(a)].width) * sizes[size_t(a)].height >
                         int64_t(sizes[size_t(b)].width) * sizes[size_t(b)].height;
              });

    int64_t area = 0;
    for (const PackSize& size : sizes)
        area += int64_t(size.width) * size.height;
    // First guess is a near square of the total area. Three 256x256 textures cover 196608 pixels;
    // the root, 443, rounds up to a width of 512, and 196608 / 512 = 384 rounds up to a height of
    // 512.
    int width = std::min(maximumSize, NextPowerOfTwoSize(int(unsigned(std::sqrt(float(area))))));
    int height = std::min(maximumSize, NextPowerOfTwoSize(int(area / width)));

    AtlasNode root(Rectf(0, 0, float(width), float(height)));
    std::vector<AtlasNode*> placed(static_cast<size_t>(count), nullptr);
    int shrinkRounds = 0;
    for (;;)
    {
        // A new root frees the previous round's nodes, so entries in `placed` count only once a
        // round has placed every texture.
        root = AtlasNode(Rectf(0, 0, float(width), float(height)));
        bool allFit = true;
        for (int index : order)
        {
            // DXT modes need nodes on multiples of 4, since CopyBlocks addresses the atlas in
            // whole blocks.
            placed[size_t(index)] =
                AtlasNode::Insert(&root, float(sizes[size_t(index)].width), float(sizes[size_t(index)].height),
                                  float(padding), dxtMode != kAtlasUncompressed);
            if (!placed[size_t(index)])
            {
                allFit = false;
                break;
            }
        }
        if (allFit)
            break;
        // The atlas grows before textures shrink. A square doubles its height first, then the
        // shorter side, as in 512x512, 512x1024, 1024x1024. With both sides at the maximum,
        // textures lose a quarter per round instead: 100, 75, 56.
        if (width == maximumSize && height == maximumSize)
        {
            for (PackSize& size : sizes)
                if (size.width >= 5 && size.height >= 5)
                {
                    size.width = 3 * size.width / 4;
                    size.height = 3 * size.height / 4;
                }
            dxtMode = kAtlasUncompressed;
            // Textures with a side under 5 are never shrunk, so a large enough set of them might
            // never fit; the limit ends the loop.
            if (++shrinkRounds >= kMaxShrinkRounds)
                return false;
        }
        else if (width == maximumSize)
            height *= 2;
        else if (height == maximumSize)
            width *= 2;
        else if (width < height)
            width *= 2;
        else
            height *= 2;
    }

    // The 4444 formats are kept only if every source uses one and the device supports one; other
    // uncompressed mixes become ARGB32.
    TextureFormat format = kTexFormatARGB32;
    if (dxtMode == kAtlasDXT1)
        format = kTexFormatDXT1;
    else if (dxtMode == kAtlasDXT5)
        format = kTexFormatDXT5;
    else if (all4444)
        format = SupportsFormat(kTexFormatARGB4444)   ? kTexFormatARGB4444
                 : SupportsFormat(kTexFormatRGBA4444) ? kTexFormatRGBA4444
                                                      : kTexFormatARGB32;
    if (!atlas->InitTexture(width, height, format, (anyMips ? kTexInitMipMap : 0) | initFlags, 1, 0))
        return false;
    // Clears padding, gaps and any level that the copies below do not reach.
    if (atlas->GetRawImageData())
        std::memset(atlas->GetRawImageData(), 0,
                    size_t(atlas->GetCompleteImageSize()) * size_t(atlas->GetImageCount()));

    const float W = float(width), H = float(height);
    for (int i = 0; i < count; ++i)
    {
        // The loop above ends only when every texture has a node, so none is null here. The
        // rectangle uses the texture's size, not the node's, which leaves padding outside: 64
        // pixels at x = 128 in a 512 wide atlas give x 0.25 and width 0.125.
        const Rectf& r = placed[size_t(i)]->GetRect();
        const float w = float(sizes[size_t(i)].width), h = float(sizes[size_t(i)].height);
        outRects[i] = Rectf(r.x / W, r.y / H, (w + r.x) / W - r.x / W, (h + r.y) / H - r.y / H);
    }

    Image scratch;
    for (int index : order)
    {
        Texture2D& source = *textures[index];
        const Rectf& place = placed[size_t(index)]->GetRect();
        if (dxtMode != kAtlasUncompressed)
        {
            // An unreadable source is logged and skipped. Its rectangle is already set, its area
            // stays zeroed and the build still succeeds.
            if (!source.GetRawImageData())
            {
                NORVO_ERROR(Format("Could not read texture data for texture '%s'. Make sure that Read/Write access "
                                   "is enabled in the texture importer advanced settings\n",
                                   source.GetName())
                                .c_str());
                continue;
            }
            CopyBlocks(*atlas, source, place);
        }
        else
        {
            BlitLevels(*atlas, source, place, sizes[size_t(index)], padding, scratch);
        }
    }
    return true;
}

bool PackTextureAtlas(Texture2D* atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                      int padding, bool apply, bool makeNoLongerReadable)
{
    // A count of 0 is valid and needs neither array.
    if (!atlas || count < 0 || (count > 0 && (!textures || !outRects)))
        return false;
    const int deviceMaximum = GetGraphicsCaps().maxTextureSize;
    if (deviceMaximum > 0)
        maximumSize = std::min(maximumSize, deviceMaximum);

    // Textures A, B, A, null give `unique` = A, B and `entryIndex` = 0, 1, 0, -1, so repeats share
    // one place in the atlas.
    std::vector<Texture2D*> unique;
    std::vector<int> entryIndex(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i)
    {
        if (!textures[i])
        {
            outRects[i] = Rectf();
            continue;
        }
        auto found = std::find(unique.begin(), unique.end(), textures[i]);
        // For a new texture this equals the current size, the slot push_back is about to fill. It
        // must be computed first, as push_back can invalidate the iterator.
        entryIndex[size_t(i)] = int(found - unique.begin());
        if (found == unique.end())
            unique.push_back(textures[i]);
    }
    // With no usable texture the build is skipped, but the apply step still runs on the atlas.
    if (!unique.empty())
    {
        // Rectangles go to a temporary, so on failure only the entries of null textures have been
        // written to `outRects`.
        std::vector<Rectf> uniqueRects(unique.size());
        const int initFlags = apply ? 0 : kTexInitKeepData;
        if (!BuildTextureAtlas(atlas, maximumSize, int(unique.size()), unique.data(), uniqueRects.data(), padding,
                               initFlags))
            return false;
        for (int i = 0; i < count; ++i)
            if (entryIndex[size_t(i)] >= 0)
                outRects[i] = uniqueRects[size_t(entryIndex[size_t(i)])];
    }
    if (apply)
    {
        // Compressed levels were already copied from the sources by CopyBlocks.
        if (!IsCompressedTextureFormat(atlas->GetTextureFormat()))
            atlas->RebuildMipMap();
        // Has an effect only together with `apply`, and comes after the rebuild, which works on
        // the pixel data.
        if (makeNoLongerReadable)
            atlas->MarkNoLongerReadable();
        atlas->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    return true;
}
