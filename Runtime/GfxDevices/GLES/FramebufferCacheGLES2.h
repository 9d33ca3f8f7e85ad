#pragma once
// The GL framebuffers of the GLES 2 device, one per set of surfaces bound together. A framebuffer
// is made on first use and kept until a surface it uses is released or the cache is emptied (a
// lost context). Incomplete framebuffers are kept as well, but the first one is reported, as the
// draws into it show nothing. Main thread (GL context thread) only.
#include <cstddef>
#include <cstdint>
#include <map>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

struct RenderSurfaceGLES2;

struct RenderTargetSetupGLES2
{
    RenderSurfaceGLES2* color[4] = {};
    RenderSurfaceGLES2* depth = nullptr;
    int32_t colorCount = 1;
    int32_t mipLevel = 0;
    int32_t cubeFace = -1; // -1: not a cube face
};

// Orders by the colour pointers, the depth pointer, then count, mip level and face.
bool CompareRenderTargetSetup(const RenderTargetSetupGLES2& a, const RenderTargetSetupGLES2& b);
// The surface is the depth surface or one of the first colorCount colour surfaces.
bool RenderTargetSetupUses(const RenderTargetSetupGLES2& setup, const RenderSurfaceGLES2* surface);

class FramebufferCacheGLES2
{
  public:
    // Leaves the framebuffer bound when it was made here.
    GLuint GetOrCreate(const RenderTargetSetupGLES2& setup);
    // A framebuffer made elsewhere (the shell's) for the setup.
    void Register(const RenderTargetSetupGLES2& setup, GLuint framebuffer);
    // Detaches and deletes every framebuffer that uses the surface; the bound one stays bound
    // unless it was among them.
    void ReleaseSurface(const RenderSurfaceGLES2* surface);
    // Drops every entry without GL calls (the context that held them is gone).
    void ForgetAll() { m_Framebuffers.clear(); }
    size_t Count() const { return m_Framebuffers.size(); }

  private:
    struct Less
    {
        bool operator()(const RenderTargetSetupGLES2& a, const RenderTargetSetupGLES2& b) const
        {
            return CompareRenderTargetSetup(a, b);
        }
    };
    GLuint Create(const RenderTargetSetupGLES2& setup);

    std::map<RenderTargetSetupGLES2, GLuint, Less> m_Framebuffers;
    bool m_ReportedIncomplete = false;
};
