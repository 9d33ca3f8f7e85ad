#pragma once
// The OpenGL ES 3 device's framebuffer objects, one per combination of colour surfaces, depth
// surface and cube face, made and checked on first use and kept until a surface they use goes.
// Also holds the single-sampled scratch renderbuffers read-back and grab copy through. Owned by the
// device; main thread only.
#include <cstddef>
#include <map>
#include <tuple>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"

class RenderSurfaceGLES30;
class RenderBufferGLES30;

struct FramebufferKeyGLES30
{
    int colorCount = 0; // 0..4; slots past it are not part of the key
    RenderSurfaceGLES30* color[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int face = -1; // -1: not a cube face
};

bool operator<(const FramebufferKeyGLES30& a, const FramebufferKeyGLES30& b);

struct FramebufferGLES30
{
    GLuint framebuffer = 0;
    FramebufferKeyGLES30 key;
};

class FramebufferCacheGLES30
{
  public:
    FramebufferCacheGLES30() = default;
    ~FramebufferCacheGLES30();
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;

    // The record of an equal key, or a new one (wrapping `existing` unchanged when it is not -1;
    // otherwise made, attached and checked). Records stay owned by the cache.
    FramebufferGLES30* GetFramebuffer(const FramebufferKeyGLES30& key, GLint existing = -1);
    RenderBufferGLES30* GetSharedRenderbuffer(GLenum internalFormat, int width, int height);
    // One shared colour and one shared depth renderbuffer (a format of 0 leaves it out).
    FramebufferGLES30* GetFramebufferForFormats(GLenum colorFormat, GLenum depthFormat, int width, int height);
    // Every cached framebuffer using the surface is deleted.
    void ForgetSurface(const RenderSurfaceGLES30* surface);
    static bool KeyUsesSurface(const FramebufferKeyGLES30& key, const RenderSurfaceGLES30* surface);
    // Draw buffers for the used colour slots, then the pending discards (cleared) are invalidated.
    void BindFramebuffer(FramebufferGLES30& record);
    // After a context loss: every record is freed without deleting GL objects.
    void ForgetAllObjects();

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }

  private:
    void DeleteAll();

    std::map<FramebufferKeyGLES30, FramebufferGLES30*> m_Framebuffers;
    std::map<std::tuple<GLenum, int, int>, RenderBufferGLES30*> m_SharedRenderbuffers;
};
