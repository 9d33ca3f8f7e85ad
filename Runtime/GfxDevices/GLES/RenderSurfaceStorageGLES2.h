#pragma once
// Creating and releasing the GLES 2 device's render surfaces and their GL storage: textures when the
// surface has a texture id, render buffers otherwise. Main thread (GL context thread) only.
#include <cstdint>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class FramebufferCacheGLES2;
struct RenderSurfaceGLES2;

enum : uint32_t
{
    kSurfaceFlagMipMaps = 1u << 1,
    kSurfaceFlagSRGB = 1u << 2,
    kSurfaceFlagShadowCompare = 1u << 3,
    kSurfaceFlagRegenerateMips = 1u << 7, // with mip maps: regenerated when the surface stops being drawn into
};

// How a texture of a colour render-texture format is allocated; all zero when GLES 2 has none.
struct ColorStorageGLES2
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};
ColorStorageGLES2 GetColorTextureStorageGLES2(int format, bool sRGB);
// 0 when the format cannot live in a render buffer.
GLenum GetColorRenderbufferStorageGLES2(int format);

// Null when render textures or the format are unsupported.
RenderSurfaceGLES2* CreateColorSurfaceGLES2(TextureID texture, GLuint renderBuffer, int width, int height,
                                            int dimension, uint32_t flags, int format, int samples);
// depthFormat: 0 none, 1 16-bit, 2 24-bit (with stencil where the driver has it).
RenderSurfaceGLES2* CreateDepthSurfaceGLES2(TextureID texture, GLuint renderBuffer, int width, int height,
                                            uint32_t flags, int depthFormat, int samples);
// Frees the GL storage and the record and nulls the slot; the framebuffers using the surface go
// first. External surfaces are left alone.
void DestroyRenderSurfaceGLES2(RenderSurfaceGLES2*& surface, FramebufferCacheGLES2& framebuffers);
