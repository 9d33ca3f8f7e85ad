#include "Runtime/TexturesText/Texture/Texture2D.h"

#include <cstring>
#include <limits>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceIDs.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"
#include "Runtime/TexturesText/Texture/TextureIntegrationQueue.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Texture2D)

namespace
{
MemLabel TextureDataLabel(MemLabel objectLabel)
{
    return objectLabel == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

// One pixel of slack after the data: row readers of uncompressed formats may touch it.
size_t SlackBytes(TextureFormat format)
{
    return IsCompressedTextureFormat(format) ? 0 : static_cast<size_t>(GetBytesFromTextureFormat(format));
}
} // namespace

Texture2D::Texture2D(MemLabel label)
    : Texture(label), m_TexData(nullptr), m_Width(0), m_Height(0), m_TextureFormat(kTexFormatARGB32),
      m_CompleteImageSize(0), m_ImageCount(0), m_TextureDimension(0), m_GLWidth(0), m_GLHeight(0), m_MipMap(false),
      m_IsReadable(true), m_ReadAllowed(true),
      m_UnscaledTexID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : NextTextureID()), m_InitFlags(0),
      m_PowerOfTwo(true), m_TextureUploaded(false), m_UnscaledTextureUploaded(false), m_IsUnreloadable(false)
{
}

Texture2D::~Texture2D()
{
    TextureIntegrationQueue::Get().Remove(this);
    FreeTextureData();
    Texture2D::ReleaseResources();
}

void Texture2D::ReleaseDeviceImages()
{
    if (!IsGfxDevice())
    {
        m_TextureUploaded = m_UnscaledTextureUploaded = false;
        return;
    }
    if (m_TextureUploaded)
        GetGfxDevice().DeleteTexture(GetTextureID());
    if (m_UnscaledTextureUploaded)
        GetGfxDevice().DeleteTexture(m_UnscaledTexID);
    m_TextureUploaded = m_UnscaledTextureUploaded = false;
}

int Texture2D::ReleaseResources()
{
    // Deleting the two ids below releases their images as well.
    m_TextureUploaded = m_UnscaledTextureUploaded = false;
    if (m_UnscaledTexID != 0)
    {
        TextureIdMap::Erase(m_UnscaledTexID);
        if (IsGfxDevice())
            GetGfxDevice().DeleteTexture(m_UnscaledTexID);
        m_UnscaledTexID = 0;
    }
    return Texture::ReleaseResources();
}

void Texture2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_TextureSettings.Reset();
}

void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool loadedOrCreated = mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad;
    if (loadedOrCreated && !m_TexData)
        return;
    if ((mode & 2) != 0 && m_TextureUploaded)
        return;
    UploadTexture(false);
}

void Texture2D::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    TextureIntegrationQueue::Get().Push(this);
}

TextureID Texture2D::GetUnscaledTextureID() const
{
    return m_UnscaledTextureUploaded ? m_UnscaledTexID : GetTextureID();
}

int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_GLWidth, m_GLHeight, 1) : 1;
}

int Texture2D::CountDataMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1;
}

int Texture2D::CalculateGLSize(int size, bool mipmapped, TextureFormat format)
{
    const int block = GetTextureFormatBlockSize(format);
    int s = (size + block - 1) / block * block;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasNPOTCompressedNeedsPOT && IsCompressedTextureFormat(format) && caps.npot < kNPOTFull)
        s = NextPowerOfTwoSize(s);
    if (mipmapped ? caps.npot == kNPOTFull : caps.npot > kNPOTNone)
        return s;
    return NextPowerOfTwoSize(s);
}

bool Texture2D::CanUseNonPowerOfTwoSize() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npot == kNPOTNone)
        return false;
    if (caps.npot == kNPOTRestricted && caps.hasNPOTCompressedNeedsPOT && IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return m_MipMap ? caps.npot == kNPOTFull : caps.npot > kNPOTNone;
}

void Texture2D::UpdatePOTStatus()
{
    m_PowerOfTwo = IsPowerOfTwoSize(m_Width) && IsPowerOfTwoSize(m_Height);
    if (!m_PowerOfTwo && !m_MipMap && GetGraphicsCaps().npot == kNPOTRestricted)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::UpdateDeviceSize()
{
    m_GLWidth = CalculateGLSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = CalculateGLSize(m_Height, m_MipMap, m_TextureFormat);
    SetTexelSize(1.0f / m_GLWidth, 1.0f / m_GLHeight);
}

void Texture2D::FreeTextureData()
{
    if (m_TexData)
        NORVO_FREE(TextureDataLabel(GetMemoryLabel()), m_TexData);
    m_TexData = nullptr;
}

bool Texture2D::AllocateTextureData(size_t size, TextureFormat format, bool initialize)
{
    uint8_t* data =
        static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(TextureDataLabel(GetMemoryLabel()), size + SlackBytes(format), 32));
    if (!data)
        return false;
    if (initialize)
        std::memset(data, 0xCD, size + SlackBytes(format));
    m_TexData = data;
    return true;
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                            intptr_t nativeTexture)
{
    if (width < 0 || width > kTextureMaxSize || height < 0 || height > kTextureMaxSize)
    {
        NORVO_ERROR_OBJECT("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        NORVO_ERROR_OBJECT("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipmap = (flags & kTexInitMipMap) != 0;
    const int64_t imageSize =
        mipmap ? CalculateFullMipChainSize(width, height, format) : CalculateImageSize(width, height, format);
    const int64_t total = imageSize * imageCount;
    if (imageCount < 0 || total > std::numeric_limits<int32_t>::max() ||
        total + static_cast<int64_t>(SlackBytes(format)) > std::numeric_limits<int32_t>::max())
        return false;

    uint8_t* fresh = nullptr;
    if (nativeTexture != 0)
    {
        if (IsGfxDevice())
            GetGfxDevice().RegisterNativeTexture(GetTextureID(), nativeTexture);
    }
    else
    {
        uint8_t* previous = m_TexData;
        if (!AllocateTextureData(static_cast<size_t>(total), format, true))
            return false;
        fresh = m_TexData;
        m_TexData = previous;
    }
    // The texture owns its buffer, so the previous one goes even when the device images stay.
    FreeTextureData();
    if ((flags & kTexInitKeepData) == 0)
        ReleaseDeviceImages();
    InitTextureInternal(width, height, format, static_cast<int>(imageSize), fresh, flags, imageCount);
    return true;
}

void Texture2D::InitTextureInternal(int width, int height, TextureFormat format, int imageSize, uint8_t* data,
                                    int flags, int imageCount)
{
    m_TextureDimension = kTexDimension2D;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_TexData = data;
    m_Width = width;
    m_Height = height;
    m_MipMap = (flags & kTexInitMipMap) != 0;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePOTStatus();
    UpdateDeviceSize();
}

void Texture2D::ApplySettings()
{
    Texture::ApplySettings();
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), HasMipMap(), GetActiveTextureColorSpace());
}

void Texture2D::UnloadFromGfxDevice(bool forceUnloadAll)
{
    if (m_IsUnreloadable && !forceUnloadAll)
        return;
    ReleaseDeviceImages();
}

void Texture2D::UploadToGfxDevice()
{
    if (m_IsUnreloadable)
        return;
    if (m_TexData || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    PersistentManager* manager = GetPersistentManagerPtr();
    if (!manager)
        return;
    const GLTextureSettings settings = m_TextureSettings;
    manager->ReloadFromDisk(this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::UpdateImageData()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::UpdateImageDataDontTouchMipmap()
{
    UploadTexture(false);
}

void Texture2D::MarkNoLongerReadable()
{
    m_IsReadable = false;
    m_IsUnreloadable = true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
        MarkNoLongerReadable();
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        UpdateImageData();
    else
        UpdateImageDataDontTouchMipmap();
}

void Texture2D::RebuildMipMap()
{
    if (!m_TexData || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        NORVO_ERROR_OBJECT("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMaps(m_TexData + static_cast<size_t>(image) * m_CompleteImageSize, m_Width, m_Height, 1,
                      m_TextureFormat);
}

bool Texture2D::ResizeWithFormat(int width, int height, TextureFormat format, bool mipmap)
{
    if (!m_IsReadable)
    {
        NORVO_ERROR("Texture is not readable.");
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        NORVO_ERROR_OBJECT("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, mipmap ? kTexInitMipMap : 0, 1, 0);
}

void Texture2D::Compress(bool)
{
    if (m_IsReadable)
        return;
    std::string message = std::string("Texture '") + GetName() +
                          "' is not readable, Compress will not work. You can make the texture readable in the "
                          "Texture Import Settings.";
    NORVO_ERROR(message.c_str());
}

int Texture2D::LevelDataOffset(int image, int mipLevel) const
{
    return image * m_CompleteImageSize + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
}

bool Texture2D::GetImageReference(ImageReference& view, int imageIndex, int mipLevel) const
{
    if (!m_TexData || IsCompressedTextureFormat(m_TextureFormat))
        return false;
    if (imageIndex < 0 || imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int width = std::max(1, m_Width >> mipLevel);
    const int height = std::max(1, m_Height >> mipLevel);
    view = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                          m_TexData + LevelDataOffset(imageIndex, mipLevel));
    return true;
}

bool Texture2D::ExtractImage(ImageReference& destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
}
