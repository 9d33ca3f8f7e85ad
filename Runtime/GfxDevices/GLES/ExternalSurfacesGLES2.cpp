/*
 * Fills surface records that describe GL storage created elsewhere, without creating or deleting
 * any of that storage. Both setters share Fill for the common fields and then set what tells
 * colour from depth; passing an existing record updates it in place.
 */
#include "Runtime/GfxDevices/GLES/ExternalSurfacesGLES2.h"

#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDevice.h"

namespace
{
void Fill(RenderSurfaceGLES2& surface, GLuint renderBuffer, int width, int height, int samples, bool external)
{
    surface.apiHandle = renderBuffer;
    surface.width = uint32_t(width);
    surface.height = uint32_t(height);
    // Sample counts of 0 and below become 1, so 1 means not multisampled.
    surface.samples = samples > 1 ? samples : 1;
    surface.external = external;
}
} // namespace

RenderSurfaceGLES2* SetExternalColorSurfaceGLES2(GfxDevice& device, RenderSurfaceGLES2* surface, GLuint textureName,
                                                 GLuint renderBuffer, int width, int height, bool is32Bit, int samples,
                                                 bool external)
{
    if (surface == nullptr)
        surface = new RenderSurfaceGLES2();
    if (textureName != 0)
    {
        // A reused record keeps its texture id and only has the GL name behind it replaced. With a
        // textureName of 0 the id and its mapping stay untouched.
        if (surface->textureID == 0)
            surface->textureID = device.CreateTextureID();
        GetGLTextureNameMap().Set(surface->textureID, textureName);
    }
    Fill(*surface, renderBuffer, width, height, samples, external);
    surface->isColor = true;
    surface->colorFormat = is32Bit ? 0 : 4;
    // The field has two meanings: here 2 is the 2D dimension, while in a depth record 2 is the
    // depth format with stencil.
    surface->dimensionOrDepthFormat = 2;
    return surface;
}

RenderSurfaceGLES2* SetExternalDepthSurfaceGLES2(RenderSurfaceGLES2* surface, GLuint renderBuffer, int width,
                                                 int height, bool is24Bit, int samples, bool external)
{
    if (surface == nullptr)
        surface = new RenderSurfaceGLES2();
    Fill(*surface, renderBuffer, width, height, samples, external);
    surface->isColor = false;
    surface->dimensionOrDepthFormat = is24Bit ? 2 : 1;
    surface->hasStencil = is24Bit;
    return surface;
}

void DeleteExternalSurfaceGLES2(RenderSurfaceGLES2*& surface)
{
    // Deleting null is harmless, and nulling the caller's pointer makes a second call do nothing.
    delete surface;
    surface = nullptr;
}
