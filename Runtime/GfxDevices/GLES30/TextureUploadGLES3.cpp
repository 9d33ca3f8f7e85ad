/*
 * Sends engine texture data to GL level by level, either as it is, decompressed on the CPU, or
 * converted to a fallback format. Each upload binds the texture, lets ChoosePath pick one of the
 * three ways from the format table and the device caps, then walks the source pointer through the
 * tightly following mip levels. 2D and cube uploads share LevelSender, which owns the scratch
 * buffer; 3D uploads convert slice by slice themselves. Full uploads end by limiting the sampled
 * mip range and replacing the texture's memory record. The source pointer advances by sizes in the
 * source format, whatever format is sent.
 */
#include "Runtime/GfxDevices/GLES30/TextureUploadGLES3.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/TextureUploadGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Texture/DecodeTextureLevel.h"

namespace
{
const int k2DDimension = 2, k3DDimension = 3, kCubeDimension = 4;

// The values of TextureFormatGLES3::kind; the table and the header's description have to agree
// with them.
enum : int
{
    kNoForm = 0,
    kPlain = 1,
    kConverted = 2,
    kCompressed = 3,
};

struct FormatEntry
{
    int format;
    TextureFormatGLES3 record;
};

// Searched by the first number, so gaps are fine and a format that isn't listed gets the empty
// record. Converted entries carry only a fallback, which must itself be a plain entry: 5 becomes 4
// and 8 becomes 3. A zero in the sRGB column makes sRGB uploads use the linear internal format.
const FormatEntry kFormats[] = {
    {1, {kPlain, GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE, 0}},
    {2, {kPlain, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0}},
    {3, {kPlain, GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE, 0}},
    {4, {kPlain, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 0}},
    {5, {kConverted, 0, 0, 0, 0, 4}},
    {6, {kPlain, GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT, 0}},
    {7, {kPlain, GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0}},
    {8, {kConverted, 0, 0, 0, 0, 3}},
    {9, {kPlain, GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0}},
    {10, {kCompressed, 0x83F0, 0x8C4C, 0, 0, 0}}, // DXT1
    {11, {kCompressed, 0x83F2, 0x8C4E, 0, 0, 0}}, // DXT3
    {12, {kCompressed, 0x83F3, 0x8C4F, 0, 0, 0}}, // DXT5
    {13, {kPlain, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0}},
    {30, {kCompressed, 0x8C01, 0, 0, 0, 0}},                  // PVRTC RGB 2 bpp
    {31, {kCompressed, 0x8C03, 0, 0, 0, 0}},                  // PVRTC RGBA 2 bpp
    {32, {kCompressed, 0x8C00, 0, 0, 0, 0}},                  // PVRTC RGB 4 bpp
    {33, {kCompressed, 0x8C02, 0, 0, 0, 0}},                  // PVRTC RGBA 4 bpp
    {34, {kCompressed, GL_COMPRESSED_RGB8_ETC2, 0, 0, 0, 0}}, // ETC1 data is valid ETC2
    {35, {kCompressed, 0x8C92, 0, 0, 0, 0}},                  // ATC RGB
    {36, {kCompressed, 0x87EE, 0, 0, 0, 0}},                  // ATC RGBA, interpolated alpha
    {37, {kPlain, 0x80E1, 0, 0x80E1, GL_UNSIGNED_BYTE, 0}},   // BGRA
    {41, {kCompressed, GL_COMPRESSED_R11_EAC, 0, 0, 0, 0}},
    {42, {kCompressed, GL_COMPRESSED_SIGNED_R11_EAC, 0, 0, 0, 0}},
    {43, {kCompressed, GL_COMPRESSED_RG11_EAC, 0, 0, 0, 0}},
    {44, {kCompressed, GL_COMPRESSED_SIGNED_RG11_EAC, 0, 0, 0, 0}},
    {45, {kCompressed, GL_COMPRESSED_RGB8_ETC2, 0, 0, 0, 0}},
    {46, {kCompressed, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0, 0, 0, 0}},
    {47, {kCompressed, GL_COMPRESSED_RGBA8_ETC2_EAC, 0, 0, 0, 0}},
    {48, {kCompressed, 0x93B0, 0, 0, 0, 0}}, // ASTC 4×4
    {49, {kCompressed, 0x93B2, 0, 0, 0, 0}}, // 5×5
    {50, {kCompressed, 0x93B4, 0, 0, 0, 0}}, // 6×6
    {51, {kCompressed, 0x93B7, 0, 0, 0, 0}}, // 8×8
    {52, {kCompressed, 0x93BB, 0, 0, 0, 0}}, // 10×10
    {53, {kCompressed, 0x93BD, 0, 0, 0, 0}}, // 12×12
    {54, {kCompressed, 0x93B0, 0, 0, 0, 0}},
    {55, {kCompressed, 0x93B2, 0, 0, 0, 0}},
    {56, {kCompressed, 0x93B4, 0, 0, 0, 0}},
    {57, {kCompressed, 0x93B7, 0, 0, 0, 0}},
    {58, {kCompressed, 0x93BB, 0, 0, 0, 0}},
    {59, {kCompressed, 0x93BD, 0, 0, 0, 0}},
};

// Serves only the text of ChoosePath's decompression warning, so it has no effect on the upload.
const char* FamilyName(int format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 41 && format <= 44)
        return "EAC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    return "UNKNOWN";
}

enum Path
{
    kPathAsIs,
    kPathDecompress,
    kPathConvert,
};

// The converted formats whose warning was said.
std::atomic<bool> s_ConversionWarned[kTexFormatCount];

// Decides once per upload how all its levels travel. Full and partial uploads both ask here, so a
// sub-image is sent in the same layout as the storage it goes into.
Path ChoosePath(int format)
{
    const TextureFormatGLES3& record = GetTextureFormatGLES3(format);
    // The range is tested before the caps array is indexed; a format outside it counts as
    // unsupported.
    const bool supported = format >= 0 && format < kTexFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
    // Only compressed formats depend on driver support here. Plain formats and formats without a
    // record go on as they are.
    if (record.kind == kCompressed && !supported)
    {
        // Unlike the conversion warning below, this one is printed for each upload that takes the
        // path.
        ConsolePrintfDebug("WARNING: %s compressed texture format not supported, decompressing!\n", FamilyName(format));
        return kPathDecompress;
    }
    if (record.kind == kConverted)
    {
        // Every upload of such a format takes this path by design: said once per format and run.
        if (!s_ConversionWarned[format].exchange(true, std::memory_order_relaxed))
            ConsolePrintfDebug("WARNING: no native support for texture format %d, converting to %d!\n", format,
                               record.fallback);
        return kPathConvert;
    }
    return kPathAsIs;
}

// Rounds up to a multiple of four, the padded size the decompress path works in: 1 gives 4, 5
// gives 8 and 8 stays 8.
int RoundUp4(int value)
{
    return (value + 3) & ~3;
}

// Picks the sRGB variant only if the format has one. GL_RGB565 has none, so it stays linear even
// when sRGB is asked for.
GLenum Internal(const TextureFormatGLES3& record, bool sRGB)
{
    return sRGB && record.sRGBInternalFormat != 0 ? record.sRGBInternalFormat : record.internalFormat;
}

// Sends one level along the chosen path; answers the GPU bytes it accounts for.
class LevelSender
{
  public:
    // The scratch buffer is sized for the given width and height and reused for each level, so
    // these must be the largest level's. A 6 by 5 level on the decompress path takes 8 * 8 * 4 =
    // 256 bytes. The as-is path needs no buffer.
    LevelSender(int format, Path path, bool sRGB, int width, int height)
        : m_Format(format), m_Path(path), m_SRGB(sRGB), m_Record(GetTextureFormatGLES3(format))
    {
        if (path == kPathDecompress)
            m_Buffer.resize(size_t(RoundUp4(width)) * RoundUp4(height) * 4);
        else if (path == kPathConvert)
            m_Buffer.resize(size_t(CalculateImageSize(width, height, m_Record.fallback)));
    }

    // Expects the texture to be bound and the unpack alignment to be 1, which BindForUpload sees
    // to. Storage for the level is specified anew each time.
    size_t Send(GLenum target, int level, int w, int h, const uint8_t* data)
    {
        switch (m_Path)
        {
        case kPathDecompress:
        {
            Decompress(data, w, h, Format("Decompressing level %d failed!", level));
            // Decoded rows are padded to whole blocks. For a level 6 pixels wide GL must step 8
            // pixels per row and read 6, or the image would come out sheared.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, RoundUp4(w));
            glTexImage2D(target, level, m_SRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         m_Buffer.data());
            // Pixel-store state outlives the call, so a row length left here would distort the
            // next upload.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            // Counts the padded size, so a 2 by 2 level adds 4 * 4 * 4 = 64 bytes.
            return size_t(RoundUp4(w)) * RoundUp4(h) * 4;
        }
        case kPathConvert:
        {
            // From here on the fallback's record describes the pixels; the source record has no GL
            // formats of its own.
            const TextureFormatGLES3& to = GetTextureFormatGLES3(m_Record.fallback);
            Convert(data, w, h);
            glTexImage2D(target, level, GLint(Internal(to, m_SRGB)), w, h, 0, to.format, to.type, m_Buffer.data());
            return size_t(CalculateImageSize(w, h, m_Record.fallback));
        }
        case kPathAsIs:
            break;
        }
        // For compressed data this is also the image size given to GL, which rejects a size that
        // doesn't match the format and dimensions.
        const size_t size = size_t(CalculateImageSize(w, h, m_Format));
        if (m_Record.kind == kCompressed)
            glCompressedTexImage2D(target, level, Internal(m_Record, m_SRGB), w, h, 0, GLsizei(size), data);
        else if (m_Record.kind == kPlain)
            glTexImage2D(target, level, GLint(Internal(m_Record, m_SRGB)), w, h, 0, m_Record.format, m_Record.type,
                         data);
        else
            NORVO_ERROR(Format("Format not supported: %d!", m_Format));
        return size;
    }

    // A failed decode leaves a zeroed (transparent black) level rather than stale pixels.
    void Decompress(const uint8_t* data, int w, int h, const std::string& failure)
    {
        // The decoder is asked for the padded size, so the buffer must hold dw * dh * 4 bytes;
        // this method doesn't grow it.
        const int dw = RoundUp4(w), dh = RoundUp4(h);
        if (!DecodeTextureLevelToRGBA32(m_Format, data, dw, dh, m_Decoded))
        {
            NORVO_ERROR(failure);
            std::memset(m_Buffer.data(), 0, size_t(dw) * dh * 4);
            return;
        }
        // Copying row by row through GetRowPtr packs the pixels tightly at dw * 4 bytes per row,
        // the layout that the row length set by the callers describes.
        for (int y = 0; y < dh; ++y)
            std::memcpy(&m_Buffer[size_t(y) * dw * 4], m_Decoded.GetRowPtr(y), size_t(dw) * 4);
    }

    // Blits the level into the scratch buffer in the fallback format, with the same width and
    // height.
    void Convert(const uint8_t* data, int w, int h)
    {
        const int to = m_Record.fallback;
        // The buffer grows when needed and never shrinks, so smaller mips reuse the first level's
        // memory.
        m_Buffer.resize(size_t(CalculateImageSize(w, h, to)) > m_Buffer.size() ? size_t(CalculateImageSize(w, h, to))
                                                                               : m_Buffer.size());
        // ImageReference takes a writable pointer, hence the cast; this image is the source of the
        // blit.
        const ImageReference src(w, h, GetRowBytesFromWidthAndFormat(w, m_Format), m_Format,
                                 const_cast<uint8_t*>(data));
        const ImageReference dst(w, h, GetRowBytesFromWidthAndFormat(w, to), to, m_Buffer.data());
        BlitImage(dst, src, 0);
    }

    // Holds the result of the last Decompress or Convert. A later Convert that grows the buffer
    // makes the pointer invalid.
    uint8_t* Buffer() { return m_Buffer.data(); }

  private:
    int m_Format;
    Path m_Path;
    bool m_SRGB;
    // Refers to a table entry or to the static empty record, both of which outlive the sender.
    const TextureFormatGLES3& m_Record;
    std::vector<uint8_t> m_Buffer;
    Image m_Decoded;
};

// Gives the texture a GL name on first use and binds it. The name enters the map before
// SetTexture, because that call is handed only the engine's id.
void BindForUpload(GfxDevice& device, TextureID texture, TextureDimension dimension)
{
    GLTextureNameMap& names = GetGLTextureNameMap();
    if (names.Find(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        names.Set(texture, intptr_t(name));
    }
    device.SetTexture(kShaderFragment, 0, 0, texture, dimension, INFINITY);
    // GL's default alignment of 4 would expect padded rows: three RGB8 pixels are 9 bytes, but GL
    // would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Drops the old record first, so uploading a texture again replaces its size instead of adding to
// it. With 0 bytes the texture ends up with no record.
void RecordMemory(TextureID texture, size_t bytes)
{
    UnregisterExternalAllocation(TextureAllocationKey(texture));
    if (bytes != 0)
        RegisterExternalAllocation(TextureAllocationKey(texture), bytes, nullptr, __FILE__, __LINE__);
}

// Size of a mip level by GL's rule: halve, round down, stop at 1. A size of 5 gives 5, 2, 1, 1.
int Half(int size, int level)
{
    const int value = size >> level;
    return value > 1 ? value : 1;
}
} // namespace

const TextureFormatGLES3& GetTextureFormatGLES3(int format)
{
    // Static, so the returned reference stays valid. Unknown formats are told by kind 0, not by a
    // null.
    static const TextureFormatGLES3 none = {kNoForm, 0, 0, 0, 0, 0};
    for (const FormatEntry& entry : kFormats)
        if (entry.format == format)
            return entry.record;
    return none;
}

void UploadTexture2DGLES3(GfxDevice& device, TextureID texture, TextureDimension, const uint8_t* data, int width,
                          int height, int format, int mipCount, uint32_t, int skipMipLevels, int colorSpace)
{
    // Binding comes before the check for data, so a call without pixels still creates the
    // texture's name.
    BindForUpload(device, texture, k2DDimension);
    const Path path = ChoosePath(format);
    // At least one level has to remain. With 3 mips a skip of 2 leaves the last one, while a skip
    // of 3 is ignored and all are sent.
    const int skipped = skipMipLevels > 0 && skipMipLevels < mipCount ? skipMipLevels : 0;
    // Steps over the skipped levels at their original sizes, so this must run before width and
    // height are reduced.
    for (int level = 0; level < skipped && data != nullptr; ++level)
        data += CalculateImageSize(Half(width, level), Half(height, level), format);
    // The first level kept becomes GL level 0: 256 by 128 with 9 mips and 2 skipped is uploaded as
    // 64 by 32 with 7.
    width = Half(width, skipped);
    height = Half(height, skipped);
    mipCount -= skipped;
    // No storage is specified in this case, and the earlier memory record stays.
    if (data == nullptr || mipCount < 1)
        return;
    // Made after the reduction, so the scratch buffer fits the largest level actually sent. Colour
    // spaces 1 and 2 both ask for sRGB storage.
    LevelSender sender(format, path, colorSpace == 1 || colorSpace == 2, width, height);
    size_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const int w = Half(width, level), h = Half(height, level);
        total += sender.Send(GL_TEXTURE_2D, level, w, h, data);
        data += CalculateImageSize(w, h, format);
    }
    // GL's default maximum level is 1000. With a chain that stops before 1 by 1, a mipmapping
    // filter would then find the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    RecordMemory(texture, total);
}

void UploadTextureSubData2DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                 int width, int height, int format, int)
{
    // Checked before binding, so an empty call leaves the bound texture and the name map alone.
    if (data == nullptr)
        return;
    BindForUpload(device, texture, k2DDimension);
    const TextureFormatGLES3& record = GetTextureFormatGLES3(format);
    const Path path = ChoosePath(format);
    // Used here only for its scratch buffer and decoding. Its sRGB flag affects nothing but Send,
    // which isn't called.
    LevelSender sender(format, path, false, width, height);
    if (path == kPathDecompress)
    {
        sender.Decompress(data, width, height, "Decompressing texture data failed!");
        // As in Send, the rows are padded to multiples of four while only the true width is
        // copied.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, RoundUp4(width));
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, sender.Buffer());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    else if (path == kPathConvert)
    {
        const TextureFormatGLES3& to = GetTextureFormatGLES3(record.fallback);
        sender.Convert(data, width, height);
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, to.format, to.type, sender.Buffer());
    }
    else if (record.kind == kCompressed)
        glCompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, record.internalFormat,
                                  CalculateImageSize(width, height, format), data);
    else if (record.kind == kPlain)
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, record.format, record.type, data);
}

// Faces follow each other at bytesPerFace, each with its whole mip chain.
void UploadTextureCubeGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int bytesPerFace, int faceSize,
                            int format, int mipCount, int colorSpace)
{
    BindForUpload(device, texture, kCubeDimension);
    if (data == nullptr || mipCount < 1)
        return;
    // One sender serves all six faces, so the path is chosen, and any warning printed, once per
    // cube.
    LevelSender sender(format, ChoosePath(format), colorSpace == 1 || colorSpace == 2, faceSize, faceSize);
    size_t total = 0;
    for (int face = 0; face < 6; ++face)
    {
        // Each face starts from its own offset rather than where the last one ended, so padding
        // between faces does no harm. The product is taken in size_t to avoid int overflow.
        const uint8_t* source = data + size_t(face) * size_t(bytesPerFace);
        for (int level = 0; level < mipCount; ++level)
        {
            const int size = Half(faceSize, level);
            // The six face targets are consecutive GL values, in the order +X, -X, +Y, -Y, +Z, -Z.
            total += sender.Send(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), level, size, size, source);
            source += CalculateImageSize(size, size, format);
        }
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    RecordMemory(texture, total);
}

void UploadTexture3DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int width, int height, int depth,
                          int format, int mipCount)
{
    const TextureFormatGLES3& record = GetTextureFormatGLES3(format);
    // Rejected before binding, so no name is made. After this, ChoosePath can only answer convert
    // or as-is.
    if (record.kind == kCompressed)
    {
        NORVO_ERROR("Compressed 3D textures are not supported!");
        return;
    }
    BindForUpload(device, texture, k3DDimension);
    const Path path = ChoosePath(format);
    if (data == nullptr || mipCount < 1)
        return;
    const int uploadFormat = path == kPathConvert ? record.fallback : format;
    // Describes the pixels that reach GL: the fallback's record after a conversion, otherwise the
    // format's own.
    const TextureFormatGLES3& sent = GetTextureFormatGLES3(uploadFormat);
    std::vector<uint8_t> converted;
    // Sized for all slices of level 0; the smaller levels reuse it from the start.
    if (path == kPathConvert)
        converted.resize(size_t(CalculateImageSize(width, height, uploadFormat)) * size_t(depth));
    size_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        // Depth shrinks along with width and height: 32 by 32 by 8 is followed by 16 by 16 by 4.
        const int w = Half(width, level), h = Half(height, level), d = Half(depth, level);
        const size_t slice = size_t(GetRowBytesFromWidthAndFormat(w, format)) * size_t(h);
        const uint8_t* pixels = data;
        if (path == kPathConvert)
        {
            const size_t outSlice = size_t(GetRowBytesFromWidthAndFormat(w, uploadFormat)) * size_t(h);
            // The blit works on 2D images, so each depth slice is converted alone and placed right
            // behind the one before.
            for (int z = 0; z < d; ++z)
            {
                const ImageReference src(w, h, GetRowBytesFromWidthAndFormat(w, format), format,
                                         const_cast<uint8_t*>(data + slice * size_t(z)));
                const ImageReference dst(w, h, GetRowBytesFromWidthAndFormat(w, uploadFormat), uploadFormat,
                                         converted.data() + outSlice * size_t(z));
                BlitImage(dst, src, 0);
            }
            pixels = converted.data();
            total += outSlice * size_t(d);
        }
        else
            total += slice * size_t(d);
        glTexImage3D(GL_TEXTURE_3D, level, GLint(sent.internalFormat), w, h, d, 0, sent.format, sent.type, pixels);
        // Advances by the source size even after a conversion, as data still points into the
        // unconverted pixels.
        data += slice * size_t(d);
    }
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    RecordMemory(texture, total);
}

void ForgetTextureConversionWarningsGLES3()
{
    // Relaxed order is enough, since the flags guard only a message and publish no other data.
    for (std::atomic<bool>& warned : s_ConversionWarned)
        warned.store(false, std::memory_order_relaxed);
}
