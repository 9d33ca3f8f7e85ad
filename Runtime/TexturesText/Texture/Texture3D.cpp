/*
 * Keeps the texels of a volume in one memory block and uploads that block to the device.
 * InitTexture or a reading Transfer allocates the block, SetPixels writes a level, and Apply
 * rebuilds the smaller levels before uploading. The size, format and mip fields must describe the
 * block at all times, because level offsets are computed from them. m_Uploaded records whether the
 * volume went up, and decides between a new texture and an update of the existing one.
 */
#include "Runtime/TexturesText/Texture/Texture3D.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImagePixelAccess.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"
#include "Runtime/TexturesText/Texture/TransferredDataCheck.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Texture3D)

namespace
{
const TextureFormat kLastVolumeFormat = kTexFormatLuminanceAlpha16;
// Volumes hold at most 1024³ texels of 4 bytes with their mips: far below this.
const uint32_t kMaxVolumeDataSize = 0x7FFFFFFFu;

// The range test relies on the order of the TextureFormat values: a valid format placed between
// the two ends would be accepted for volumes.
bool IsVolumeFormat(TextureFormat format)
{
    return format >= kTexFormatAlpha8 && format <= kLastVolumeFormat && IsValidTextureFormat(format);
}
} // namespace

Texture3D::Texture3D(MemLabel label)
    : Texture(label), m_Width(0), m_Height(0), m_Depth(0), m_Format(kTexFormatARGB32), m_Data(nullptr), m_DataSize(0),
      m_MipMap(false), m_Uploaded(false)
{
}

Texture3D::~Texture3D()
{
    FreeData();
    Texture3D::ReleaseResources();
}

// Leaves m_DataSize as it is, so a caller that keeps the object must set it: InitTexture stores
// the new size and Transfer resets it to zero.
void Texture3D::FreeData()
{
    if (m_Data)
        NORVO_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
}

int Texture3D::ReleaseResources()
{
    // Deleting the id releases the volume as well.
    m_Uploaded = false;
    return Texture::ReleaseResources();
}

void Texture3D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_TextureSettings.Reset();
}

int Texture3D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, m_Depth) : 1;
}

// Adds up slice size times depth for each level. A 4x4x2 volume with 4-byte texels and three
// levels takes 64 * 2 + 16 * 1 + 4 * 1 = 148 bytes. The sum of the first n levels is also the
// offset of level n, so level 1 starts at 128. The cast comes before the multiplication so that
// large volumes do not overflow int.
int64_t Texture3D::CalculateDataSize(int levelCount, int width, int height, int depth, TextureFormat format)
{
    int64_t total = 0;
    for (int level = 0; level < levelCount; ++level)
        total += static_cast<int64_t>(
                     CalculateImageSize(std::max(1, width >> level), std::max(1, height >> level), format)) *
                 std::max(1, depth >> level);
    return total;
}

// Makes all checks and the allocation before it touches the current volume, so a failed call
// leaves the old data and its device copy in place. The old and the new block exist together for a
// moment.
bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap)
{
    if (!IsPowerOfTwoSize(width) || !IsPowerOfTwoSize(height) || !IsPowerOfTwoSize(depth))
    {
        NORVO_ERROR_OBJECT("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        NORVO_ERROR_OBJECT("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxSize || height > kMaxSize || depth > kMaxSize)
    {
        NORVO_ERROR_OBJECT("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int levels = mipmap ? CalculateMipMapCount3D(width, height, depth) : 1;
    const int64_t size = CalculateDataSize(levels, width, height, depth, format);
    // This limit can be reached within kMaxSize: at 1024x1024x1024 with 4-byte texels, level 0
    // alone needs 4294967296 bytes, more than the 2147483647 allowed.
    if (size > kMaxVolumeDataSize)
    {
        NORVO_ERROR_OBJECT("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    // The block ends with one spare texel that m_DataSize does not count; Transfer allocates it as
    // well.
    const size_t slack = static_cast<size_t>(GetBytesFromTextureFormat(format));
    uint8_t* data = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemTexture, static_cast<size_t>(size) + slack, 32));
    if (!data)
        return false;
    // Gives texels that nobody has written yet a fixed value instead of leftover heap contents.
    std::memset(data, 0xCD, static_cast<size_t>(size) + slack);
    FreeData();
    // Clears m_Uploaded, so the next upload creates a texture with the new size and format instead
    // of updating the old one.
    UnloadFromGfxDevice(true);
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = mipmap;
    m_Data = data;
    m_DataSize = static_cast<uint32_t>(size);
    SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
    return true;
}

// Mips are rebuilt from level 0, so values set earlier in smaller levels are overwritten when
// updateMipmaps is true and the volume has mips.
void Texture3D::Apply(bool updateMipmaps)
{
    if (updateMipmaps && m_MipMap && m_Data)
        CreateMipMaps(m_Data, m_Width, m_Height, m_Depth, m_Format);
    UploadTexture(false);
}

// Returns false without 3D texture support or data. The last argument is 1 when the device must
// make a new texture, which is the case on the first upload, after an unload, or when the caller
// asks for it.
bool Texture3D::UploadTexture(bool dontUseSubImage)
{
    if (!GetGraphicsCaps().has3DTexture || !m_Data)
        return false;
    if (IsGfxDevice())
        GetGfxDevice().UploadTexture3D(GetTextureID(), m_Data, static_cast<int>(m_DataSize), m_Width, m_Height, m_Depth,
                                       m_Format, CountMipmaps(), dontUseSubImage || !m_Uploaded ? 1u : 0u);
    TextureIdMap::Insert(GetTextureID(), this);
    ApplySettings();
    m_Uploaded = true;
    return true;
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool loadedOrCreated = mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad;
    if (loadedOrCreated && !m_Data)
        return;
    UploadTexture(false);
}

// Does nothing when the volume is not uploaded, so repeated calls are harmless. The force argument
// is ignored.
void Texture3D::UnloadFromGfxDevice(bool)
{
    if (!m_Uploaded)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(GetTextureID());
    m_Uploaded = false;
}

void Texture3D::UploadToGfxDevice()
{
    UploadTexture(true);
}

// Shows only the first slice of level 0, scaled to the destination; the image index is ignored.
bool Texture3D::ExtractImage(ImageReference& destination, int) const
{
    if (!m_Data)
        return false;
    const ImageReference slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, m_Format), m_Format, m_Data);
    BlitImage(destination, slice, 2);
    return true;
}

bool Texture3D::CheckLevel(int mipLevel) const
{
    if (!m_Data)
    {
        NORVO_ERROR_OBJECT("Texture has no data", GetInstanceID());
        return false;
    }
    if (mipLevel < 0 || mipLevel >= CountMipmaps())
    {
        NORVO_ERROR_OBJECT("Invalid mip level", GetInstanceID());
        return false;
    }
    return true;
}

bool Texture3D::GetPixels(ColorRGBAf* output, int mipLevel) const
{
    if (!CheckLevel(mipLevel))
        return false;
    if (!output)
        return true;
    const int width = std::max(1, m_Width >> mipLevel);
    // The slices of a level lie one after another, so they are read as a single tall image. Level
    // 1 of a 16x16x8 volume is 8 wide and 8 * 4 = 32 high. SetPixels uses the same layout.
    const int height = std::max(1, m_Height >> mipLevel) * std::max(1, m_Depth >> mipLevel);
    GetImagePixels(m_Data + CalculateDataSize(mipLevel, m_Width, m_Height, m_Depth, m_Format), width, height, m_Format,
                   0, 0, width, height, output);
    return true;
}

void Texture3D::SetPixels(int count, const ColorRGBAf* colors, int mipLevel)
{
    if (count == 0 || !colors || !CheckLevel(mipLevel))
        return;
    const int width = std::max(1, m_Width >> mipLevel);
    const int height = std::max(1, m_Height >> mipLevel) * std::max(1, m_Depth >> mipLevel);
    SetImagePixels(m_Data + CalculateDataSize(mipLevel, m_Width, m_Height, m_Depth, m_Format), width, height, m_Format,
                   0, 0, width, height, count, colors);
}

template <class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Width, 16);
    TRANSFER_WITH_FLAGS(m_Height, 16);
    TRANSFER_WITH_FLAGS(m_Depth, 16);
    uint32_t format = static_cast<uint32_t>(m_Format);
    transfer.Transfer(format, "m_Format", 16);
    TRANSFER_WITH_FLAGS(m_MipMap, 16);
    transfer.Align();
    // A volume without data writes size zero, whatever m_DataSize still holds.
    uint32_t size = m_Data ? m_DataSize : 0;
    transfer.Transfer(size, "m_DataSize", 16);
    TRANSFER(m_TextureSettings);
    transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
    if (!transfer.IsReading())
    {
        transfer.TransferTypelessData(size, m_Data);
        return;
    }
    m_Format = static_cast<TextureFormat>(format);
    FreeData();
    UnloadFromGfxDevice(true);
    m_DataSize = 0;
    // The header's sizes decide every later read, so data that does not hold them is refused.
    const bool sizesValid = IsPowerOfTwoSize(m_Width) && IsPowerOfTwoSize(m_Height) && IsPowerOfTwoSize(m_Depth) &&
                            m_Width <= kMaxSize && m_Height <= kMaxSize && m_Depth <= kMaxSize &&
                            IsVolumeFormat(m_Format);
    // An invalid header gets the largest possible need, so the size test below refuses it and no
    // size is computed from bad dimensions.
    const int64_t needed =
        sizesValid ? CalculateDataSize(CountMipmaps(), m_Width, m_Height, m_Depth, m_Format) : INT64_MAX;
    // The stream is checked before the allocation, so a size larger than the remaining data never
    // leads to a large block.
    if (size < needed || size > kMaxVolumeDataSize || !StreamHoldsBytes(transfer, size))
    {
        // A volume saved before it was initialised has a zero size and zero dimensions; it is
        // skipped without an error.
        const bool empty = size == 0 && m_Width == 0 && m_Height == 0 && m_Depth == 0;
        if (!empty)
            NORVO_ERROR_OBJECT((std::string("Texture3D '") + GetName() +
                                "' has less image data than its size and format need, or an invalid header; its data "
                                "is ignored.")
                                   .c_str(),
                               GetInstanceID());
        transfer.TransferTypelessData(StreamHoldsBytes(transfer, size) ? size : 0, nullptr);
        // With zero dimensions the fields no longer describe a volume whose data was not taken.
        m_Width = m_Height = m_Depth = 0;
        return;
    }
    m_Data = static_cast<uint8_t*>(
        NORVO_MALLOC_ALIGNED(kMemTexture, size + static_cast<size_t>(GetBytesFromTextureFormat(m_Format)), 32));
    if (!m_Data)
        return;
    m_DataSize = size;
    SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
    transfer.TransferTypelessData(size, m_Data);
}

NORVO_IMPLEMENT_TRANSFER(Texture3D)
