#pragma once
// The integer that names the pixel layout of every texture, image and upload, and the size
// arithmetic every texture, device and image routine goes through. Pure functions, no state.
#include <cstdint>

#include "Runtime/GfxDevices/GraphicsCaps.h"

typedef int32_t TextureFormat;

enum TextureFormatValue : TextureFormat
{
    kTexFormatNone = 0,
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatRGBAFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatLuminanceAlpha16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC1_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatReserved38 = 38,
    kTexFormatReserved39 = 39,
    kTexFormatReserved40 = 40,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_4x4 = 48,
    kTexFormatASTC_5x5 = 49,
    kTexFormatASTC_6x6 = 50,
    kTexFormatASTC_8x8 = 51,
    kTexFormatASTC_10x10 = 52,
    kTexFormatASTC_12x12 = 53,
    kTexFormatASTC_SET2_4x4 = 54,
    kTexFormatASTC_SET2_5x5 = 55,
    kTexFormatASTC_SET2_6x6 = 56,
    kTexFormatASTC_SET2_8x8 = 57,
    kTexFormatASTC_SET2_10x10 = 58,
    kTexFormatASTC_SET2_12x12 = 59,
};
// The number of format values (kTexFormatCount) lives with the devices' per-format capability flags.

// Values outside 0-59 answer 0 bytes, invalid, block and minimum size 1 and "UNKNOWN".
int GetBytesFromTextureFormat(TextureFormat format);
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);
bool IsValidTextureFormat(TextureFormat format);
bool IsCompressedTextureFormat(TextureFormat format);
// Formats an image with storage may have (views, buffers, conversion, pixel access).
bool IsImageLayerFormat(TextureFormat format);
int GetTextureFormatBlockSize(TextureFormat format);
int GetTextureFormatMinSize(TextureFormat format);
const char* GetCompressionFamilyName(TextureFormat format);

int CalculateImageSize(int width, int height, TextureFormat format);
// 24-bit layouts sized as 32-bit ones, as the devices that store them expanded need.
int CalculateImageSizeExpanding24Bit(int width, int height, TextureFormat format);
int CalculateMipMapCount3D(int width, int height, int depth);
int CalculateMipChainSize(int width, int height, TextureFormat format, int mipCount);
int CalculateFullMipChainSize(int width, int height, TextureFormat format);
