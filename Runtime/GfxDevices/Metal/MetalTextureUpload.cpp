/*
 * Uploads 2D, cube and 3D texture data into Metal textures registered under a texture id. The full
 * uploads share one path: check the sizes, check that the data covers the levels, pick the pixel
 * format, get or make the texture, then copy level by level, converting texels where Metal has no
 * matching layout. The skipping upload drops leading levels and hands the rest to the plain 2D
 * one. The sub-data upload writes into a texture that must already exist. Source data is tightly
 * ordered from the largest level down.
 */
#include "Runtime/GfxDevices/Metal/MetalTextureUpload.h"

#include <algorithm>
#include <vector>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
// UploadTexture2DSkippingMetal holds both sides to this limit; the other uploads take the size as
// given.
const int kMaxTextureSize = 4096;

// A side stops at 1 while the other goes on shrinking: 8 x 2 gives 4 x 1, 2 x 1, 1 x 1.
int Half(int size)
{
    return std::max(size >> 1, 1);
}

// Bytes the levels of one slice take, from width x height down.
int64_t LevelChainSize(int width, int height, int depth, int format, int levels)
{
    // At four bytes a texel, 4 x 4 with three levels takes 64 + 16 + 4 = 84 bytes. The sum is
    // 64-bit so that it can be compared with an int data size without wrapping.
    int64_t total = 0;
    for (int level = 0; level < levels; ++level)
    {
        total += (int64_t)CalculateImageSize(width, height, format) * depth;
        width = Half(width);
        height = Half(height);
        depth = Half(depth);
    }
    return total;
}

// Null data fails whatever the size needed, and is reported as 0 bytes given.
bool CheckDataSize(const uint8_t* data, int dataSize, int64_t needed, TextureID id)
{
    if (data && needed <= (int64_t)dataSize)
        return true;
    NORVO_ERROR(Format("Metal: texture %d upload refused: its levels need %lld bytes but %d were given", id,
                       (long long)needed, data ? dataSize : 0));
    return false;
}

// The bytes a new texture is entered with in the allocation registry: its first level (24-bit
// formats count four bytes a texel), a third more with further levels, per face or slice.
size_t RegistrySize(int width, int height, int format, int levels, int layers)
{
    // Metal has no three-byte pixel format, so these textures are stored as RGBA32.
    const bool threeBytes = format == kTexFormatRGB24 || format == kTexFormatBGR24;
    const int64_t level0 =
        threeBytes ? int64_t(width) * height * 4 : int64_t(CalculateImageSize(width, height, format));
    // The level sum is cut to whole bytes before it is multiplied: 256 x 256 RGB24 with mips is
    // 262144 * 1.33 = 348651, and a cube of it 2091906.
    return size_t(int64_t(double(level0) * (levels > 1 ? 1.33 : 1.0)) * layers);
}

// The entry's texture, made again when the wanted one differs from it in kind, size, format or
// level count (and then entered in the allocation registry with registrySize bytes). Null (with the
// id registered) when Metal has no pixel format for the data.
MTLTexture* TextureFor(TextureID id, const MTLTextureDescriptor& wanted, size_t registrySize)
{
    // An unchanged description returns the existing texture, so repeated uploads overwrite it in
    // place and the allocation registry is left alone.
    MetalTextureEntry* entry = FindMetalTexture(id);
    if (entry && entry->texture)
    {
        const MTLTextureDescriptor& have = entry->texture->descriptor();
        if (have.textureType == wanted.textureType && have.pixelFormat == wanted.pixelFormat &&
            have.width == wanted.width && have.height == wanted.height && have.depth == wanted.depth &&
            have.mipmapLevelCount == wanted.mipmapLevelCount)
            return entry->texture.get();
    }
    MTLDevice* device = GetMetalRenderContext().device.get();
    // A missing device gives null here just as an invalid pixel format does; either way the id is
    // registered below without a texture.
    MTLTextureRef texture =
        device && wanted.pixelFormat != MTLPixelFormatInvalid ? device->newTextureWithDescriptor(wanted) : nullptr;
    // Noted before the registration puts the new texture under the id. The old allocation is then
    // taken out first, because the new one is entered under the same key.
    const bool hadTexture = entry && entry->texture;
    RegisterNativeTextureMetal(id, texture);
    if (hadTexture)
        UnregisterExternalAllocation(MetalTextureAllocationKey(id));
    if (texture)
        RegisterExternalAllocation(MetalTextureAllocationKey(id), registrySize, nullptr, __FILE__, __LINE__);
    return texture.get();
}

MTLTextureDescriptor Descriptor(MTLTextureType type, MTLPixelFormat format, int width, int height, int depth,
                                int levels)
{
    MTLTextureDescriptor descriptor;
    descriptor.textureType = type;
    descriptor.pixelFormat = format;
    descriptor.width = (uint32_t)width;
    descriptor.height = (uint32_t)height;
    descriptor.depth = (uint32_t)depth;
    descriptor.mipmapLevelCount = (uint32_t)levels;
    return descriptor;
}

// Keeps zero and negative sizes away from the unsigned casts in Descriptor and from the level
// loops.
bool ValidSize(int width, int height, int depth, int mipCount)
{
    return width > 0 && height > 0 && depth > 0 && mipCount > 0;
}
} // namespace

MetalUploadFormat MetalPixelFormatForTexture(int format, bool sRGB)
{
    struct Row
    {
        int format;
        uint32_t pixelFormat;
        bool hasSRGB;
        int uploadFormat;
    };
    // Where the last column differs from the first, the texels have to be converted to that format
    // before the copy: ARGB32 goes up as RGBA32. A format without a row ends up with the invalid
    // pixel format, for which TextureFor returns null.
    static const Row kRows[] = {
        {kTexFormatAlpha8, 1, false, kTexFormatAlpha8},
        {kTexFormatARGB4444, 42, false, kTexFormatRGBA4444},
        {kTexFormatRGBA4444, 42, false, kTexFormatRGBA4444},
        {kTexFormatRGB24, 70, true, kTexFormatRGBA32},
        {kTexFormatARGB32, 70, true, kTexFormatRGBA32},
        {kTexFormatBGR24, 70, true, kTexFormatRGBA32},
        {kTexFormatRGBA32, 70, true, kTexFormatRGBA32},
        {kTexFormatRGBAFloat, 125, false, kTexFormatRGBAFloat},
        {kTexFormatRGB565, 40, false, kTexFormatRGB565},
        {kTexFormatLuminanceAlpha16, 20, false, kTexFormatLuminanceAlpha16},
        {kTexFormatBGRA32, 80, true, kTexFormatBGRA32},
        {kTexFormatPVRTC_RGB2, 160, true, kTexFormatPVRTC_RGB2},
        {kTexFormatPVRTC_RGBA2, 164, true, kTexFormatPVRTC_RGBA2},
        {kTexFormatPVRTC_RGB4, 162, true, kTexFormatPVRTC_RGB4},
        {kTexFormatPVRTC_RGBA4, 166, true, kTexFormatPVRTC_RGBA4},
        {kTexFormatEAC_R, 170, false, kTexFormatEAC_R},
        {kTexFormatEAC_R_SIGNED, 172, false, kTexFormatEAC_R_SIGNED},
        {kTexFormatEAC_RG, 174, false, kTexFormatEAC_RG},
        {kTexFormatEAC_RG_SIGNED, 176, false, kTexFormatEAC_RG_SIGNED},
        {kTexFormatETC2_RGB, 180, true, kTexFormatETC2_RGB},
        {kTexFormatETC2_RGBA1, 182, true, kTexFormatETC2_RGBA1},
        {kTexFormatETC2_RGBA8, 178, true, kTexFormatETC2_RGBA8},
    };
    // In Metal the sRGB variant of these formats is numbered one above the linear one: RGBA32 is
    // 70, or 71 with sRGB. Formats without a variant ignore the request.
    for (const Row& row : kRows)
        if (row.format == format)
            return {(MTLPixelFormat)(row.pixelFormat + (sRGB && row.hasSRGB ? 1 : 0)), row.uploadFormat};
    return {MTLPixelFormatInvalid, format};
}

void UploadLevelMetal(const uint8_t* data, int format, int width, int height, MTLTexture& texture, int uploadFormat,
                      int level, int slice, int z)
{
    // Declared at function level because data may point into it until replaceRegion has copied the
    // bytes.
    std::vector<uint8_t> converted;
    // The row size is that of an image one texel high; for block-compressed formats Metal counts a
    // row of blocks here.
    int rowBytes = CalculateImageSize(width, 1, format);
    int imageBytes = CalculateImageSize(width, height, format);
    if (format != uploadFormat)
    {
        converted.resize((size_t)CalculateImageSize(width, height, uploadFormat));
        const ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                                    const_cast<uint8_t*>(data));
        const ImageReference copy(width, height, GetRowBytesFromWidthAndFormat(width, uploadFormat), uploadFormat,
                                  converted.data());
        BlitImage(copy, source, 0);
        data = converted.data();
        // Both sizes must follow the converted texels: RGB24 has three bytes a texel, its RGBA32
        // copy four.
        rowBytes = CalculateImageSize(width, 1, uploadFormat);
        imageBytes = CalculateImageSize(width, height, uploadFormat);
    }
    // Metal requires both sizes to be 0 for PVRTC data. The range test relies on the PVRTC formats
    // having neighbouring enum values.
    if (uploadFormat >= kTexFormatPVRTC_RGB2 && uploadFormat <= kTexFormatPVRTC_RGBA4)
        rowBytes = imageBytes = 0;
    // A 3D texture picks its depth slice through the region's z, a cube its face through the slice
    // argument; the callers leave the other one at 0.
    const MTLRegion region = {0, 0, (uint32_t)z, (uint32_t)width, (uint32_t)height, 1};
    texture.replaceRegion(region, (uint32_t)level, (uint32_t)slice, data, (uint32_t)rowBytes, (uint32_t)imageBytes);
}

void UploadTexture2DSkippingMetal(TextureID id, const uint8_t* data, int dataSize, int width, int height, int format,
                                  int mipCount, int skipMipLevels, int colorSpace)
{
    if (!ValidSize(width, height, 1, mipCount))
        return;
    // At least one level is kept, whatever the caller asks to skip.
    int skip = std::max(0, std::min(skipMipLevels, mipCount - 1));
    // Skipping backs off until both sides of the first kept level are at least 8: for 64 x 64 a
    // skip of 4 would leave 4 x 4, so it becomes 3. An image already below 8 on a side skips
    // nothing here.
    while (skip >= 1 && ((width >> skip) < 8 || (height >> skip) < 8))
        --skip;
    int64_t offset = 0;
    // Changes width and height along with the offset, so after the loops they describe the first
    // level that is kept.
    auto skipLevel = [&]()
    {
        offset += CalculateImageSize(width, height, format);
        width = Half(width);
        height = Half(height);
    };
    int skipped = 0;
    for (; skipped < skip; ++skipped)
        skipLevel();
    // Goes past the requested skip when the size limit demands it: 8192 x 8192 with 14 levels and
    // no skip drops one and uploads 13 levels from 4096.
    while (skipped < mipCount - 1 && (width > kMaxTextureSize || height > kMaxTextureSize))
    {
        skipLevel();
        ++skipped;
    }
    // Reached when even the last level is too large, such as 8192 x 8192 with a single level. One
    // texel is uploaded instead, and the caller's data is not read.
    if (width > kMaxTextureSize || height > kMaxTextureSize)
    {
        static const uint8_t kReplacement[4] = {0xFF, 0x80, 0x80, 0xFF};
        UploadTexture2DMetal(id, kReplacement, 4, 1, 1, kTexFormatARGB32, 1, colorSpace);
        return;
    }
    // Must come before the pointer is moved; it also shows that the offset fits the int cast
    // below. The levels that remain are checked by UploadTexture2DMetal.
    if (!CheckDataSize(data, dataSize, offset, id))
        return;
    UploadTexture2DMetal(id, data + offset, dataSize - (int)offset, width, height, format, mipCount - skipped,
                         colorSpace);
}

void UploadTexture2DMetal(TextureID id, const uint8_t* data, int dataSize, int width, int height, int format,
                          int mipCount, int colorSpace)
{
    if (!ValidSize(width, height, 1, mipCount))
        return;
    // Checked before TextureFor, so a refused upload leaves the texture already under the id as it
    // was.
    if (!CheckDataSize(data, dataSize, LevelChainSize(width, height, 1, format, mipCount), id))
        return;
    // Colour space 1 selects the sRGB variant where the format has one.
    const MetalUploadFormat upload = MetalPixelFormatForTexture(format, colorSpace == 1);
    MTLTexture* texture = TextureFor(id, Descriptor(MTLTextureType2D, upload.pixelFormat, width, height, 1, mipCount),
                                     RegistrySize(width, height, format, mipCount, 1));
    if (!texture)
        return;
    for (int level = 0; level < mipCount; ++level)
    {
        UploadLevelMetal(data, format, width, height, *texture, upload.uploadFormat, level, 0, 0);
        // Advances by the size in the source format, not the upload format, since the conversion
        // works on a copy.
        data += CalculateImageSize(width, height, format);
        width = Half(width);
        height = Half(height);
    }
}

void UploadTextureSubData2DMetal(TextureID id, const uint8_t* data, int dataSize, int level, int x, int y, int width,
                                 int height, int format)
{
    // Without an existing texture the call returns silently. No conversion takes place, so the
    // data must already be in the layout the texture stores.
    MetalTextureEntry* entry = FindMetalTexture(id);
    if (!entry || !entry->texture || width <= 0 || height <= 0 || x < 0 || y < 0 || level < 0)
        return;
    if (!CheckDataSize(data, dataSize, CalculateImageSize(width, height, format), id))
        return;
    const MTLRegion region = {(uint32_t)x, (uint32_t)y, 0, (uint32_t)width, (uint32_t)height, 1};
    entry->texture->replaceRegion(region, (uint32_t)level, 0, data,
                                  (uint32_t)GetRowBytesFromWidthAndFormat(width, format), 0);
}

void UploadTextureCubeMetal(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                            int mipCount, int colorSpace)
{
    if (!ValidSize(size, size, 1, mipCount))
        return;
    const int64_t faceLevels = LevelChainSize(size, size, 1, format, mipCount);
    // faceDataSize is the distance between faces in the data; if it were smaller than a face's
    // levels, reading one face would run into the next.
    if (faceDataSize < faceLevels)
    {
        NORVO_ERROR(Format("Metal: cubemap %d upload refused: a face's levels need %lld bytes but faces are %d", id,
                           (long long)faceLevels, faceDataSize));
        return;
    }
    // Faces may have unused bytes after their levels, but the last one need not: with 84 bytes of
    // levels and faces 128 apart, 128 * 5 + 84 = 724 bytes are enough.
    if (!CheckDataSize(data, dataSize, (int64_t)faceDataSize * 5 + faceLevels, id))
        return;
    const MetalUploadFormat upload = MetalPixelFormatForTexture(format, colorSpace == 1);
    MTLTexture* texture = TextureFor(id, Descriptor(MTLTextureTypeCube, upload.pixelFormat, size, size, 1, mipCount),
                                     RegistrySize(size, size, format, mipCount, 6));
    if (!texture)
        return;
    for (int face = 0; face < 6; ++face)
    {
        const uint8_t* levelData = data + (size_t)faceDataSize * face;
        // Each face starts again at the full size, and at its own offset rather than where the
        // previous face's levels ended.
        int levelSize = size;
        for (int level = 0; level < mipCount; ++level)
        {
            UploadLevelMetal(levelData, format, levelSize, levelSize, *texture, upload.uploadFormat, level, face, 0);
            levelData += CalculateImageSize(levelSize, levelSize, format);
            levelSize = Half(levelSize);
        }
    }
}

void UploadTexture3DMetal(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                          int mipCount)
{
    if (!ValidSize(width, height, depth, mipCount))
        return;
    if (!CheckDataSize(data, dataSize, LevelChainSize(width, height, depth, format, mipCount), id))
        return;
    // 3D textures take no colour space and use the linear format.
    const MetalUploadFormat upload = MetalPixelFormatForTexture(format, false);
    MTLTexture* texture =
        TextureFor(id, Descriptor(MTLTextureType3D, upload.pixelFormat, width, height, depth, mipCount),
                   RegistrySize(width, height, format, mipCount, depth));
    if (!texture)
        return;
    for (int level = 0; level < mipCount; ++level)
    {
        // Every level holds all its slices in a row, and the depth halves as well: a 4 x 4 x 4
        // texture with three levels has 4 + 2 + 1 = 7 slices.
        for (int z = 0; z < depth; ++z)
        {
            UploadLevelMetal(data, format, width, height, *texture, upload.uploadFormat, level, 0, z);
            data += CalculateImageSize(width, height, format);
        }
        width = Half(width);
        height = Half(height);
        depth = Half(depth);
    }
}
