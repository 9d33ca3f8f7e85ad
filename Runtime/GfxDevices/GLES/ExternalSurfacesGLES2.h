#pragma once
// Surface records for GL storage the application shell owns (the framebuffer it presents, its
// multisampled twin): filled here, handed to the device (GfxDeviceGLES20::SetBackBufferSurfaces,
// RegisterFramebuffer), never given storage or destroyed by the device. Main thread only.
//
//   RenderSurfaceGLES2* color = SetExternalColorSurfaceGLES2(device, nullptr, 0, colorBuffer, w, h, true, 1, true);
//   RenderSurfaceGLES2* depth = SetExternalDepthSurfaceGLES2(nullptr, depthBuffer, w, h, true, 1, true);
//   gles2Device.SetBackBufferSurfaces(*color, *depth, framebuffer);
//   …
//   DeleteExternalSurfaceGLES2(color);
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

class GfxDevice;
struct RenderSurfaceGLES2;

// Fills `surface` (a new record when null) as a 2D colour surface of format 0 (32 bits) or 4
// (16 bits). A texture name is registered under the surface's texture id, made by the device when
// the record has none. The caller owns the record.
RenderSurfaceGLES2* SetExternalColorSurfaceGLES2(GfxDevice& device, RenderSurfaceGLES2* surface, GLuint textureName,
                                                 GLuint renderBuffer, int width, int height, bool is32Bit, int samples,
                                                 bool external);
// The depth twin: depth format 2 (24 bits with stencil) or 1 (16 bits).
RenderSurfaceGLES2* SetExternalDepthSurfaceGLES2(RenderSurfaceGLES2* surface, GLuint renderBuffer, int width,
                                                 int height, bool is24Bit, int samples, bool external);
// Frees the record (not its GL storage) and nulls the pointer.
void DeleteExternalSurfaceGLES2(RenderSurfaceGLES2*& surface);
