// The serialized form of a 2D texture. The stored byte count of the image data is checked against
// the header before anything is allocated: uploads and pixel reads trust the header's sizes.
#include <cstdio>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TransferredDataCheck.h"

namespace
{
// Cube maps hold six images; nothing holds more.
const int kMaxTextureImageCount = 6;

void ReportBadTextureData(const Texture2D& texture, const char* problem)
{
    std::string message = std::string("Texture '") + texture.GetName() + "' has " + problem +
                          "; its image data is ignored and the texture stays empty.";
    NORVO_ERROR_OBJECT(message.c_str(), texture.GetInstanceID());
}
} // namespace

template <class TransferFunction> void Texture2D::TransferImageData(TransferFunction& transfer)
{
    uint32_t size = m_TexData ? static_cast<uint32_t>(m_CompleteImageSize) * static_cast<uint32_t>(m_ImageCount) : 0;
    transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
    transfer.TransferTypelessData(size, m_TexData);
}

template <> void Texture2D::TransferImageData(StreamedBinaryRead& transfer)
{
    uint32_t size = 0;
    transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
    FreeTextureData();
    ReleaseDeviceImages();

    const char* problem = nullptr;
    int64_t imageSize = 0;
    if (m_Width < 0 || m_Width > kTextureMaxSize || m_Height < 0 || m_Height > kTextureMaxSize)
        problem = "an out of range width / height";
    else if (!IsValidTextureFormat(m_TextureFormat))
        problem = "an invalid texture format";
    else if (m_ImageCount < 0 || m_ImageCount > kMaxTextureImageCount || m_CompleteImageSize < 0)
        problem = "a negative or too large image count or image size";
    else
    {
        imageSize = m_MipMap ? CalculateFullMipChainSize(m_Width, m_Height, m_TextureFormat)
                             : CalculateImageSize(m_Width, m_Height, m_TextureFormat);
        if (m_CompleteImageSize < imageSize)
            problem = "an image size smaller than its width, height and format need";
        else if (!StreamHoldsBytes(transfer, size))
            problem = "more image data than the file holds";
        else if (static_cast<int64_t>(size) < static_cast<int64_t>(m_CompleteImageSize) * m_ImageCount)
            problem = "less image data than its header implies";
    }
    if (problem || size == 0 || !AllocateTextureData(size, m_TextureFormat, false))
    {
        if (problem)
            ReportBadTextureData(*this, problem);
        transfer.TransferTypelessData(StreamHoldsBytes(transfer, size) ? size : 0, nullptr);
        m_CompleteImageSize = 0;
        m_ImageCount = problem ? 0 : m_ImageCount;
        if (problem)
            m_Width = m_Height = 0;
    }
    else
        transfer.TransferTypelessData(size, m_TexData);
    if (m_Width > 0 && m_Height > 0)
        UpdateDeviceSize();
    UpdatePOTStatus();
}

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Width, 16);
    TRANSFER_WITH_FLAGS(m_Height, 16);
    TRANSFER_WITH_FLAGS(m_CompleteImageSize, 16);
    TRANSFER_WITH_FLAGS(m_TextureFormat, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_MipMap, 16);
    TRANSFER(m_IsReadable);
    TRANSFER_WITH_FLAGS(m_ReadAllowed, 16);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_ImageCount, 16);
    TRANSFER_WITH_FLAGS(m_TextureDimension, kHideInEditorMask);
    TRANSFER(m_TextureSettings);
    TRANSFER(m_LightmapFormat);
    TRANSFER(m_ColorSpace);
    TransferImageData(transfer);
}

NORVO_IMPLEMENT_TRANSFER(Texture2D)
