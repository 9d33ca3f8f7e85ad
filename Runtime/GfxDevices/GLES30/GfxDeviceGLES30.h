#pragma once
// The OpenGL ES 3.0 rendering device. It is the OpenGL ES 2.0 device where 3.0 changes nothing
// (state objects, transforms, programs, fixed-function generation, immediate mode) and replaces
// what 3.0 does better: mesh buffers come from the recycling buffer pool, textures upload with the
// 3.0 format table (3D included), skinned meshes are skinned on the GPU by transform feedback, and
// the frame is cleared at its start and its depth invalidated at its end. Made by
// CreateGLES30Device with a 3.0 context current; every operation runs on that context's thread.
//
//   GfxDeviceServices services = GetGfxDeviceServices();
//   services.createGLES30 = CreateGLES30Device; // preferred by the shell where a 3.0 context exists
//   SetGfxDeviceServices(services);
//
// Ownership as on the OpenGL ES 2.0 device; skinning records made by CreateGPUSkinningInfo are the
// caller's until DeleteGPUSkinningInfo.
#include <memory>

#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"

class ConstantBuffersGLES;
class DynamicGLES3VBO;
class FramebufferCacheGLES30;
class ImmediateModeGLES3;
class RenderSurfaceGLES30;
struct FramebufferGLES30;

class GfxDeviceGLES30 : public GfxDeviceGLES20
{
  public:
    // The GLES 3 capabilities must have been detected from the current context.
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // Chunks of 1,024 bytes and more are mapped from the buffer pool (DynamicGLES3VBO.h).
    DynamicVBO& GetDynamicVBO() override;
    // A uniform buffer for each (block name id, size), made zeroed on first mention.
    void SetConstantBufferInfo(int id, int size) override;

    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses) override;

    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int srcSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int srcSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    // As on the OpenGL ES 2.0 device, and 3D textures bind to their own target.
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;

    void Clear(int clearFlags, const float color[4], float depth, int stencil) override;
    // Render textures are framebuffers from the device's cache; the shell's framebuffer stays the
    // back buffer (GfxDeviceGLES20::SetBackBufferSurfaces).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, int colorFormat, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          int cubemapFace) override;
    // Multisampled surfaces resolve with a framebuffer blit.
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    // Copies the bound target's depth into the depth surface (a depth texture), by a blit into the
    // framebuffer of the two given surfaces; the bound target stays bound.
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;

    // As on the OpenGL ES 2.0 device, with 412-byte vertices drawn through the buffer pool.
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    void BeginFrame() override;
    void EndFrame() override;
    void ReloadResources() override;

    // For the device's tests: the framebuffer bound now, null for the back buffer.
    const FramebufferGLES30* GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }
    FramebufferCacheGLES30& GetFramebufferCache();
    const ImmediateModeGLES3& GetImmediate3() const { return *m_Immediate; }
    const ConstantBuffersGLES& GetConstantBuffers() const { return *m_ConstantBuffers; }

  protected:
    bool BackBufferIsTarget() override { return m_CurrentFramebuffer == nullptr; }

  private:
    bool IsBackBufferSurface(RenderSurfaceHandle rs) const;
    void BindBackBuffer();
    void BindCurrent();

    std::unique_ptr<FramebufferCacheGLES30> m_FramebufferCache;
    std::unique_ptr<DynamicGLES3VBO> m_DynamicVBO;
    std::unique_ptr<ImmediateModeGLES3> m_Immediate;
    std::unique_ptr<ConstantBuffersGLES> m_ConstantBuffers;
    FramebufferGLES30* m_CurrentFramebuffer = nullptr;
};

// The device for the shell's current GLES 3 context: detects the capabilities from it, then makes
// the device. The caller owns the result (memory label "GfxDevice", freed with NORVO_DELETE).
// Fits GfxDeviceServices::createGLES30.
GfxThreadableDevice* CreateGLES30Device();
