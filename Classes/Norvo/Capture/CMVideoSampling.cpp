/*
 * Turns video sample buffers into textures the engine can draw. With the texture cache, a texture
 * is made from the image itself; without it, the pixels are copied into two GL textures used in
 * turn. Init and sampling each ask CanUseCVTextureCache which way to go, so its answer must not
 * change between them. Init comes first, then one call for each frame, then Release, and the
 * latest image stays retained in between.
 */
#include "Classes/Norvo/Capture/CMVideoSampling.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <vector>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Capture/CVTextureCache.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Platform/AVFoundation/MediaBuffers.h"

namespace
{
bool DriverTakesBGRA()
{
    // Needs a current GL context; without one glGetString gives null, which counts as no support.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
}

// Level 0 of the bound texture from BGRA rows `rowBytes` apart. The BGRA extension wants the same
// internal format as the data's; a driver without it gets the bytes reordered to RGBA.
void UploadBGRAImage(const uint8_t* rows, int width, int height, int rowBytes)
{
    const bool bgra = DriverTakesBGRA();
    std::vector<uint8_t> packed;
    const size_t packedRow = size_t(width) * 4;
    // The rows go up as they are only when the driver takes BGRA and they have no padding, since
    // plain GLES2 cannot be told a row length. An image 100 wide with 448 bytes per row is packed
    // to 400, dropping 48 from each row.
    if (!bgra || size_t(rowBytes) != packedRow)
    {
        packed.resize(packedRow * height);
        for (int y = 0; y < height; ++y)
        {
            const uint8_t* in = rows + size_t(y) * rowBytes;
            uint8_t* out = &packed[packedRow * y];
            for (int x = 0; x < width; ++x, in += 4, out += 4)
            {
                out[0] = bgra ? in[0] : in[2];
                out[1] = in[1];
                out[2] = bgra ? in[2] : in[0];
                out[3] = in[3];
            }
        }
        rows = packed.data();
    }
    // Four-byte pixels make each packed row a multiple of 4, so this alignment adds no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, rows);
}
} // namespace

// Overwrites the whole struct, so anything it held must have been released before.
void VideoSamplingInit(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling();
    if (!CanUseCVTextureCache())
    {
        glGenTextures(2, sampling->glTex);
        CheckGLESError(__FILE__, __LINE__);
    }
    else
        sampling->cvTextureCache = CreateCVTextureCache();
}

// Handles are cleared as they are let go, so a second call finds nothing to release. Deleting the
// GL textures needs their context current.
void VideoSamplingRelease(CMVideoSampling* sampling)
{
    if (sampling->cvImageBuffer)
    {
        sampling->cvImageBuffer->Release();
        sampling->cvImageBuffer = nullptr;
    }
    // The cache's objects would be released here; this platform never makes any.
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
    if (sampling->glTex[0] || sampling->glTex[1])
    {
        glDeleteTextures(2, sampling->glTex);
        sampling->glTex[0] = sampling->glTex[1] = 0;
    }
}

uintptr_t VideoSamplingSampleBuffer(CMVideoSampling* sampling, CMSampleBuffer* buffer, int* width, int* height)
{
    // The previous image goes first, even when the new buffer turns out to be empty; the caller
    // then gets size 0 and texture 0.
    if (sampling->cvImageBuffer)
        sampling->cvImageBuffer->Release();
    sampling->cvImageBuffer = nullptr;
    CVPixelBuffer* image = buffer ? buffer->ImageBuffer() : nullptr;
    if (!image)
    {
        *width = *height = 0;
        return 0;
    }
    // The struct holds its own reference, so the image outlives the sample buffer until the next
    // frame or Release.
    image->Retain();
    const int w = image->Width(), h = image->Height();
    *width = w;
    *height = h;

    uintptr_t texture = 0;
    if (CanUseCVTextureCache())
    {
        if (sampling->cvTextureCacheTexture)
        {
            // The old texture is dropped before the flush, so that the cache can let go of it.
            sampling->cvTextureCacheTexture = nullptr;
            FlushCVTextureCache(sampling->cvTextureCache);
        }
        sampling->cvTextureCacheTexture = CreateTextureFromCVTextureCache(sampling->cvTextureCache, image, w, h);
        if (sampling->cvTextureCacheTexture)
            texture = reinterpret_cast<uintptr_t>(GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture));
    }
    else if (sampling->glTex[1])
    {
        // Writes to the texture not returned last time, which may still be in use for drawing.
        // With names 5 and 6 the first frame goes into 6, the second into 5, the third into 6.
        texture = sampling->glTex[1];
        // The pixel address holds only while the buffer is locked. glTexImage2D has copied the
        // pixels by the time it returns, so unlocking afterwards is enough.
        image->LockBaseAddress();
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        UploadBGRAImage(image->BaseAddress(), w, h, image->BytesPerRow());
        CheckGLESError(__FILE__, __LINE__);
        image->UnlockBaseAddress();
        // The next frame goes into the other texture; the one returned is first from now on.
        const uint32_t first = sampling->glTex[0];
        sampling->glTex[0] = sampling->glTex[1];
        sampling->glTex[1] = first;
    }
    sampling->cvImageBuffer = image;

    const int api = NorvoSelectedRenderingAPI();
    // Under other rendering APIs the value is not a GL name and must not be bound. Only level 0 is
    // filled, so GL's default mipmap filter would leave the texture incomplete, and GLES2 also
    // requires clamping for sizes that are not powers of two.
    if (texture && (api == apiOpenGLES2 || api == apiOpenGLES3))
    {
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Zero means that no texture was made, although width and height already hold the image's
    // size.
    return texture;
}

uintptr_t VideoSamplingLastTexture(CMVideoSampling* sampling)
{
    return reinterpret_cast<uintptr_t>(GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture));
}
