#pragma once
// The OpenGL ES 2.0 rendering device: turns the GfxDevice operations into GL calls on the shell's
// context, filtering every state call against what it last issued. Made by CreateGLES20Device with
// the shell's context current; every operation runs on that context's thread (the main thread).
//
//   // shell, after making its context current:
//   GfxDeviceServices services = GetGfxDeviceServices();
//   services.createGLES20 = CreateGLES20Device; // InitializeGfxDevice then makes and owns it
//   SetGfxDeviceServices(services);
//
// The device owns its state objects, render surfaces, framebuffers, generated programs and its
// dynamic buffer; buffers made by CreateVBO are the caller's until DeleteVBO.
#include <memory>
#include <vector>

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionCachesGLES.h"
#include "Runtime/GfxDevices/GLES/FramebufferCacheGLES2.h"
#include "Runtime/GfxDevices/GLES/ImmediateModeGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderStatesGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderTargetBindingGLES2.h"
#include "Runtime/GfxDevices/GLES/UnseenPictureGLES.h"
#include "Runtime/GfxDevices/GLES/UntouchedDepthGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceStateCache.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"

class ConstantBuffersGLES;
class GlslGpuProgramGLES;
class DynamicGLES2VBO;
struct TextureCombinersGLES2;

class GfxDeviceGLES20 : public GfxThreadableDevice
{
  public:
    // The GLES capabilities must have been detected from the current context.
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void InvalidateState() override;
    void Clear(int clearFlags, const float color[4], float depth, int stencil) override;
    // This device never flips the projection.
    void SetInvertProjectionMatrix(bool) override {}

    const DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    void GetWorldViewMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_DeviceProjection; }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }
    // The transform type: normalizeMode 1 is a uniform scale; backface flips the front face.
    void SetNormalizationBackface(int normalizeMode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int outValues[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int outValues[4]) const override;
    TextureCombinersHandle CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                  const ShaderKit::PropertySheet* props, bool hasVertexColor,
                                                  bool isFixedFunction) override;
    void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) override;
    // The stages' textures and constant colours from the sheet; a pass without stages uses no unit.
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const ShaderKit::PropertySheet* props) override;

    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID, const char*) override {}

    // Kept (GfxDevice::KeepMaterialProperties) and applied before every draw over what the bound pass
    // reads: a program's uniforms and samplers, or the fixed-function stages' textures and constant
    // colours, by property name. Binding a pass's programs or stages forgets it.
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;

    // A GLSL ES program from its "#ifdef VERTEX" / "#ifdef FRAGMENT" text; its parameters and
    // channel bindings go into the output.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(ShaderKit::SubProgram* subprogram) override;
    // A program in use is dropped first: the next draw goes through the fixed-function path.
    void DestroyGpuProgram(GpuProgram* program) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    // GPU skinning is not offered by this device.
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const float*) override {}

    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, int colorFormat, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          int cubemapFace) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;

    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int srcSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int srcSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) override;
    void DeleteTexture(TextureID texture) override;

    bool PresentsAtFrameEnd() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    // Runs longer than 2,043 vertices are drawn in parts; triangles, strips, quads and lines draw.
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override { m_Immediate.SetNormal(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { m_Immediate.SetColor(r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override { m_Immediate.SetTexCoordAll(x, y, z); }
    void ImmediateTexCoord(int unit, float x, float y, float z) override { m_Immediate.SetTexCoord(unit, x, y, z); }
    void ImmediateBegin(GfxPrimitiveType type) override { m_Immediate.Begin(type); }
    void ImmediateEnd() override;

    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;

    void BeforeDrawCall(bool immediateMode) override;
    void SetFramePictureUnseen(bool unseen) override { m_UnseenPicture.SetUnseen(unseen); }
    const UnseenPictureGLES& GetUnseenPicture() const { return m_UnseenPicture; }
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override { return m_TexGenPositionMask != 0; }
    bool IsNormalRequiredForTexGen() const override { return m_TexGenNormalMask != 0; }

    // After the context was recreated: every buffer, program and framebuffer is made again.
    void ReloadResources() override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    int GetRTFormatOfColorSurface(const RenderSurfaceBase* surface) const override;
    void* GetNativeTexturePointer(TextureID id) override;

    // Binds the first units of the pass (the rest stop counting) and selects the fixed-function path.
    void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const TexEnvData* texEnvData,
                                       const float (*colors)[4]) override;
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const uint8_t* paramsBuffer[kShaderTypeCount]) override;
    void CreateShaderParameters(ShaderKit::SubProgram*, int) override {}
    void RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex) override;

    // Applies a target switch that is still pending.
    void FlushPendingState() { m_Targets.BindPending(); }

    // The shell's own framebuffer: its colour and depth records (made by the shell, which keeps
    // them) become the back buffer, drawn through `framebuffer`, cleared when next bound.
    void SetBackBufferSurfaces(const RenderSurfaceGLES2& color, const RenderSurfaceGLES2& depth, GLuint framebuffer);
    // A framebuffer the shell made for a colour and depth pair (either may be null), used whenever
    // those two are the targets.
    void RegisterFramebuffer(RenderSurfaceGLES2* color, RenderSurfaceGLES2* depth, GLuint framebuffer);
    // Marks (or unmarks) both back-buffer surfaces for clearing and makes them the next target.
    void MarkBackBufferForClearing(bool clear);

    // For the device's tests.
    DeviceStateGLES20& GetState() { return m_State; }
    const RenderStateCacheGLES2& GetRenderStateCache() const { return m_RenderStates; }
    FixedFunctionCachesGLES& GetFixedFunctionCaches() { return m_FixedFunction; }
    RenderTargetBindingGLES2& GetTargets() { return m_Targets; }
    const ImmediateModeGLES2& GetImmediate() const { return m_Immediate; }

  protected:
    // For the OpenGL ES 3 device built on this one: the line it prints when it is created and the
    // GLSL ES version its generated programs are written in.
    GfxDeviceGLES20(const char* creationMessage, int generatedGlslVersion);
    // The OpenGL ES 3 device's uniform buffers: per-draw built-ins and material values of
    // programs with uniform blocks are written there and flushed right before each draw. The
    // OpenGL ES 2.0 device has none.
    void SetUniformBuffers(ConstantBuffersGLES* buffers) { m_UniformBuffers = buffers; }
    // The OpenGL ES 3 device's frame-start clear emptied the whole depth buffer of the bound framebuffer.
    void NoteWholeDepthCleared() { m_UntouchedDepth.NoteDepthCleared(1.0f, true); }
    UnseenPictureGLES& UnseenPicture() { return m_UnseenPicture; }
    // Whether draws and clears go to the back buffer now (the OpenGL ES 3 device binds its own targets).
    virtual bool BackBufferIsTarget();

  private:
    static void ClearDiscarded(void* device, int clearFlags);
    void ResetBuiltinVectors();
    void UploadInstanceMatrices(const BuiltinShaderParamIndices& table, UniformValueCache& cache);
    // A per-draw matrix (rows 3 or 4) or the scale vector (rows 1) at its table entry: a plain
    // uniform, or a member of the bound block the entry names (skipped when none is bound).
    void UploadInstanceValue(const BuiltinShaderParamIndices::Entry& entry, UniformValueCache& cache, int rows,
                             const float* value);
    void TextureMatrixForUnit(int unit, float out[16]) const;
    void SelectTextureUnit(int unit);
    void FinishBeforeReupload(TextureID texture);
    DynamicGLES2VBO& GetDynamicGLES2VBO();
    // The kept property block over the bound pass (GfxDeviceGLES20Properties.cpp); the values the
    // program draws with are *programValues, replaced by a patched copy when the block changes some.
    void ApplyMaterialPropertyTextures();
    void ApplyMaterialPropertyValues(const std::vector<uint8_t>*& programValues);
    void ApplyMaterialPropertyStageColors();
    // A pass binds its own textures: remembered, so a unit a block took can be given back.
    void RememberPassTexture(int unit, TextureID texture, TextureDimension dim);
    void ForgetBlockTextures();
    // The state object of the depth test off, without depth writes.
    const DeviceDepthState* DepthTestOff();

    DeviceStateGLES20 m_State;
    GfxDeviceStateCache m_StateObjects;
    RenderStateCacheGLES2 m_RenderStates;
    // The depth state the engine asked for; drawn with the test off while the depth buffer is untouched
    // and the test could not fail.
    const DeviceDepthState* m_WantedDepthState = nullptr;
    UntouchedDepthGLES2 m_UntouchedDepth;
    UnseenPictureGLES m_UnseenPicture;
    FramebufferCacheGLES2 m_Framebuffers;
    RenderTargetBindingGLES2 m_Targets;
    FixedFunctionCachesGLES m_FixedFunction;
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    ImmediateModeGLES2 m_Immediate;

    float m_World[16];
    float m_DeviceProjection[16];
    mutable float m_WorldView[16];
    mutable int m_TransformDirty = 7; // bit 0 world, 1 view, 2 projection
    int m_TransformScaleType = 0;

    float m_MaterialAmbient[4], m_MaterialDiffuse[4], m_MaterialSpecular[4], m_MaterialEmission[4];
    float m_Shininess = 0.0f;
    float m_Ambient[4];
    float m_FFColor[4];
    uint32_t m_TexGenPositionMask = 0, m_TexGenNormalMask = 0;
    bool m_FinishedBeforeReupload = false; // this frame's one wait before a re-upload happened

    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    int m_ScissorEnabled = 1; // -1 not known; invalidation says enabled so the next disable is issued

    ConstantBuffersGLES* m_UniformBuffers = nullptr;
    GlslGpuProgramGLES* m_Program = nullptr; // null: the fixed-function path
    const GpuProgramParameters* m_ProgramParams = nullptr;
    std::vector<uint8_t> m_ProgramValues; // the program's per-draw values, copied
    BuiltinShaderParamIndices m_ProgramInstanceParams;

    struct PassTexture
    {
        TextureID texture = 0;
        TextureDimension dim = 0;
    };
    const TextureCombinersGLES2* m_Combiners = nullptr; // the bound fixed-function stages
    PassTexture m_PassTextures[kMaxGLESTextureUnits];
    uint32_t m_BlockTextureUnits = 0;   // units bound from the kept block instead of the pass
    std::vector<uint8_t> m_BlockValues; // the program's values with the block's over them
};

// The device for the shell's current GLES 2 context: detects the capabilities from it, then makes
// the device. The caller owns the result (memory label "GfxDevice", freed with NORVO_DELETE, as
// the device globals do). Fits GfxDeviceServices::createGLES20.
GfxThreadableDevice* CreateGLES20Device();
