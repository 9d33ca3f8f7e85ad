#pragma once
// Texture uploads of the OpenGL ES 2 device: every level of a texture, converted or decompressed on
// the CPU where the driver lacks the format, under the GL name the texture id has in
// GLTextureNameMap (made on first upload). The texture is bound on unit 0 through the device.
// Main thread, with the device's context current.
#include <cstdint>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class GfxDevice;

// The tracker key of a texture's GPU memory, apart from the keys of GL buffers.
const void* TextureAllocationKey(TextureID texture);

void UploadTexture2DGLES2(GfxDevice& device, TextureID texture, TextureDimension dimension, const uint8_t* data,
                          int width, int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                          int colorSpace);
void UploadTextureSubImage2DGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                  int width, int height, int format, int colorSpace);
void UploadTextureCubeGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int faceDataSize, int size,
                            int format, int mipCount, uint32_t uploadFlags, int colorSpace);
