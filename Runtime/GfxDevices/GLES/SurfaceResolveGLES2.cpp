/*
 * Checks both surfaces, then leaves the resolve to the target binding. The source is checked but
 * not passed on: what gets resolved is the bound colour target.
 */
#include "Runtime/GfxDevices/GLES/SurfaceResolveGLES2.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderTargetBindingGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"

void ResolveRenderSurfaceGLES2(RenderTargetBindingGLES2& targets, RenderSurfaceGLES2* source,
                               RenderSurfaceGLES2* destination)
{
    if (source == nullptr || destination == nullptr || !source->isColor || !destination->isColor)
    {
        NORVO_WARNING("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    const bool hasTexture = destination->textureID != 0 && GetGLTextureNameMap().Find(destination->textureID) != 0;
    if (source->apiHandle == 0 || !hasTexture)
    {
        NORVO_WARNING("RenderTexture: Resolving NULL buffers.");
        return;
    }
    // Requested targets may not be bound yet, and ResolveBoundInto works on the bound framebuffer.
    targets.BindPending();
    targets.ResolveBoundInto(destination);
}
