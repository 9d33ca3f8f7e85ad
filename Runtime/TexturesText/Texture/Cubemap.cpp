/*
 * Builds on the 2D texture by storing six face images one after another, each m_CompleteImageSize
 * bytes long including its mip levels. Initialisation enforces the square power-of-two shape that
 * the later steps depend on. Upload hands all faces to the device in one call and may then drop
 * the pixel data, so mip rebuilding and edge smoothing have to come before it. Both of those work
 * in place on the data in memory and do not upload.
 */
#include "Runtime/TexturesText/Texture/Cubemap.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImagePixelAccess.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/CubemapEdgeFixup.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Cubemap)

Cubemap::Cubemap(MemLabel label) : Texture2D(label), m_SourceTextures(kFaceCount) {}

Cubemap::~Cubemap() {}

template <class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    // The base fields come first and the alignment last; this order is the serialized layout, so
    // changing it changes how stored data is read.
    Super::Transfer(transfer);
    TRANSFER(m_SourceTextures);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(Cubemap)

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int, intptr_t nativeTexture)
{
    // Both shape checks run before the base class is called, so a refused size reaches no base
    // initialisation.
    if (!IsPowerOfTwoSize(width) || !IsPowerOfTwoSize(height))
    {
        NORVO_ERROR_OBJECT("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        NORVO_ERROR_OBJECT("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeTexture);
}

void Cubemap::UploadTexture(bool dontUseSubImage)
{
    // Six faces are read below, so anything else stops here rather than reading past the data.
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount)
    {
        NORVO_ERROR_OBJECT("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
        return;
    }
    if (!m_TexData)
    {
        NORVO_ERROR_OBJECT("No Texture memory available to upload", GetInstanceID());
        return;
    }
    // Without a device just this call is skipped: the texture is still registered, marked as
    // uploaded and, if not readable, stripped of its data. IsUploaded is read here, so
    // SetTextureUploaded has to stay below.
    if (IsGfxDevice())
        GetGfxDevice().UploadTextureCube(GetTextureID(), m_TexData, kFaceCount * m_CompleteImageSize,
                                         m_CompleteImageSize, GetGLWidth(), m_TextureFormat, CountMipmaps(),
                                         NewTextureFlag(dontUseSubImage, IsUploaded()), GetActiveTextureColorSpace());
    TextureIdMap::Insert(GetTextureID(), this);
    // Cube maps are forced to clamp whatever was set before; this must precede ApplySettings for
    // the change to be applied.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    SetTextureUploaded();
    // Comes last because the upload above reads m_TexData. The size is zeroed along with the data
    // so that it does not describe memory that is gone.
    if (!m_IsReadable)
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    // Having no data or no mip chain is a quiet no-op, while the cases below are reported as
    // errors.
    if (!m_TexData || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        NORVO_ERROR_OBJECT("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount)
    {
        NORVO_ERROR_OBJECT("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each face's chain is rebuilt from its own top level, starting at face * m_CompleteImageSize;
    // no texels are mixed across faces here.
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMaps(m_TexData + static_cast<size_t>(face) * m_CompleteImageSize, m_Width, m_Width, 1,
                      m_TextureFormat);
}

// For each level the six faces are expanded to floats, fixed up together and written back. A cube
// map without mip levels is left unchanged.
void Cubemap::SmoothEdges(int width)
{
    if (!m_TexData || !m_MipMap)
        return;
    const int channels = 4;
    const bool floatFaces = m_TextureFormat == kTexFormatRGBAFloat;
    std::vector<float> storage[kFaceCount];
    CubemapFaceImage faces[kFaceCount];
    // Sized for the top level and reused by the smaller ones, which fill just the front: with 128
    // texel faces, level 3 uses 16 * 16 * 4 = 1024 of the 65536 floats.
    for (int face = 0; face < kFaceCount; ++face)
        storage[face].resize(static_cast<size_t>(m_Width) * m_Width * channels);
    for (int level = 0; level < CountMipmaps(); ++level)
    {
        const int size = std::max(1, m_Width >> level);
        ImageReference views[kFaceCount];
        // All six faces must be loaded before the fixup, since each cube edge changes two of them.
        // If a view fails, this level is not written, but levels already finished stay smoothed.
        for (int face = 0; face < kFaceCount; ++face)
        {
            if (!GetImageReference(views[face], face, level))
            {
                NORVO_ERROR_OBJECT("Can't draw into cubemap", GetInstanceID());
                return;
            }
            faces[face] = {size, size, channels, storage[face].data()};
            float* texel = faces[face].data;
            // The straight copy works because this format has the same four floats per texel as
            // the working storage; other formats go through bytes.
            if (floatFaces)
            {
                // Float faces keep their range: values above 1 are smoothed, not clipped to bytes.
                std::memcpy(texel, views[face].GetImageData(), size_t(size) * size * channels * sizeof(float));
                continue;
            }
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x, texel += channels)
                {
                    const ColorRGBA32 c =
                        GetImagePixel32(views[face].GetImageData(), size, size, m_TextureFormat, kTexWrapClamp, x, y);
                    // Bytes become 0..1, the range in which ColorRGBAf hands them back below: 255
                    // is 1.0 and 51 is 0.2.
                    texel[0] = c.r / 255.0f;
                    texel[1] = c.g / 255.0f;
                    texel[2] = c.b / 255.0f;
                    texel[3] = c.a / 255.0f;
                }
        }
        // The same width goes to every level, and the fixup limits it to half the face: width 8 on
        // a 4 texel face acts as 2.
        FixupCubemapEdges(faces, kCubemapFixupSmoothBlend, width);
        for (int face = 0; face < kFaceCount; ++face)
        {
            const float* texel = faces[face].data;
            if (floatFaces)
            {
                std::memcpy(views[face].GetImageData(), texel, size_t(size) * size * channels * sizeof(float));
                continue;
            }
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x, texel += channels)
                    SetImagePixel(views[face], x, y, kTexWrapClamp, ColorRGBAf(texel[0], texel[1], texel[2], texel[3]));
        }
    }
}
