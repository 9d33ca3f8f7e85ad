#include "Classes/Norvo/EntryPoints/PlayerEntryPointsGLES.h"

#include <cstring>

#include "Classes/Norvo/Display/SystemBlitGLES.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"
#include "Runtime/GfxDevices/GLES/ExternalSurfacesGLES2.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

namespace
{
// The OpenGL ES 3 device is built on the 2 one and takes the shell's surfaces the same way. Behind a
// device client the shell's surfaces go to the real device (the shell holds the context meanwhile).
GfxDeviceGLES20* GLESDevice()
{
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetRealGfxDevice();
    const int renderer = device.GetRenderer();
    if (renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30)
        return nullptr;
    return static_cast<GfxDeviceGLES20*>(&device);
}
} // namespace

RenderSurfaceBase* NorvoCreateColorSurfaceGLES(int, RenderSurfaceBase* existing, uint32_t texture,
                                               uint32_t renderbuffer, int width, int height, bool use32bitColor,
                                               int samples, bool external)
{
    GfxDeviceGLES20* device = GLESDevice();
    if (!device)
        return existing;
    return SetExternalColorSurfaceGLES2(*device, static_cast<RenderSurfaceGLES2*>(existing), texture, renderbuffer,
                                        width, height, use32bitColor, samples, external);
}

RenderSurfaceBase* NorvoCreateDepthSurfaceGLES(int, RenderSurfaceBase* existing, uint32_t, uint32_t renderbuffer,
                                               int width, int height, bool use24bitDepth, int samples, bool external)
{
    if (!GLESDevice())
        return existing;
    return SetExternalDepthSurfaceGLES2(static_cast<RenderSurfaceGLES2*>(existing), renderbuffer, width, height,
                                        use24bitDepth, samples, external);
}

void NorvoDestroyColorSurfaceGLES(RenderSurfaceBase* surface)
{
    RenderSurfaceGLES2* record = static_cast<RenderSurfaceGLES2*>(surface);
    DeleteExternalSurfaceGLES2(record);
}

void NorvoDestroyDepthSurfaceGLES(RenderSurfaceBase* surface)
{
    RenderSurfaceGLES2* record = static_cast<RenderSurfaceGLES2*>(surface);
    DeleteExternalSurfaceGLES2(record);
}

void NorvoBindSurfacesGLES(int, RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (GfxDeviceGLES20* device = GLESDevice())
        if (color && depth)
            device->RegisterFramebuffer(static_cast<RenderSurfaceGLES2*>(color),
                                        static_cast<RenderSurfaceGLES2*>(depth), framebuffer);
}

void NorvoSetBackBufferGLES(int, RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    GfxDeviceGLES20* device = GLESDevice();
    if (!device || !color || !depth)
        return;
    device->SetBackBufferSurfaces(*static_cast<RenderSurfaceGLES2*>(color), *static_cast<RenderSurfaceGLES2*>(depth),
                                  framebuffer);
    // What the buffers hold stays: the frame start marks them for clearing itself, and the system
    // framebuffer handed over before present is about to receive the upscaled frame.
    device->MarkBackBufferForClearing(false);
    device->SetViewport(0, 0, static_cast<int>(color->width), static_cast<int>(color->height));
}

void NorvoBlitToSystemGLES(uint32_t texture, int targetW, int targetH, int systemW, int systemH)
{
    BlitTextureToBoundFramebufferGLES(texture, targetW, targetH, systemW, systemH);
    // The blit's own GL state is not what the device's caches describe.
    if (GfxDeviceGLES20* device = GLESDevice())
        device->InvalidateState();
}

bool NorvoHasGLExtension(const char* name)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !name || !*name)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

int NorvoIsScreenshotPending()
{
    return IsScreenshotPending() ? 1 : 0;
}

void NorvoCaptureScreenshot()
{
    CaptureScreenshotIfPending();
}
