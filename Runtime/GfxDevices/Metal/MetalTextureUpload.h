#pragma once
// Texture uploads of the Metal device: the engine's texture formats as Metal pixel formats (with a
// conversion where Metal has no equivalent), levels skipped to fit the size limit, and the levels
// written into the texture registered under the id. A texture whose size, format or level count
// changes is made again; data shorter than its levels is refused with an error. Main thread only.
#include <cstdint>

#include "Platform/Metal/MetalTypes.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class MTLTexture;

struct MetalUploadFormat
{
    MTLPixelFormat pixelFormat; // invalid: Metal has none for the format
    int uploadFormat;           // the texture format the data is converted to first
};

MetalUploadFormat MetalPixelFormatForTexture(int format, bool sRGB);

// The device operation: skips levels (skipMipLevels, then while over the size limit) and uploads
// the rest, or a 1x1 replacement when even the smallest level is too large.
void UploadTexture2DSkippingMetal(TextureID id, const uint8_t* data, int dataSize, int width, int height, int format,
                                  int mipCount, int skipMipLevels, int colorSpace);
void UploadTexture2DMetal(TextureID id, const uint8_t* data, int dataSize, int width, int height, int format,
                          int mipCount, int colorSpace);
void UploadTextureSubData2DMetal(TextureID id, const uint8_t* data, int dataSize, int level, int x, int y, int width,
                                 int height, int format);
void UploadTextureCubeMetal(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                            int mipCount, int colorSpace);
void UploadTexture3DMetal(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                          int mipCount);
// One level of one slice (z: the depth slice of a 3D texture).
void UploadLevelMetal(const uint8_t* data, int format, int width, int height, MTLTexture& texture, int uploadFormat,
                      int level, int slice, int z);
