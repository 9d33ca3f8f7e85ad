/*
 * Translates engine format codes into GL upload parameters through two tables, one for the low
 * codes and one for the compressed codes from 30 up. ChooseGLESUploadFormat comes first and
 * decides between the format itself and its fallback. The two parameter functions then look up the
 * chosen format, so they are to be given the result's format and not the source's.
 */
#include "Runtime/GfxDevices/GLES/TextureFormatsGLES2.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
// Marks a missing GL form. Like the zero of an absent row, it fails the "greater than 0" tests
// made on the internal format.
const GLint kNone = -1;
const GLenum kCompressed = 0;
// Zero stands for RGBA32 here although that format's code is 4, so an all-zero row falls back to
// it as well; ChooseGLESUploadFormat turns the 0 into 4.
const int kFallbackRGBA32 = 0;

struct FormatRow
{
    // The column for the colour space serves as both internal format and format argument. The
    // fallback is an engine format code, not a GL value.
    GLint linear, sRGB;
    GLenum type;
    int fallback;
};

// Indexed directly by format code, so a row's position is its meaning and inserting one would
// shift all the codes after it.
const FormatRow kRows[] = {
    {0, 0, 0, kFallbackRGBA32},                                      // 0
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, kFallbackRGBA32},         // 1 Alpha8
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, kFallbackRGBA32},  // 2
    {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE, kFallbackRGBA32},        // 3 RGB24
    {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, kFallbackRGBA32}, // 4 RGBA32
    {kNone, kNone, GLenum(kNone), 4},                                // 5 ARGB32
    {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_HALF_FLOAT_OES, 4},              // 6
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kFallbackRGBA32},      // 7 RGB565
    {kNone, kNone, GLenum(kNone), 3},                                // 8
    {kNone, kNone, GLenum(kNone), 1},                                // 9
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, kCompressed, kFallbackRGBA32},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, kCompressed, kFallbackRGBA32},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, kCompressed, kFallbackRGBA32},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, kFallbackRGBA32}, // 13 RGBA4444
    {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, kFallbackRGBA32},  // 14 BGRA32
};
// Codes 15-29 have no row; the compressed families resume at 30.
const int kFirstPVRTC = 30;
// Indexed by code minus 30, so code 34 reads entry 4, the ETC1 row. None has an sRGB form, so
// asking for one gives kNone.
const FormatRow kMobileRows[] = {
    {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNone, kCompressed, kFallbackRGBA32},
    {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNone, kCompressed, kFallbackRGBA32},
    {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNone, kCompressed, kFallbackRGBA32},
    {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNone, kCompressed, kFallbackRGBA32},
    {GL_ETC1_RGB8_OES, kNone, kCompressed, kFallbackRGBA32},
    {GL_ATC_RGB_AMD, kNone, kCompressed, kFallbackRGBA32},
    {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, kNone, kCompressed, kFallbackRGBA32},
};
const int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));
const int kMobileRowCount = int(sizeof(kMobileRows) / sizeof(kMobileRows[0]));

// Formats without a row read as all zero: no GL form, RGBA32 fallback.
FormatRow Row(int format)
{
    if (format >= 0 && format < kRowCount)
        return kRows[format];
    if (format >= kFirstPVRTC && format < kFirstPVRTC + kMobileRowCount)
        return kMobileRows[format - kFirstPVRTC];
    return FormatRow{0, 0, 0, kFallbackRGBA32};
}

bool IsCompressedFamily(int format)
{
    // Codes 38 to 59 count as compressed but have no row, so they are decoded to RGBA32, and
    // FamilyWarning has no text for them.
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

const char* FamilyWarning(int format)
{
    if (format >= 30 && format <= 33)
        return "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    if (format >= 10 && format <= 12)
        return "WARNING: DXT texture format is not supported, decompressing texture\n";
    if (format == 34)
        return "WARNING: ETC texture format is not supported, decompressing texture\n";
    if (format == 35 || format == 36)
        return "WARNING: ATC texture format is not supported, decompressing texture\n";
    return nullptr;
}
} // namespace

GLESUploadFormat ChooseGLESUploadFormat(int format)
{
    GLESUploadFormat result;
    result.compressed = IsCompressedFamily(format);
    const FormatRow row = Row(format);
    // The range is tested before the code indexes the capability array.
    const bool supported = format >= 0 && format < kTexFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
    if (row.linear > 0 && supported)
    {
        result.format = format;
        return result;
    }
    // Without driver support, code 12 has fallback 0 and becomes 4 with decompress set. Code 9
    // becomes 1 with both flags false, which leaves a plain conversion to the uploader.
    result.format = row.fallback == kFallbackRGBA32 ? 4 : row.fallback;
    if (result.compressed)
    {
        result.compressed = false;
        result.decompress = true;
        if (const char* warning = FamilyWarning(format))
            ConsolePrintfDebug("%s", warning);
    }
    return result;
}

void GetCompressedUploadParams(int format, bool sRGB, int width, int height, GLint& internalFormat, int& size)
{
    const FormatRow row = Row(format);
    internalFormat = sRGB ? row.sRGB : row.linear;
    // Partial 4x4 blocks count as whole ones: a 10x6 level has 3 * 2 = 6 blocks, so 48 bytes at 8
    // per block or 96 at 16.
    const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
    switch (format)
    {
    case 10:
    case 34:
    case 35:
        size = blocks * 8;
        break;
    case 11:
    case 12:
    case 36:
        size = blocks * 16;
        break;
    case 30:
    case 31:
        // Two bits per pixel, with the level counted as at least 16x8: an 8x8 level takes (32 * 8
        // + 7) / 8 = 32 bytes, a 32x32 one 256.
        size = ((width < 16 ? 32 : 2 * width) * (height < 8 ? 8 : height) + 7) / 8;
        break;
    case 32:
    case 33:
        // Four bits per pixel, with a minimum of 8x8: a 4x4 level also takes 32 bytes, a 64x64 one
        // 2048.
        size = ((width < 8 ? 32 : 4 * width) * (height < 8 ? 8 : height) + 7) / 8;
        break;
    default:
        size = 0;
        break;
    }
}

void GetUncompressedUploadParams(int format, bool sRGB, GLint& internalFormat, GLenum& type)
{
    const FormatRow row = Row(format);
    internalFormat = sRGB ? row.sRGB : row.linear;
    type = row.type;
}
