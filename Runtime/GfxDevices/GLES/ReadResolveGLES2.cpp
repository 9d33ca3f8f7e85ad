/*
 * Swaps a single-sampled copy in for a multisampled target for the lifetime of one object. The
 * constructor saves the binding, creates a surface, resolves into it and binds it; the destructor
 * undoes this in reverse. A null m_Temporary marks that nothing was swapped, and then the
 * destructor does nothing.
 */
#include "Runtime/GfxDevices/GLES/ReadResolveGLES2.h"

#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderTargetBindingGLES2.h"
#include "Runtime/GfxDevices/GfxDevice.h"

bool CanResolveActiveForReadGLES2(const RenderTargetBindingGLES2& targets)
{
    return targets.ActiveIsMultisampled() && GetGraphicsCapsGLES().hasAppleMSAAResolve &&
           GetGlesEntryPoints().glResolveMultisampleFramebufferAPPLE != nullptr;
}

ReadResolveGLES2::ReadResolveGLES2(GfxDevice& device, RenderTargetBindingGLES2& targets,
                                   FramebufferCacheGLES2& framebuffers)
    : m_Device(device), m_Framebuffers(framebuffers)
{
    // Saved before the resolve and the new binding can change it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_Saved);
    if (!CanResolveActiveForReadGLES2(targets))
        return;
    const RenderSurfaceGLES2* active = targets.GetActiveColor();
    m_TextureID = device.CreateTextureID();
    m_Temporary = CreateColorSurfaceGLES2(m_TextureID, 0, int(active->width), int(active->height), 2, 0,
                                          int(active->colorFormat), 1);
    if (m_Temporary == nullptr)
    {
        // The ID is released here because the destructor returns early when there is no surface.
        m_Device.FreeTextureID(m_TextureID);
        return;
    }
    // Fills the copy before it is bound for reading.
    targets.ResolveBoundInto(m_Temporary);
    RenderTargetSetupGLES2 setup;
    setup.color[0] = m_Temporary;
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers.GetOrCreate(setup));
}

ReadResolveGLES2::~ReadResolveGLES2()
{
    if (m_Temporary == nullptr)
        return;
    // Rebinding comes first, so the copy is no longer the bound framebuffer when it is destroyed.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_Saved));
    DestroyRenderSurfaceGLES2(m_Temporary, m_Framebuffers);
    m_Device.FreeTextureID(m_TextureID);
}
