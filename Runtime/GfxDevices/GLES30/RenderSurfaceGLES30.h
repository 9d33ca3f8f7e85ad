#pragma once
// The OpenGL ES 3 device's colour and depth targets: a 2D or cube texture, a renderbuffer (plain or
// multisampled, or six of them standing in for a cube), or a dummy with no GL object. The device
// never binds a surface itself: each attaches itself to the framebuffer bound to GL_FRAMEBUFFER
// when FramebufferCacheGLES30 builds one. Created and destroyed by the device; main thread only.
#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class GfxDevice;

enum RenderSurfaceKindGLES30 : uint32_t
{
    kSurfaceTexture2D = 0,
    kSurfaceTextureCube = 1,
    kSurfaceRenderbuffer = 2,
    kSurfaceRenderbufferCube = 3,
    kSurfaceDummy = 4,
};

class RenderSurfaceGLES30 : public RenderSurfaceBase
{
  public:
    virtual ~RenderSurfaceGLES30() = default;
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepth(int face) = 0;

    bool isColor = false;
    bool isBackBuffer = false;
    bool discardPending = false;
    RenderSurfaceKindGLES30 kind = kSurfaceDummy;
    GLenum internalFormat = 0;

  protected:
    RenderSurfaceGLES30(RenderSurfaceKindGLES30 surfaceKind, GLenum format, int w, int h, int sampleCount);
};

// A single-sampled target on the GL texture of an engine texture id (made when missing). The
// texture is deleted through the device with the surface.
class RenderTexture2DGLES30 : public RenderSurfaceGLES30
{
  public:
    // existingStorage: the texture has its storage already (the shell's), none is specified.
    RenderTexture2DGLES30(GfxDevice& device, TextureID texture, GLenum format, int width, int height,
                          bool existingStorage);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

  private:
    GLuint Name() const;
    GfxDevice& m_Device;
    bool m_OwnsTexture;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30
{
  public:
    RenderTextureCubeGLES30(GfxDevice& device, TextureID texture, GLenum format, int size);
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30
{
  public:
    // With `existing` not 0 that renderbuffer is wrapped (and deleted with the surface).
    RenderBufferGLES30(GLenum format, int width, int height, int samples, GLuint existing = 0);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
    GLuint GetRenderbuffer() const { return m_Renderbuffer; }
    // The context that held it is gone.
    void ForgetName() { m_Renderbuffer = 0; }

  private:
    GLuint m_Renderbuffer = 0;
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30
{
  public:
    RenderBufferCubeGLES30(GLenum format, int size, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

  private:
    RenderBufferGLES30* m_Faces[6];
};

class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30
{
  public:
    DummyRenderSurfaceGLES30(int width, int height, bool color);
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};
