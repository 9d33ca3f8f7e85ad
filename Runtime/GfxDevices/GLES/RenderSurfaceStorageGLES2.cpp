/*
 * Allocates and frees the GL storage behind render surfaces. A texture id without a render buffer
 * gets a GL texture through the shared name map, a render buffer passed in is kept as it is, and
 * with neither a new one is made, except for cube maps and depth format 0. Both create functions
 * start from the same record and add what their kind needs; destruction takes the framebuffers
 * first, then the storage, then the record. Creation changes the render buffer binding or texture
 * unit 0, so earlier bindings there do not survive it.
 */
#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"

#include <algorithm>

#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
const int kCubeMapDimension = 4;

// With maxSamples 4, a request for 8 gives 4 and a request for 0 gives 1. A reported maximum of 0
// still gives 1.
int ClampSamples(int samples)
{
    const int most = std::max(1, int(GetGraphicsCapsGLES().maxSamples));
    return std::min(std::max(samples, 1), most);
}

// An id that already has a GL name keeps it, so storage is respecified on the same texture. A new
// name goes into the map so that later lookups find this texture.
GLuint EnsureTextureName(TextureID texture)
{
    GLTextureNameMap& names = GetGLTextureNameMap();
    GLuint name = GLuint(names.Find(texture));
    if (name == 0)
    {
        glGenTextures(1, &name);
        names.Set(texture, name);
    }
    return name;
}

GLuint MakeRenderbuffer(GLenum storage, int width, int height, int samples)
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    auto multisample = GetGlesEntryPoints().glRenderbufferStorageMultisample;
    if (samples > 1 && GetGraphicsCapsGLES().hasMultisampling && multisample != nullptr)
        multisample(GL_RENDERBUFFER, samples, storage, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
    return buffer;
}

// GL's default minification filter reads mip levels, which would leave a texture with only level 0
// incomplete. Clamping is also what core GLES 2 demands of sizes that are not powers of two.
void SetSamplerState(GLenum target, GLint filter)
{
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

RenderSurfaceGLES2* NewSurface(TextureID texture, GLuint renderBuffer, int width, int height, uint32_t flags,
                               int samples)
{
    RenderSurfaceGLES2* surface = new RenderSurfaceGLES2();
    surface->textureID = texture;
    surface->apiHandle = renderBuffer;
    surface->width = uint32_t(width);
    surface->height = uint32_t(height);
    surface->createFlags = flags;
    surface->samples = ClampSamples(samples);
    return surface;
}
} // namespace

ColorStorageGLES2 GetColorTextureStorageGLES2(int format, bool sRGB)
{
    // The enum for half floats differs between drivers, so it comes from the caps and not from a
    // constant.
    const GLenum half = GLenum(GetGraphicsCapsGLES().halfFloatType);
    switch (format)
    {
    // Only format 0 heeds sRGB; the other formats ignore the flag.
    case 0:
        return sRGB ? ColorStorageGLES2{GL_SRGB_ALPHA_EXT, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE}
                    : ColorStorageGLES2{GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
    case 2:
        return {GL_RGBA, GL_RGBA, half};
    case 4:
        return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case 5:
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case 6:
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case 11:
        return {GL_RGBA, GL_RGBA, GL_FLOAT};
    case 12:
        return {GL_RG_EXT, GL_RG_EXT, GL_FLOAT};
    case 13:
        return {GL_RG_EXT, GL_RG_EXT, half};
    case 14:
        return {GL_RED_EXT, GL_RED_EXT, GL_FLOAT};
    case 15:
        return {GL_RED_EXT, GL_RED_EXT, half};
    case 16:
        return {GL_RED_EXT, GL_RED_EXT, GL_UNSIGNED_BYTE};
    }
    // Formats 1 and 3 (depth) end here, as does any number without a case, such as 7.
    return {0, 0, 0};
}

GLenum GetColorRenderbufferStorageGLES2(int format)
{
    return format == 0 ? GL_RGBA8_OES : (format == 4 ? GL_RGB565 : 0);
}

RenderSurfaceGLES2* CreateColorSurfaceGLES2(TextureID texture, GLuint renderBuffer, int width, int height,
                                            int dimension, uint32_t flags, int format, int samples)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range tests come before the array lookup, which would otherwise read outside the table.
    if (!caps.hasRenderToTexture || format < 0 || format >= kRTFormatCount || !caps.supportsRenderTextureFormat[format])
        return nullptr;
    RenderSurfaceGLES2* surface = NewSurface(texture, renderBuffer, width, height, flags, samples);
    surface->isColor = true;
    surface->colorFormat = uint32_t(format);
    surface->dimensionOrDepthFormat = dimension;
    // Done before the depth-format return below, so even a surface without colour storage has a GL
    // name for its texture id.
    const GLuint name = texture != 0 && renderBuffer == 0 ? EnsureTextureName(texture) : 0;
    if (surface->HasDepthFormat())
        return surface;

    if (dimension != kCubeMapDimension && texture == 0 && renderBuffer == 0)
    {
        surface->apiHandle =
            MakeRenderbuffer(GetColorRenderbufferStorageGLES2(format), width, height, surface->samples);
        return surface;
    }
    if (name == 0)
        return surface; // the caller's render buffer
    const GLenum target = dimension == kCubeMapDimension ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, name);
    const ColorStorageGLES2 storage = GetColorTextureStorageGLES2(format, (flags & kSurfaceFlagSRGB) != 0);
    if (target == GL_TEXTURE_2D)
    {
        SetSamplerState(target, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(storage.internalFormat), width, height, 0, storage.format, storage.type,
                     nullptr);
    }
    else
    {
        // The six face enums are consecutive, so +X plus 5 is -Z. Each face needs its own level 0
        // before the cube map is complete.
        for (int face = 0; face < 6; ++face)
            glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GLint(storage.internalFormat), width, height,
                         0, storage.format, storage.type, nullptr);
    }
    // Generating from the still undefined level 0 allocates the rest of the chain.
    if (flags & kSurfaceFlagMipMaps)
        glGenerateMipmap(target);
    return surface;
}

RenderSurfaceGLES2* CreateDepthSurfaceGLES2(TextureID texture, GLuint renderBuffer, int width, int height,
                                            uint32_t flags, int depthFormat, int samples)
{
    RenderSurfaceGLES2* surface = NewSurface(texture, renderBuffer, width, height, flags, samples);
    surface->dimensionOrDepthFormat = depthFormat;
    // storage is used for a render buffer only; format and type describe a texture. Depth format 2
    // with stencil support sets all three to the packed 24/8 layout, while format 1 keeps the
    // 16-bit defaults.
    GLenum storage = GetGraphicsCapsGLES().hasNonLinearDepth ? 0x8E2C /* GL_DEPTH_COMPONENT16_NONLINEAR_NV */
                                                             : GLenum(GL_DEPTH_COMPONENT16);
    GLenum format = GL_DEPTH_COMPONENT, type = GL_UNSIGNED_SHORT;
    if (depthFormat == 2 && GetGraphicsCaps().hasStencil)
    {
        storage = GL_DEPTH24_STENCIL8_OES;
        format = GL_DEPTH_STENCIL_OES;
        type = GL_UNSIGNED_INT_24_8_OES;
        surface->hasStencil = true;
    }
    else if (depthFormat == 2 && GetGraphicsCapsGLES().has24BitDepth)
    {
        storage = GL_DEPTH_COMPONENT24_OES;
        type = GL_UNSIGNED_INT;
    }

    // A sampleable depth texture gets its GL name here, as a colour texture does: sampler settings
    // applied later must find this texture, not make an empty one the framebuffer cannot use.
    const GLuint name = texture != 0 && renderBuffer == 0 ? EnsureTextureName(texture) : 0;
    if (name != 0)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        // GLES 2 wants the internal format to equal the format, so the unsized enum is passed
        // twice and type decides the precision.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, type, nullptr);
        SetSamplerState(GL_TEXTURE_2D, GL_LINEAR);
        if (flags & kSurfaceFlagShadowCompare)
        {
            // Sampling then returns the result of a comparison: it passes where the reference is
            // less than or equal to the stored depth.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    else if (depthFormat != 0 && renderBuffer == 0)
        surface->apiHandle = MakeRenderbuffer(storage, width, height, surface->samples);
    return surface;
}

void DestroyRenderSurfaceGLES2(RenderSurfaceGLES2*& surface, FramebufferCacheGLES2& framebuffers)
{
    if (surface == nullptr || surface->external)
        return;
    // Must run while the record and its GL objects still exist, since the cache finds its
    // framebuffers by this surface.
    framebuffers.ReleaseSurface(surface);
    if (surface->textureID != 0)
    {
        GLTextureNameMap& names = GetGLTextureNameMap();
        const GLuint name = GLuint(names.Find(surface->textureID));
        if (name != 0)
            glDeleteTextures(1, &name);
        // A stale entry would hand the deleted GL name to the next surface created with this id.
        names.Erase(surface->textureID);
    }
    // Covers a render buffer the caller supplied as well as one made here.
    if (surface->apiHandle != 0)
        glDeleteRenderbuffers(1, &surface->apiHandle);
    delete surface;
    surface = nullptr;
}
