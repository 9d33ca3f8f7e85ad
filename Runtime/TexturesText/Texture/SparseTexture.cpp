/*
 * Creates a tiled texture on the device and sends it single tiles. Create checks the request,
 * drops the earlier device texture, records the layout and takes the tile size from the device.
 * Both upload calls rely on that state and pass the same tile check first. Colours end in the raw
 * upload as well, converted beforehand when the texture has another format. The created flag links
 * it all: Create sets it, unloading and releasing clear it, and it is not serialized.
 */
#include "Runtime/TexturesText/Texture/SparseTexture.h"

#include <algorithm>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SparseTexture)

namespace
{
const char* const kNotEnoughTileData = "Not enough data passed for sparse texture tile upload";
}

SparseTexture::SparseTexture(MemLabel label)
    : Texture(label), m_Width(0), m_Height(0), m_MipCount(1), m_TileWidth(1), m_TileHeight(1),
      m_Format(kTexFormatARGB32), m_IsCreated(false)
{
}

SparseTexture::~SparseTexture()
{
    // The base destructor runs its own release afterwards, which then finds id 0 and an empty user
    // list.
    SparseTexture::ReleaseResources();
}

int SparseTexture::ReleaseResources()
{
    // Deleting the id releases the tiled texture as well.
    m_IsCreated = false;
    return Texture::ReleaseResources();
}

void SparseTexture::UnloadFromGfxDevice(bool)
{
    if (!m_IsCreated)
        return;
    // Only the device object goes; the id is kept, so that a later Create can use it again.
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(GetTextureID());
    m_IsCreated = false;
}

template <class TransferFunction> void SparseTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_MipCount);
    // The enum travels as a uint32_t under the field's own name and is cast back afterwards; on
    // writing, this stores the same value again.
    uint32_t format = static_cast<uint32_t>(m_Format);
    transfer.Transfer(format, "m_Format");
    m_Format = static_cast<TextureFormat>(format);
    TRANSFER(m_ColorSpace);
    TRANSFER(m_TextureSettings);
}

NORVO_IMPLEMENT_TRANSFER(SparseTexture)

bool SparseTexture::Create(int width, int height, TextureFormat format, int mipCount, bool linear)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The format indexes the support table further down, so this check has to come before that
    // lookup.
    if (!IsValidTextureFormat(format))
    {
        NORVO_ERROR_OBJECT("Invalid texture format for SparseTexture", GetInstanceID());
        return false;
    }
    if (!caps.hasSparseTextures)
    {
        NORVO_ERROR_OBJECT("Sparse textures are not supported", GetInstanceID());
        return false;
    }
    // Sides run from 1 to 16384; the lower bound also keeps the texel size division below away
    // from zero.
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize)
    {
        NORVO_ERROR_OBJECT("SparseTexture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!caps.supportsTextureFormat[format])
    {
        NORVO_ERROR_OBJECT("SparseTexture format is not supported on this platform", GetInstanceID());
        return false;
    }
    const int fullCount = CalculateMipMapCount3D(width, height, 1);
    // For 1024 x 512 the full chain is 11 levels: -1 gives 11, 0 gives 1 and 20 gives 11.
    mipCount = mipCount == -1 ? fullCount : std::clamp(mipCount, 1, fullCount);
    // Every check that can fail lies above, so a refused request leaves the existing texture and
    // its fields as they were.
    UnloadFromGfxDevice(true);
    m_ColorSpace = linear ? 0 : 1;
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_MipCount = mipCount;
    m_IsCreated = true;
    SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
    // Without a device the texture still counts as created, but the tile size keeps its earlier
    // value, 1 x 1 after construction.
    if (IsGfxDevice())
    {
        const SparseTextureInfo info =
            GetGfxDevice().CreateSparseTexture(GetTextureID(), width, height, format, mipCount);
        // ValidateTile divides by the tile size, so a device answer of 0 must not get through.
        m_TileWidth = std::max(1, info.tileWidth);
        m_TileHeight = std::max(1, info.tileHeight);
    }
    TextureIdMap::Insert(GetTextureID(), this);
    // The settings come last, when the device texture exists and HasMipMap already answers from
    // the new mip count.
    ApplySettings();
    return true;
}

// Logs the reason for a refusal, except on devices without sparse textures, where it is silent.
bool SparseTexture::ValidateTile(int tileX, int tileY, int mipLevel) const
{
    if (!GetGraphicsCaps().hasSparseTextures)
        return false;
    if (!m_IsCreated)
    {
        NORVO_ERROR_OBJECT("Uploading sparse texture tile before the texture is initialized!", GetInstanceID());
        return false;
    }
    if (mipLevel < 0 || mipLevel >= m_MipCount)
    {
        NORVO_ERROR_OBJECT("Invalid mip level for sparse texture tile upload", GetInstanceID());
        return false;
    }
    // The tile ranges are those of level 0 on every level.
    if (tileX < 0 || tileX >= (m_Width + m_TileWidth - 1) / m_TileWidth)
    {
        NORVO_ERROR_OBJECT("Invalid tile X index for sparse texture tile upload", GetInstanceID());
        return false;
    }
    // Rounding up counts a partial tile at the edge: height 1000 with tiles of 256 gives 1255 /
    // 256 = 4 rows, indices 0 to 3.
    if (tileY < 0 || tileY >= (m_Height + m_TileHeight - 1) / m_TileHeight)
    {
        NORVO_ERROR_OBJECT("Invalid tile Y index for sparse texture tile upload", GetInstanceID());
        return false;
    }
    return true;
}

// A tile is cut down only when the whole level is smaller than it. With width 1024 and tiles of
// 256, level 1 gives 256 and level 3 gives 128. An edge tile still needs full tile data: at width
// 1000 the last one is 256 wide, not 232. The level must be validated before, as it is a shift
// count.
void SparseTexture::TilePixelSize(int mipLevel, int& width, int& height) const
{
    width = std::min(std::max(1, m_Width >> mipLevel), m_TileWidth);
    height = std::min(std::max(1, m_Height >> mipLevel), m_TileHeight);
}

void SparseTexture::UpdateTileRaw(int tileX, int tileY, int mipLevel, const uint8_t* bytes, int size)
{
    if (!ValidateTile(tileX, tileY, mipLevel))
        return;
    int width = 0, height = 0;
    TilePixelSize(mipLevel, width, height);
    const int required = CalculateImageSize(width, height, m_Format);
    // The size matters only when there are bytes; null bytes are the request to drop the tile and
    // go on with size 0. Surplus bytes are accepted.
    if (bytes && size < required)
    {
        NORVO_ERROR_OBJECT(kNotEnoughTileData, GetInstanceID());
        return;
    }
    // The last argument is the bytes per pixel row: 256 x 128 with four bytes per pixel gives
    // 131072 / 128 = 1024. The height is at least 1 here.
    if (IsGfxDevice())
        GetGfxDevice().UploadSparseTextureTile(GetTextureID(), tileX, tileY, mipLevel, bytes, bytes ? size : 0,
                                               required / height);
}

void SparseTexture::UpdateTile(int tileX, int tileY, int mipLevel, const ColorRGBA32* colors, int count)
{
    // UpdateTileRaw checks again, but TilePixelSize below already needs a valid level.
    if (!ValidateTile(tileX, tileY, mipLevel))
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        NORVO_ERROR_OBJECT("Can't upload color data into a compressed sparse texture", GetInstanceID());
        return;
    }
    if (!colors)
    {
        UpdateTileRaw(tileX, tileY, mipLevel, nullptr, 0);
        return;
    }
    int width = 0, height = 0;
    TilePixelSize(mipLevel, width, height);
    if (count < width * height)
    {
        NORVO_ERROR_OBJECT(kNotEnoughTileData, GetInstanceID());
        return;
    }
    // The colours already have this texture's layout, so they go through without a copy.
    if (m_Format == kTexFormatRGBA32)
    {
        UpdateTileRaw(tileX, tileY, mipLevel, reinterpret_cast<const uint8_t*>(colors), count * 4);
        return;
    }
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, m_Format);
    // The buffer has 16 bytes beyond the tile; the upload size leaves them out.
    std::vector<uint8_t> converted(static_cast<size_t>(rowBytes) * height + 16);
    // The cast only satisfies the constructor; this image serves as the source of the blit.
    const ImageReference source(width, height, width * 4, kTexFormatRGBA32, const_cast<ColorRGBA32*>(colors));
    const ImageReference dest(width, height, rowBytes, m_Format, converted.data());
    BlitImage(dest, source, 0);
    UpdateTileRaw(tileX, tileY, mipLevel, converted.data(), rowBytes * height);
}
