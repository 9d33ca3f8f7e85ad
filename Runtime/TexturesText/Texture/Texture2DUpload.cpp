// Uploading a 2D texture: a device that cannot sample the data size gets a copy scaled to the
// device size under the texture id and a copy padded to it under the unscaled id (or, in the
// pad-only usage mode, only the padded copy under the texture id).
#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Texture/DecodeTextureLevel.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

// One image set handed to the device: the texture's own data or a copy this upload owns.
struct TextureUploadImage
{
    // Copying the struct copies the pointer, not the pixels, so at most one copy may keep owned
    // set by the time it is freed.
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    TextureFormat format = kTexFormatNone;
    int imageSize = 0; // bytes per image, mip chain included
    bool owned = false;
};

// Builds the images for one upload and frees the copies it allocated when it goes out of scope, so
// UploadTexture can return early without cleaning up. Images that point at the texture's own data
// are left alone.
class Texture2DUploadPreparation
{
  public:
    explicit Texture2DUploadPreparation(Texture2D& texture) : m_Texture(texture) {}
    ~Texture2DUploadPreparation()
    {
        Free(scaled);
        Free(padded);
    }

    // Fills scaled and padded; false when a copy could not be allocated.
    bool Prepare();

    TextureUploadImage scaled;
    TextureUploadImage padded;

  private:
    TextureUploadImage OwnImage() const
    {
        TextureUploadImage own;
        own.data = m_Texture.m_TexData;
        own.width = m_Texture.m_Width;
        own.height = m_Texture.m_Height;
        own.format = m_Texture.m_TextureFormat;
        own.imageSize = m_Texture.m_CompleteImageSize;
        return own;
    }
    bool Allocate(TextureUploadImage& image, TextureFormat format) const;
    void FillLevel(const TextureUploadImage& image, int imageIndex, int level, bool scale) const;
    void Free(TextureUploadImage& image) const
    {
        if (image.owned && image.data)
            NORVO_FREE(kMemTexture, image.data);
        image = TextureUploadImage();
    }

    Texture2D& m_Texture;
};

// Takes the size from m_GLWidth and m_GLHeight, so those must be set before Prepare runs. With
// mips the buffer holds a full chain for each image, otherwise one level. The owned flag is set
// even when the allocation fails, which is why Free also checks the pointer.
bool Texture2DUploadPreparation::Allocate(TextureUploadImage& image, TextureFormat format) const
{
    image.width = m_Texture.m_GLWidth;
    image.height = m_Texture.m_GLHeight;
    image.format = format;
    image.imageSize = m_Texture.m_MipMap ? CalculateFullMipChainSize(image.width, image.height, format)
                                         : CalculateImageSize(image.width, image.height, format);
    const size_t bytes = static_cast<size_t>(image.imageSize) * m_Texture.m_ImageCount;
    image.data = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemTexture, bytes + 16, 32));
    image.owned = true;
    return image.data != nullptr;
}

// Writes one level of one image into a copy. Images follow each other at imageSize steps and the
// levels of an image lie back to back: in a 64x32 RGBA32 copy, level 2 starts 8192 + 2048 = 10240
// bytes into its image.
void Texture2DUploadPreparation::FillLevel(const TextureUploadImage& image, int imageIndex, int level, bool scale) const
{
    const int width = std::max(1, image.width >> level);
    const int height = std::max(1, image.height >> level);
    uint8_t* dest = image.data + static_cast<size_t>(imageIndex) * image.imageSize +
                    CalculateMipChainSize(image.width, image.height, image.format, level);
    if (scale || !IsCompressedTextureFormat(image.format))
    {
        ImageReference view(width, height, GetRowBytesFromWidthAndFormat(width, image.format), image.format, dest);
        // A level that cannot be decoded goes up cleared, never as uninitialised memory.
        if (!m_Texture.ExtractImageInternal(view, scale, imageIndex))
            std::memset(dest, 0, CalculateImageSize(width, height, image.format));
        return;
    }
    // Compressed padding: the block rows of the matching source level, the rest zero.
    const int sourceLevel = m_Texture.ChooseSourceLevel(width, height);
    const int sourceWidth = std::max(1, m_Texture.m_Width >> sourceLevel);
    const int sourceHeight = std::max(1, m_Texture.m_Height >> sourceLevel);
    CopyCompressedImagePadded(image.format, m_Texture.m_TexData + m_Texture.LevelDataOffset(imageIndex, sourceLevel),
                              sourceWidth, sourceHeight, dest, width, height, true);
}

// Either points both images at the texture's own data or allocates and fills the copies level by
// level. When it returns false, the destructor frees whatever was already allocated.
bool Texture2DUploadPreparation::Prepare()
{
    Texture2D& t = m_Texture;
    if (t.m_TextureDimension == 1)
        t.m_TextureDimension = kTexDimension2D;
    const int block = GetTextureFormatBlockSize(t.m_TextureFormat);
    // The own data goes up directly only when both sides are whole blocks and the device takes the
    // size. With a block size of 4, 100x60 passes the first test, while 50x30 fails it because 50
    // % 4 is 2, and takes the copy path.
    if (t.m_Width % block == 0 && t.m_Height % block == 0 && (t.m_PowerOfTwo || t.CanUseNonPowerOfTwoSize()))
    {
        // Both fields are filled so that UploadTexture can use either one without knowing which
        // path ran.
        scaled = padded = OwnImage();
        t.SetTexelSize(1.0f / t.m_Width, 1.0f / t.m_Height);
        return true;
    }
    // Scaling blends pixels, which cannot be done on compressed blocks, so a compressed texture
    // gets its scaled copy in RGBA32. The padded copy keeps the original format.
    const bool padOnly = t.m_LightmapFormat == kTexUsagePadOnly;
    if (!padOnly &&
        !Allocate(scaled, IsCompressedTextureFormat(t.m_TextureFormat) ? kTexFormatRGBA32 : t.m_TextureFormat))
        return false;
    if (!Allocate(padded, t.m_TextureFormat))
        return false;
    const int mipCount = t.CountMipmaps();
    for (int image = 0; image < t.m_ImageCount; ++image)
        for (int level = 0; level < mipCount; ++level)
        {
            if (!padOnly)
                FillLevel(scaled, image, level, true);
            FillLevel(padded, image, level, false);
        }
    if (padOnly)
    {
        // The padded copy moves to the field that is uploaded under the texture id. Padded must be
        // overwritten at once: until then both fields own the same memory, and a return in between
        // would free it twice.
        scaled = padded;
        padded = OwnImage();
    }
    return true;
}

// Picks the source level whose power-of-two size matches the destination. For a 100x60 texture and
// a 64x64 destination the width gives 7 - 6 = 1 and the height 6 - 6 = 0; the larger wins, so the
// 50x30 level is used, which fits on both axes. Without a small enough stored level the source can
// still exceed the destination.
int Texture2D::ChooseSourceLevel(int destWidth, int destHeight) const
{
    const int byWidth = HighestBitIndex(NextPowerOfTwoSize(m_Width)) - HighestBitIndex(NextPowerOfTwoSize(destWidth));
    const int byHeight =
        HighestBitIndex(NextPowerOfTwoSize(m_Height)) - HighestBitIndex(NextPowerOfTwoSize(destHeight));
    const int level = std::max(std::max(byWidth, byHeight), 0);
    return m_MipMap ? std::min(level, CountDataMipmaps() - 1) : 0;
}

// Draws the best matching source level into the destination: over its whole area when scale is
// set, otherwise unscaled and followed by PadImageEdges, which is told how much of the destination
// the source covers.
bool Texture2D::ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) const
{
    if (!m_TexData)
    {
        NORVO_ERROR("Texture is not accessible.");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int level = ChooseSourceLevel(destination.GetWidth(), destination.GetHeight());
    const int width = std::max(1, m_Width >> level);
    const int height = std::max(1, m_Height >> level);
    const uint8_t* source = m_TexData + LevelDataOffset(imageIndex, level);
    auto blit = [&](const ImageReference& view)
    {
        if (scale)
            BlitImage(destination, view, 2);
        else
        {
            BlitImage(destination, view, 0);
            PadImageEdges(destination, std::min(width, destination.GetWidth()),
                          std::min(height, destination.GetHeight()));
        }
    };
    if (!IsCompressedTextureFormat(m_TextureFormat))
    {
        blit(ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                            const_cast<uint8_t*>(source)));
        return true;
    }
    Image decoded;
    // The decoder gets whole 4x4 blocks, so a 50x30 level is decoded as 52x32. Clipping back to
    // 50x30 keeps the filler columns and rows out of the blit.
    if (!DecodeTextureLevelToRGBA32(m_TextureFormat, source, (width + 3) / 4 * 4, (height + 3) / 4 * 4, decoded))
        return false;
    blit(ClipImage(decoded, 0, 0, width, height));
    return true;
}

void Texture2D::UploadTexture(bool dontUseSubImage)
{
    if (!m_TexData)
    {
        NORVO_ERROR_OBJECT("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;
    Texture2DUploadPreparation images(*this);
    if (!images.Prepare())
    {
        NORVO_ERROR_OBJECT("Out of memory while preparing a texture upload", GetInstanceID());
        return;
    }
    // In this mode the texture id holds the padded image, so the texel size must follow the
    // uploaded size and not that of the source data.
    if (m_LightmapFormat == kTexUsagePadOnly)
    {
        m_GLWidth = images.scaled.width;
        m_GLHeight = images.scaled.height;
        SetTexelSize(1.0f / m_GLWidth, 1.0f / m_GLHeight);
    }
    const int mipCount = CountMipmaps();
    // At least one level stays: with a limit of 3 and 2 mips, min(3, 1) skips one level, and a
    // texture with a single level skips none.
    const int skipLevels = std::max(0, std::min(GetMasterTextureLimit(), mipCount - 1));
    const uint32_t deviceFlag = (m_InitFlags & kTexInitDeviceFlag) ? kTexUploadDeviceFlag : 0;
    const int colorSpace = GetActiveTextureColorSpace();
    auto upload = [&](TextureID id, const TextureUploadImage& image, uint32_t flags)
    {
        if (IsGfxDevice())
            GetGfxDevice().UploadTexture2D(id, GetDimension(), image.data, image.imageSize, image.width, image.height,
                                           image.format, mipCount, flags | deviceFlag, skipLevels, m_LightmapFormat,
                                           colorSpace);
        TextureIdMap::Insert(id, this);
        m_TextureSettings.Apply(id, GetDimension(), m_MipMap, colorSpace);
    };
    upload(GetTextureID(), images.scaled, NewTextureFlag(dontUseSubImage, m_TextureUploaded));
    NotifyMipBiasChanged();
    m_TextureUploaded = true;

    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && m_LightmapFormat != kTexUsagePadOnly)
    {
        const bool wasUploaded = m_UnscaledTextureUploaded;
        m_UnscaledTextureUploaded = true;
        upload(m_UnscaledTexID, images.padded, NewTextureFlag(dontUseSubImage, wasUploaded));
    }
    if (!m_IsReadable)
    {
        // The upload copies are freed by the preparation; the own data goes here, once.
        if (images.scaled.data == m_TexData)
            images.scaled = TextureUploadImage();
        if (images.padded.data == m_TexData)
            images.padded = TextureUploadImage();
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}
