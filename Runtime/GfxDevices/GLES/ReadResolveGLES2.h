#pragma once
// Reads and grabs from a multisampled colour target go through a single-sampled copy, made with the
// APPLE resolve: while a ReadResolveGLES2 lives, the copy is bound in place of the target. At its
// end the framebuffer bound before is bound again and the copy destroyed. Without a multisampled
// target or the resolve nothing changes. Main thread (GL context thread) only.
//
//   targets.BindPending();
//   { ReadResolveGLES2 resolve(device, targets, framebuffers); glReadPixels(...); }
#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class FramebufferCacheGLES2;
class GfxDevice;
class RenderTargetBindingGLES2;
struct RenderSurfaceGLES2;

// The bound target is multisampled and the APPLE resolve is there to read it.
bool CanResolveActiveForReadGLES2(const RenderTargetBindingGLES2& targets);

class ReadResolveGLES2
{
  public:
    ReadResolveGLES2(GfxDevice& device, RenderTargetBindingGLES2& targets, FramebufferCacheGLES2& framebuffers);
    ~ReadResolveGLES2();
    ReadResolveGLES2(const ReadResolveGLES2&) = delete;
    ReadResolveGLES2& operator=(const ReadResolveGLES2&) = delete;

    bool Resolved() const { return m_Temporary != nullptr; }

  private:
    GfxDevice& m_Device;
    FramebufferCacheGLES2& m_Framebuffers;
    RenderSurfaceGLES2* m_Temporary = nullptr;
    TextureID m_TextureID = 0;
    GLint m_Saved = 0;
};
