#pragma once
// How the OpenGL ES 2 device uploads each engine texture format: the GL internal format, format and
// type, and the format the data becomes when the driver lacks it. Pure functions over the
// capability record; main thread.
#include <cstdint>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

struct GLESUploadFormat
{
    int format = 0;          // what is sent: the source format or its fallback
    bool compressed = false; // sent with glCompressedTexImage2D
    bool decompress = false; // decoded on the CPU first
};

// Prints the decompression warning of the family each time a missing compressed format falls back.
GLESUploadFormat ChooseGLESUploadFormat(int format);
// The compressed internal format (sRGB column when asked; not positive when missing) and level size.
void GetCompressedUploadParams(int format, bool sRGB, int width, int height, GLint& internalFormat, int& size);
// The plain internal format (also the format argument) and type; the internal format is not
// positive when the format has no GL form.
void GetUncompressedUploadParams(int format, bool sRGB, GLint& internalFormat, GLenum& type);
// The colour spaces that upload through the sRGB column.
inline bool IsSRGBColorSpace(int colorSpace)
{
    return colorSpace == 1 || colorSpace == 2;
}
