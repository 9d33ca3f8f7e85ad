// Pixel access of a 2D texture: single pixels, bilinear samples, rectangles, 32-bit colour arrays,
// reading back the render target and encoding level 0. Ranges are checked before memory is
// touched; the per-pixel work is the image layer's. Nothing here uploads.
#include <algorithm>
#include <string>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImagePixelAccess.h"
#include "Runtime/TexturesText/ImageFile/ImageEncoding.h"
#include "Runtime/TexturesText/Texture/DecodeTextureLevel.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
const ColorRGBAf kPixelReadFailure(1.0f, 1.0f, 1.0f, 1.0f);
const char* const kUnsupportedPixelFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

void ReportUndefinedImage(const char* operation, int imageCount)
{
    NORVO_ERROR(Format("%s called on an undefined image (valid values are 0 - %d", operation, imageCount - 1).c_str());
}

ColorRGBAf ToColorRGBAf(const ColorRGBA32& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
} // namespace

bool Texture2D::CheckReadable() const
{
    if (m_TexData)
        return true;
    if (m_IsReadable)
        NORVO_ERROR(Format("Texture '%s' has no data", GetName()).c_str());
    else
        NORVO_ERROR(Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                           "can make the texture readable in the Texture Import Settings.",
                           GetName())
                        .c_str());
    return false;
}

void Texture2D::SetPixel(int image, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    if (image < 0 || image >= m_ImageCount)
    {
        ReportUndefinedImage("SetPixel", m_ImageCount);
        return;
    }
    ImageReference view;
    if (GetImageReference(view, image, 0))
        SetImagePixel(view, x, y, m_TextureSettings.m_WrapMode, color);
    else if (IsCompressedTextureFormat(m_TextureFormat))
        NORVO_ERROR(kUnsupportedPixelFormat);
    else
        NORVO_ERROR("Unable to retrieve image reference");
}

ColorRGBAf Texture2D::GetPixel(int image, int x, int y) const
{
    if (!CheckReadable())
        return kPixelReadFailure;
    if (image < 0 || image >= m_ImageCount)
    {
        ReportUndefinedImage("GetPixel", m_ImageCount);
        return kPixelReadFailure;
    }
    return ToColorRGBAf(GetImagePixel32(m_TexData + LevelDataOffset(image, 0), m_Width, m_Height, m_TextureFormat,
                                        m_TextureSettings.m_WrapMode, x, y));
}

ColorRGBAf Texture2D::GetPixelBilinear(int image, float u, float v) const
{
    if (!CheckReadable())
        return kPixelReadFailure;
    if (image < 0 || image >= m_ImageCount)
    {
        ReportUndefinedImage("GetPixelBilinear", m_ImageCount);
        return kPixelReadFailure;
    }
    return GetImagePixelBilinear(m_TexData + LevelDataOffset(image, 0), m_Width, m_Height, m_TextureFormat,
                                 m_TextureSettings.m_WrapMode, u, v);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int arraySize, const ColorRGBAf* colors,
                          int mipLevel, int image)
{
    if (blockWidth == 0 || blockHeight == 0)
        return;
    if (!CheckReadable())
        return;
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        NORVO_ERROR("Invalid mip level");
        return;
    }
    if (image < 0 || image >= m_ImageCount)
    {
        ReportUndefinedImage("SetPixels", m_ImageCount);
        return;
    }
    SetImagePixels(m_TexData + LevelDataOffset(image, mipLevel), std::max(1, m_Width >> mipLevel),
                   std::max(1, m_Height >> mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, arraySize,
                   colors);
}

bool Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* output,
                          int image) const
{
    if (blockWidth == 0 || blockHeight == 0)
        return true;
    if (!CheckReadable())
        return false;
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        NORVO_ERROR("Invalid mip level");
        return false;
    }
    if (image < 0 || image >= m_ImageCount)
    {
        ReportUndefinedImage("GetPixels", m_ImageCount);
        return false;
    }
    GetImagePixels(m_TexData + LevelDataOffset(image, mipLevel), std::max(1, m_Width >> mipLevel),
                   std::max(1, m_Height >> mipLevel), m_TextureFormat, x, y, blockWidth, blockHeight, output);
    return true;
}

bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* output) const
{
    if (!m_TexData || m_ImageCount < 1 || mipLevel < 0 || mipLevel >= CountDataMipmaps())
        return false;
    const int width = std::max(1, m_Width >> mipLevel);
    const int height = std::max(1, m_Height >> mipLevel);
    const ImageReference dest(width, height, width * 4, kTexFormatRGBA32, output);
    ImageReference view;
    if (GetImageReference(view, 0, mipLevel))
    {
        BlitImage(dest, view, 0);
        return true;
    }
    // Compressed: decode whole blocks, keep the top-left level-sized part. Formats without a
    // decoder answer false rather than an untouched array.
    const int minSize = GetTextureFormatMinSize(m_TextureFormat);
    const int decodeWidth = (std::max(width, minSize) + minSize - 1) / minSize * minSize;
    const int decodeHeight = (std::max(height, minSize) + minSize - 1) / minSize * minSize;
    Image decoded;
    if (!DecodeTextureLevelToRGBA32(m_TextureFormat, m_TexData + LevelDataOffset(0, mipLevel), decodeWidth,
                                    decodeHeight, decoded))
        return false;
    BlitImage(dest, ClipImage(decoded, 0, 0, width, height), 0);
    return true;
}

void Texture2D::SetPixels32(int mipLevel, const ColorRGBA32* colors, int count)
{
    ImageReference view;
    if (!colors || !GetImageReference(view, 0, mipLevel) || count != view.GetWidth() * view.GetHeight())
        return;
    const ImageReference source(view.GetWidth(), view.GetHeight(), view.GetWidth() * 4, kTexFormatRGBA32,
                                const_cast<ColorRGBA32*>(colors));
    BlitImage(view, source, 0);
}

void Texture2D::ReadPixels(int image, int x, int y, int width, int height, int destX, int destY, bool flipped,
                           bool recalculateMipMaps)
{
    if (destX < 0 || destY < 0 || destX >= GetDataWidth() || destY >= GetDataHeight())
    {
        NORVO_ERROR("Trying to read pixels out of bounds");
        return;
    }
    if (width < 0 || height < 0)
    {
        NORVO_ERROR("Negative read pixels rectangle width|height");
        return;
    }
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    if (device && !device->IsInsideFrame() && !device->GetActiveRenderTexture())
        NORVO_ERROR("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.");
    if (image < 0 || image >= m_ImageCount)
    {
        NORVO_ERROR(Format("ReadPixels called on undefined image %d (valid values are 0 - %d", image, m_ImageCount - 1)
                        .c_str());
        return;
    }
    if (m_TextureFormat != kTexFormatRGB24 && m_TextureFormat != kTexFormatARGB32 &&
        m_TextureFormat != kTexFormatAlpha8)
    {
        NORVO_ERROR("Unsupported image format - the texture needs to be ARGB32 or RGB24");
        return;
    }
    ImageReference view;
    if (!GetImageReference(view, image, 0))
    {
        NORVO_ERROR("Unable to retrieve image reference");
        return;
    }
    if (device && !device->GetActiveRenderTexture())
    {
        int viewport[4] = {0, 0, 0, 0};
        device->GetViewport(viewport);
        x += viewport[0];
        y += viewport[1];
    }
    int readWidth = x < 0 ? width + x : width;
    int readHeight = y < 0 ? height + y : height;
    if (destX + readWidth > GetDataWidth())
        readWidth = GetDataWidth() - destX;
    if (destY + readHeight > GetDataHeight())
        readHeight = GetDataHeight() - destY;
    if (readWidth <= 0 || readHeight <= 0 || !device)
        return;
    device->ReadbackImage(view, std::max(x, 0), std::max(y, 0), readWidth, readHeight, destX, destY);
    if (flipped)
        FlipImageY(ClipImage(view, destX, destY, readWidth, readHeight));
    if (recalculateMipMaps && m_MipMap)
        RebuildMipMap();
}

bool Texture2D::EncodeTo(std::vector<uint8_t>& output, int codec, int quality) const
{
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        NORVO_ERROR(kUnsupportedPixelFormat);
        return false;
    }
    ImageReference view;
    if (!GetImageReference(view, 0, 0))
    {
        NORVO_ERROR("Unable to retrieve image reference");
        return false;
    }
    const bool ok = codec == 0 ? ConvertImageToPNGBuffer(view, output) : ConvertImageToJPGBuffer(view, output, quality);
    if (!ok)
    {
        NORVO_ERROR(Format("Failed to encode to %s", codec == 0 ? "PNG" : "JPG").c_str());
        return false;
    }
    return true;
}

bool Texture2D::EncodeToPNG(std::vector<uint8_t>& output) const
{
    return EncodeTo(output, 0, 0);
}

bool Texture2D::EncodeToJPG(std::vector<uint8_t>& output, int quality) const
{
    return EncodeTo(output, 1, quality);
}
