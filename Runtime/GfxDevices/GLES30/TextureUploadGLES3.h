#pragma once
// Texture uploads of the OpenGL ES 3 device: every level under the GL name the texture id has in
// GLTextureNameMap (made on first upload), bound on unit 0 through the device. Compressed formats
// the driver lacks are decompressed to RGBA8 on the CPU; the two formats without a GL form are
// converted to their fallback. Main thread, with the device's context current.
#include <cstdint>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class GfxDevice;

// The upload record of one engine texture format. kind 0: no GL form; 1 plain; 2 converted to
// `fallback`; 3 compressed.
struct TextureFormatGLES3
{
    int kind;
    GLenum internalFormat;
    GLenum sRGBInternalFormat; // 0: none
    GLenum format;
    GLenum type;
    int fallback;
};

const TextureFormatGLES3& GetTextureFormatGLES3(int format);

void UploadTexture2DGLES3(GfxDevice& device, TextureID texture, TextureDimension dimension, const uint8_t* data,
                          int width, int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                          int colorSpace);
void UploadTextureSubData2DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                 int width, int height, int format, int colorSpace);
void UploadTextureCubeGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int bytesPerFace, int faceSize,
                            int format, int mipCount, int colorSpace);
// The conversion to a fallback is reported once per format and run; this forgets which were (the
// engine's reset).
void ForgetTextureConversionWarningsGLES3();

void UploadTexture3DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int width, int height, int depth,
                          int format, int mipCount);
