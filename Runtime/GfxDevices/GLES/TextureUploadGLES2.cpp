/*
 * Sends engine pixel data to GL as whole 2D mip chains, rectangles of one level, or cube maps.
 * Each upload asks ChooseGLESUploadFormat what the driver takes, binds the texture through the
 * device, and runs the pixels through a LevelConverter before the GL call. Source pointers advance
 * by sizes in the source format, whatever form is sent. The full uploads create the GL name when
 * needed and replace the texture's memory record; the rectangle upload needs a name that exists
 * already.
 */
#include "Runtime/GfxDevices/GLES/TextureUploadGLES2.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/TextureFormatsGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Texture/DecodeTextureLevel.h"

namespace
{
const int kCubeDimension = 4;
const int k2DDimension = 2;

// The map keeps the GL name for the engine's id, so uploading again refills the same GL texture
// instead of making a second one.
GLuint FindOrCreateName(TextureID texture)
{
    GLTextureNameMap& names = GetGLTextureNameMap();
    GLuint name = GLuint(names.Find(texture));
    if (name == 0)
    {
        glGenTextures(1, &name);
        names.Set(texture, intptr_t(name));
    }
    return name;
}

// One level made ready to send: the source as it stands, converted, or decoded. Decoders work in
// whole 4×4 blocks, so a narrower level is cropped back to its size, or its rows would shift.
class LevelConverter
{
  public:
    // The result is either the source pointer itself or m_Buffer, so it is valid only until the
    // next Prepare call or the end of the converter. Null means the level could not be decoded or
    // converted.
    const uint8_t* Prepare(const GLESUploadFormat& upload, int sourceFormat, const uint8_t* source, int width,
                           int height)
    {
        // Tested first because a level to decode also has a different upload format, and Convert
        // would otherwise be handed compressed blocks.
        if (upload.decompress)
            return Decompress(sourceFormat, source, width, height);
        if (upload.format != sourceFormat)
            return Convert(sourceFormat, upload.format, source, width, height);
        return source;
    }

  private:
    const uint8_t* Decompress(int format, const uint8_t* source, int width, int height)
    {
        // A 2x1 level is decoded as 4x4; the loop below then keeps one row, and of its 16 bytes
        // only the first 8.
        const int decodeWidth = width < 4 ? 4 : width, decodeHeight = height < 4 ? 4 : height;
        if (!DecodeTextureLevelToRGBA32(format, source, decodeWidth, decodeHeight, m_Decoded))
            return nullptr;
        m_Buffer.resize(size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            std::memcpy(&m_Buffer[size_t(y) * width * 4], m_Decoded.GetRowPtr(y), size_t(width) * 4);
        return m_Buffer.data();
    }
    const uint8_t* Convert(int from, int to, const uint8_t* source, int width, int height)
    {
        // Sized for the target format, which may use more bytes per pixel than the source.
        m_Buffer.resize(size_t(CalculateImageSize(width, height, to)));
        const ImageReference src(width, height, GetRowBytesFromWidthAndFormat(width, from), from,
                                 const_cast<uint8_t*>(source));
        const ImageReference dst(width, height, GetRowBytesFromWidthAndFormat(width, to), to, m_Buffer.data());
        if (src.GetImageData() == nullptr || dst.GetImageData() == nullptr)
            return nullptr;
        BlitImage(dst, src, 0);
        return m_Buffer.data();
    }

    std::vector<uint8_t> m_Buffer;
    Image m_Decoded;
};

// False when the format has no GL form: the upload stops there.
bool SendLevel(GLenum target, int level, const GLESUploadFormat& upload, bool sRGB, int width, int height,
               const uint8_t* data)
{
    if (upload.compressed)
    {
        GLint internalFormat = 0;
        int size = 0;
        GetCompressedUploadParams(upload.format, sRGB, width, height, internalFormat, size);
        if (internalFormat <= 0)
        {
            NORVO_ERROR(Format("Format not supported: %u!", unsigned(upload.format)).c_str());
            return false;
        }
        glCompressedTexImage2D(target, level, GLenum(internalFormat), width, height, 0, size, data);
        return true;
    }
    GLint internalFormat = 0;
    GLenum type = 0;
    GetUncompressedUploadParams(upload.format, sRGB, internalFormat, type);
    if (internalFormat <= 0)
    {
        NORVO_ERROR(Format("Format not supported: %u!", unsigned(upload.format)).c_str());
        return false;
    }
    // BGRA goes in as an RGBA internal format with BGRA as the format argument only. The other
    // formats pass the same value for both, as OpenGL ES 2 expects.
    const GLint internalArgument = internalFormat == GL_BGRA_EXT ? GLint(GL_RGBA) : internalFormat;
    glTexImage2D(target, level, internalArgument, width, height, 0, GLenum(internalFormat), type, data);
    return true;
}

// Dropping the old record first makes a repeated upload replace its size instead of adding to it;
// zero bytes leave no record.
void RecordMemory(TextureID texture, size_t bytes)
{
    UnregisterExternalAllocation(TextureAllocationKey(texture));
    if (bytes != 0)
        RegisterExternalAllocation(TextureAllocationKey(texture), bytes, nullptr, __FILE__, __LINE__);
}
} // namespace

const void* TextureAllocationKey(TextureID texture)
{
    // A key in pointer form, not an address to read: the id fills the low 32 bits below a fixed
    // bit 40, so id 5 gives 0x10000000005 and different ids give different keys.
    return reinterpret_cast<const void*>((uintptr_t(1) << 40) | uint32_t(texture));
}

void UploadTexture2DGLES2(GfxDevice& device, TextureID texture, TextureDimension dimension, const uint8_t* data,
                          int width, int height, int format, int mipCount, uint32_t, int skipMipLevels, int colorSpace)
{
    if (dimension != k2DDimension)
    {
        NORVO_ERROR(Format("Incorrect texture dimension! (dimension = %d)", dimension).c_str());
        return;
    }
    const GLESUploadFormat upload = ChooseGLESUploadFormat(format);
    // Dropped before the early return below, so a texture set up without data does not keep the
    // size of its previous contents.
    UnregisterExternalAllocation(TextureAllocationKey(texture));
    // The name has to be in the map before the device binds the texture, and the GL calls that
    // follow act on that binding.
    FindOrCreateName(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, k2DDimension, INFINITY);
    // Source rows are tightly packed. An RGB24 row 3 pixels wide has 9 bytes, and GL's default
    // alignment of 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasMipMaxLevel)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1);
    if (mipCount < 1 || data == nullptr)
        return;

    // Capped so that the last level is still sent: with 5 levels, a request to skip 9 skips 4.
    const int skipped = skipMipLevels < mipCount - 1 ? skipMipLevels : mipCount - 1;
    const bool sRGB = IsSRGBColorSpace(colorSpace);
    LevelConverter converter;
    int oversized = 0;
    size_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        // Levels above the driver's limit are passed over and the rest move up to fill GL level 0.
        // With a limit of 1024, a 4096 texture and one skipped level, level 0 is skipped, level 1
        // (2048) is oversized, and level 2 (1024) goes to 2 - 1 - 1 = 0.
        const bool tooLarge = width > caps.maxTextureSize || height > caps.maxTextureSize;
        if (level >= skipped && tooLarge)
            ++oversized;
        else if (level >= skipped)
        {
            const uint8_t* pixels = converter.Prepare(upload, format, data, width, height);
            if (pixels == nullptr ||
                !SendLevel(GL_TEXTURE_2D, level - skipped - oversized, upload, sRGB, width, height, pixels))
                break;
        }
        // Runs for skipped and oversized levels too, as their bytes also lie in the source. The
        // recorded total is therefore the source size of the levels walked, not what GL received.
        const int levelSize = CalculateImageSize(width, height, format);
        data += levelSize;
        total += size_t(levelSize);
        // Each side stops at 1 on its own: 8x2 is followed by 4x1, 2x1 and 1x1.
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    RecordMemory(texture, total);
}

void UploadTextureSubImage2DGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                  int width, int height, int format, int colorSpace)
{
    const GLESUploadFormat upload = ChooseGLESUploadFormat(format);
    // A rectangle can only go into a level that has storage, so a texture without a GL name is
    // left alone.
    if (GetGLTextureNameMap().Find(texture) == 0 || data == nullptr)
        return;
    device.SetTexture(kShaderFragment, 0, 0, texture, k2DDimension, INFINITY);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    LevelConverter converter;
    const uint8_t* pixels = converter.Prepare(upload, format, data, width, height);
    if (pixels == nullptr)
        return;
    GLint internalFormat = 0;
    GLenum type = 0;
    // Format and colour space must be those of the full upload, because glTexSubImage2D needs the
    // format argument the level was created with.
    GetUncompressedUploadParams(upload.format, IsSRGBColorSpace(colorSpace), internalFormat, type);
    if (internalFormat <= 0)
    {
        NORVO_ERROR(Format("Format not supported: %u!", unsigned(upload.format)).c_str());
        return;
    }
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(internalFormat), type, pixels);
}

void UploadTextureCubeGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int faceDataSize, int size,
                            int format, int mipCount, uint32_t, int colorSpace)
{
    const GLESUploadFormat upload = ChooseGLESUploadFormat(format);
    UnregisterExternalAllocation(TextureAllocationKey(texture));
    FindOrCreateName(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, kCubeDimension, INFINITY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data == nullptr)
        return;
    const bool sRGB = IsSRGBColorSpace(colorSpace);
    LevelConverter converter;
    size_t total = 0;
    for (int face = 0; face < 6; ++face)
    {
        // Faces lie faceDataSize bytes apart, each with its own mip chain, so face 2 starts at 2 *
        // faceDataSize. GL numbers its face targets consecutively from positive X, which fixes the
        // order of the data.
        const uint8_t* source = data + size_t(face) * faceDataSize;
        int levelSize = size;
        for (int level = 0; level < mipCount; ++level)
        {
            const uint8_t* pixels = converter.Prepare(upload, format, source, levelSize, levelSize);
            if (pixels == nullptr || !SendLevel(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), level, upload, sRGB,
                                                levelSize, levelSize, pixels))
            {
                // One failed level ends the whole upload, not just its face; the bytes of the
                // levels already sent are recorded first.
                RecordMemory(texture, total);
                return;
            }
            const int bytes = CalculateImageSize(levelSize, levelSize, format);
            source += bytes;
            total += size_t(bytes);
            levelSize = levelSize > 1 ? levelSize / 2 : 1;
        }
    }
    RecordMemory(texture, total);
}
