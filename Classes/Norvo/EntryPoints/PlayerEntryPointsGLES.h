#pragma once
// The player entry points behind the OpenGL ES display surfaces: engine surface records over the
// shell's GL storage, binding them as the device's framebuffers and back buffer, the blit of a lower
// rendering size onto the system framebuffer, extension queries and the screenshot at present. `level`
// is the surface context's API level (2 or 3). Main thread, the surface's context current.
#include <cstdint>

struct RenderSurfaceBase;

// Fills `existing` (a new record when null) over a texture or renderbuffer name; null without a device.
RenderSurfaceBase* NorvoCreateColorSurfaceGLES(int level, RenderSurfaceBase* existing, uint32_t texture,
                                               uint32_t renderbuffer, int width, int height, bool use32bitColor,
                                               int samples, bool external);
RenderSurfaceBase* NorvoCreateDepthSurfaceGLES(int level, RenderSurfaceBase* existing, uint32_t texture,
                                               uint32_t renderbuffer, int width, int height, bool use24bitDepth,
                                               int samples, bool external);
void NorvoDestroyColorSurfaceGLES(RenderSurfaceBase* surface);
void NorvoDestroyDepthSurfaceGLES(RenderSurfaceBase* surface);
// The device renders the pair into `framebuffer`.
void NorvoBindSurfacesGLES(int level, RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
// The pair, with its framebuffer, becomes the device's back buffer.
void NorvoSetBackBufferGLES(int level, RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
// Draws the texture scaled over the bound framebuffer of the system size (linear filtering).
void NorvoBlitToSystemGLES(uint32_t texture, int targetW, int targetH, int systemW, int systemH);
bool NorvoHasGLExtension(const char* name);
int NorvoIsScreenshotPending();
void NorvoCaptureScreenshot();
