#pragma once
// The graphics device over Metal (renderer 16). It keeps the engine's state, turns it into Metal
// state objects once per distinct combination and drives the shared render context's passes:
//
//   GfxThreadableDevice* device = CreateGfxDeviceMetal(); // null on Linux: no Metal device
//   GfxDeviceMetal* device = CreateGfxDeviceMetalOn(MTLCreateMemoryDevice("test")); // tests
//
// Used directly on the main thread, never through the threaded client. The device owns its state
// objects, caches, surfaces and dynamic buffer; the render context holds the Metal device.
#include <map>
#include <memory>
#include <vector>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevices/GfxDeviceStateCache.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevices/Metal/MetalProgram.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"
#include "Runtime/GfxDevices/Metal/MetalSamplerCache.h"
#include "Runtime/GfxDevices/Metal/MetalStateCaches.h"
#include "Runtime/GfxDevices/Metal/MetalVertexDescriptorCache.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

enum : int
{
    kMetalFogBufferSize = 32768,
    kMetalFogRecordSize = 32,
    kMetalMaxLights = 8,
    kMetalTextureUnits = 8,
    kMetalImmediateBatch = 2044, // an immediate batch is drawn once it holds this many vertices
};

// One immediate-mode vertex as the immediate vertex layout reads it (76 bytes).
struct MetalImmediateVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[4][3];
};
static_assert(sizeof(MetalImmediateVertex) == 76, "immediate vertices are 76 bytes");

struct MetalTextureUnit
{
    float matrix[16];
    float color[4];
    int32_t colorCombiner;
    int32_t alphaCombiner;
    int32_t dimension;
    int32_t texGen;
    bool identity;
    bool projective;
    bool usesPosition;
    bool usesNormal;
};

class GfxDeviceMetal : public GfxThreadableDevice
{
  public:
    // Takes the Metal device into the shared render context.
    explicit GfxDeviceMetal(MTLDeviceRef device);
    ~GfxDeviceMetal() override;

    void InvalidateState() override;
    void Clear(int clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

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
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    void GetWorldViewMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_Projection; }
    const float* GetDeviceProjectionMatrix() const override;
    void SetNormalizationBackface(int normalizeMode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int outValues[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int outValues[4]) const override;
    TextureCombinersHandle CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                  const ShaderKit::PropertySheet* props, bool hasVertexColor,
                                                  bool isFixedFunction) override;
    void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) override;
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const ShaderKit::PropertySheet* props) override;

    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;

    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    // Kept until the next draw, which applies them to its programs' stages.
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(ShaderKit::SubProgram* subprogram) override;
    void SetConstantBufferInfo(int, int) override {}

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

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
    void ResolveColorSurface(RenderSurfaceHandle src, RenderSurfaceHandle dst) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}

    void RegisterNativeTexture(TextureID texture, intptr_t nativeTex) override;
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
    // Forgets the id's texture without touching what the texture code counts.
    void UnregisterNativeTexture(TextureID texture);

    bool PresentsAtFrameEnd() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    // Rectangles are clipped to the surface (and the image); what lies outside is left zero.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;

    void BeforeDrawCall(bool immediateMode) override;
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;

    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    void ReloadResources() override {}
    void* GetNativeGfxDevice() override { return GetMetalRenderContext().device.get(); }
    void* GetNativeTexturePointer(TextureID texture) override;

    bool IsCombineModeSupported(uint32_t) override { return true; }
    void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const TexEnvData* texEnvData,
                                       const float (*colors)[4]) override;
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const uint8_t* paramsBuffer[kShaderTypeCount]) override;
    void CreateShaderParameters(ShaderKit::SubProgram*, int) override {}
    void RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex) override;

    // The shell's frame start: back-buffer surfaces, targets and the constant ring's frame.
    void StartFrame(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth, int frameIndex);
    // Called from a command buffer's completion handler, on the completion thread.
    void FrameCompleted(int frameIndex) { m_Ring.SetCompletedFrame((uint32_t)frameIndex); }

    // The draw path of the buffers: binds what a draw reads and prepares programs, pipeline and
    // per-draw constants; false drops the draw (no vertex layout, or no pipeline state).
    bool PrepareDraw(const MetalVertexFormat* format, const VertexChannelBindings& bindings);
    // Binds at buffer index stream + 1 unless that buffer and offset are bound there already.
    void SetVertexBufferCached(const MTLBufferRef& buffer, uint32_t offset, int stream);
    void BindDefaultAttributes();
    // Encodes a draw on the open encoder and counts it. indexBuffer null: a non-indexed draw.
    void EncodeDraw(MTLPrimitiveType type, uint32_t count, const MTLBufferRef& indexBuffer, uint32_t indexOffset,
                    uint32_t primitives, uint32_t vertices);
    MetalVertexDescriptorCache& GetVertexDescriptors() { return m_VertexDescriptors; }
    uint32_t GetTexGenPositionMask() const { return m_TexGenPositionMask; }
    uint32_t GetTexGenNormalMask() const { return m_TexGenNormalMask; }

    // What tests and the draw code read.
    MetalConstantRing& GetConstantRing() { return m_Ring; }
    MetalStateCaches& GetStateCaches() { return m_StateCaches; }
    MetalSamplerCache& GetSamplerCache() { return m_Samplers; }
    MetalEncoderStateFilter& GetEncoderFilter() { return m_EncoderFilter; }
    const MTLBufferRef& GetFogBuffer() const { return m_FogBuffer; }
    uint32_t GetFogOffset() const { return m_FogOffset; }
    const MetalTextureUnit& GetTextureUnit(int unit) const { return m_TextureUnits[unit]; }
    int GetActiveLightCount() const { return m_ActiveLights; }
    const float* GetMaterialAmbient() const { return m_MaterialAmbient; }
    float GetSpecularExponent() const { return m_SpecularExponent; }
    const std::vector<MetalImmediateVertex>& GetImmediateVertices() const { return m_Immediate; }
    int GetImmediateDrawCount() const { return m_ImmediateDraws; }
    MetalDrawStates CurrentDrawStates() const;

  private:
    void ResetTextureUnits();
    void ForgetEncoderBindings();
    void ForgetBoundTexture(TextureID texture);
    // Fixed-function programs for the current state, made on first use of their key.
    bool BindFixedFunctionPrograms(const VertexChannelBindings& bindings);
    void WriteBuiltinValues(int stage);
    void WritePerDrawMatrices(int stage);
    // The per-draw built-ins a given program's parameters ask for, into its stage's block.
    void WriteGivenProgramMatrices(int stage);
    // The matrix of texture unit j for the current world-view and the unit's tex-gen mode.
    void TextureMatrixFor(int unitIndex, float out[16]) const;

    GfxDeviceStateCache m_States;
    MTLDeviceRef m_MetalDevice; // kept here too: the ring makes its buffers on it
    MetalConstantRing m_Ring;
    MetalStateCaches m_StateCaches;
    MetalSamplerCache m_Samplers;
    MetalEncoderStateFilter m_EncoderFilter;
    MetalVertexDescriptorCache m_VertexDescriptors;
    MTLBufferRef m_BoundVertexBuffers[4];
    int64_t m_BoundVertexOffsets[4] = {-1, -1, -1, -1};
    // The programs in use: the given ones, or the fixed-function ones PrepareDraw chose.
    const MetalProgram* m_ProgramsInUse[kShaderTypeCount] = {};
    bool m_MeshHasColor = false;
    std::vector<std::unique_ptr<RenderSurfaceMetal>> m_Surfaces;
    std::unique_ptr<DynamicVBO> m_DynamicVBO;
    std::unique_ptr<MaterialPropertyBlock> m_MaterialProperties;

    const DeviceBlendState* m_Blend = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    int m_StencilRef = -1;

    GpuProgram* m_GivenPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* m_GivenParams[kShaderTypeCount] = {};
    TextureID m_BoundTextures[kShaderTypeCount][32];

    float m_World[16], m_Projection[16], m_WorldView[16];
    mutable float m_WorldViewCache[16];
    mutable uint32_t m_MatrixDirty = 0;
    int m_NormalizationMode = -1;
    bool m_MirroredBackface = false;
    bool m_UserBackface = false;
    bool m_Wireframe = false;
    bool m_Lighting = false;
    bool m_SeparateSpecular = false;
    int m_ColorMaterial = 0;

    MetalTextureUnit m_TextureUnits[kMetalTextureUnits];
    int m_ActiveTextureUnits = 0;
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;

    float m_MaterialAmbient[4] = {}, m_MaterialDiffuse[4] = {}, m_MaterialSpecular[4] = {}, m_MaterialEmissive[4] = {};
    float m_SpecularExponent = 0;
    int m_LightTypes[kMetalMaxLights] = {};
    int m_ActiveLights = 0;

    MTLBufferRef m_DefaultAttributes;
    MTLBufferRef m_FogBuffer;
    uint32_t m_FogOffset = 0;
    float m_LastFog[8];

    std::vector<MetalImmediateVertex> m_Immediate;
    MetalImmediateVertex m_CurrentVertex = {};
    GfxPrimitiveType m_ImmediateType = kPrimitiveTriangles;
    bool m_ImmediateColorGiven = false;
    int m_ImmediateDraws = 0;
    VertexChannelBindings m_ImmediateBindings;
};

// Null when the system has no Metal device (always on Linux) or its descriptor classes are missing.
GfxThreadableDevice* CreateGfxDeviceMetal();
GfxDeviceMetal* CreateGfxDeviceMetalOn(MTLDeviceRef device);
// Fills the capability record with the Metal device's values.
void InitMetalCaps(const MTLDevice& device);
