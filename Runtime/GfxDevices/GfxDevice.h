#pragma once
// The abstract rendering device. Everything that draws goes through the one current device
// (GfxDeviceGlobals.h). The base owns the state every device shares and gives default bodies to
// about half the operations; the rest are abstract. The operations keep their fixed slot order.
// Not thread-safe: called from the main thread, or only from the render thread behind a client.
// The device owns its state objects, surfaces and handle tables; it does not own the buffers or
// programs registered with it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/GfxDevices/GfxDeviceStates.h"
#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GfxResourceTable.h"
#include "Runtime/Objects/Geometry/ListElement.h"

class CreateGpuProgramOutput;
class DynamicVBO;
class GpuProgram;
class GPUSkinningInfo;
class ImageReference;
class MaterialPropertyBlock;
class RenderTexture;
class VBO;
struct ColorRGBA32;
struct GfxDeviceBatchState;
struct GfxPatchInfo;
struct GfxVertexLight;
struct IndexBufferData;
struct PresentParams;
struct SkinMeshInfo;
struct SpriteVertex;
struct TexEnvData;
struct VertexBufferData;
class VertexChannelBindings;
namespace ShaderKit
{
class FloatVal;
class PropertySheet;
class SubProgram;
class TextureStage;
class VectorVal;
} // namespace ShaderKit

enum GfxResourceKind : int
{
    kGfxResourceTexture = 0,
    kGfxResourceBuffer = 1,
    kGfxResourceProgram = 2,
    kGfxResourceKindCount = 3,
};

class GfxDevice
{
  public:
    GfxDevice();
    // 1. Reports resources whose handles are still live.
    virtual ~GfxDevice();

    // 2-4. Lifetime and frame setup.
    virtual void InvalidateState() = 0;
    virtual void BeforePluginRender();
    virtual void AfterPluginRender();
    virtual void SetMaxQueuedFrames(int frames);
    // 5.
    virtual void Clear(int clearFlags, const float color[4], float depth, int stencil) = 0;
    // 6. Flips _ProjectionParams.x and the y scale and offset of the built-in projection.
    virtual void SetInvertProjectionMatrix(bool enable);
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }

    // 7-12. State objects: one object per distinct descriptor, alive as long as the device.
    virtual const DeviceBlendState* CreateBlendState(const BlendStateDesc& state) = 0;
    virtual const DeviceDepthState* CreateDepthState(const DepthStateDesc& state) = 0;
    virtual const DeviceStencilState* CreateStencilState(const StencilStateDesc& state) = 0;
    virtual const DeviceRasterState* CreateRasterState(const RasterStateDesc& state) = 0;
    virtual void RecordSetBlendState(const DeviceBlendState* state, const ShaderKit::FloatVal& alphaRef,
                                     const ShaderKit::PropertySheet* props);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetWireframe(bool wire) = 0;
    virtual bool GetWireframe() const = 0;

    // 13-17. Transforms; matrices are 16 floats, column-major.
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    // The world matrix becomes identity.
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const float matrix[16]) = 0;
    virtual void GetWorldViewMatrix(float outMatrix[16]) const = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    // The projection as the API receives it.
    virtual const float* GetDeviceProjectionMatrix() const = 0;
    virtual void SetInverseScale(float invScale);
    // The LOD cross-fade of the next draws: z of the per-draw "norvo_Scale" vector, which reads
    // (0, 0, fade, inverse scale); SetInverseScale sets it back to 0.
    virtual void SetLODFade(float fade);
    virtual void SetNormalizationBackface(int normalizeMode, bool backface) = 0;

    // 18-24. Fixed-function state.
    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void RecordSetMaterial(const ShaderKit::VectorVal& ambient, const ShaderKit::VectorVal& diffuse,
                                   const ShaderKit::VectorVal& specular, const ShaderKit::VectorVal& emissive,
                                   const ShaderKit::FloatVal& shininess, const ShaderKit::PropertySheet* props);
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    virtual void RecordSetColor(const ShaderKit::VectorVal& color, const ShaderKit::PropertySheet* props);
    virtual void SetColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int outValues[4]) const = 0;
    // Enables scissoring.
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int outValues[4]) const = 0;
    // Null: the stages cannot run on this device.
    virtual TextureCombinersHandle CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                          const ShaderKit::PropertySheet* props, bool hasVertexColor,
                                                          bool isFixedFunction) = 0;
    // Frees and nulls.
    virtual void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle textureCombiners,
                                     const ShaderKit::PropertySheet* props) = 0;

    // 25-28. Textures.
    virtual void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                            float bias) = 0;
    virtual void SetTextureParams(TextureID texture, TextureDimension texDim, int filter, int wrap, int anisoLevel,
                                  bool hasMipMap, int colorSpace) = 0;
    virtual void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                     const float matrix[16]) = 0;
    virtual void SetTextureName(TextureID texture, const char* name) = 0;

    // 29-35. Programs and per-draw properties.
    // The base cannot read a block (its class belongs to the shader system above the devices): a
    // device that applies blocks reads it and keeps its arrays with KeepMaterialProperties.
    virtual void SetMaterialProperties(const MaterialPropertyBlock& block);
    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(const ShaderKit::SubProgram* programs[kShaderTypeCount],
                                      const ShaderKit::PropertySheet* props) = 0;
    virtual bool IsShaderActive(ShaderType type) const = 0;
    virtual void DestroySubProgram(ShaderKit::SubProgram* subprogram) = 0;
    virtual void DestroyGpuProgram(GpuProgram* program);
    virtual void SetConstantBufferInfo(int id, int size);

    // 36-40. Lights and fog.
    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const float ambient[4]) = 0;
    virtual void RecordEnableFog(const ShaderKit::FloatVal& fogMode, const ShaderKit::FloatVal& fogStart,
                                 const ShaderKit::FloatVal& fogEnd, const ShaderKit::FloatVal& fogDensity,
                                 const ShaderKit::VectorVal& fogColor, const ShaderKit::PropertySheet* props);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // 41-42. Buffers: devices register what they create with RegisterVBO.
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    // The device's per-frame buffer, created on first use.
    virtual DynamicVBO& GetDynamicVBO() = 0;

    // 43-45. CPU skinning and batching: one batch of each kind at a time, from the device's thread.
    // Skinning jobs run on the job workers between BeginSkinning and EndSkinning, each writing only
    // into its own target's locked stream 0. A batch refuses (with an error) a mesh that would not
    // fit its limits.
    virtual void BeginSkinning(int maxSkinCount);
    virtual bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo);
    virtual void EndSkinning();
    virtual bool BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology);
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                 uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType);
    virtual bool BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, GfxPrimitiveType topology);
    virtual void DynamicBatchMesh(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                  uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstIndexByte,
                                  uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);
    virtual int DynamicBatchSprite(const float matrix[16], const SpriteVertex* vertices, uint32_t vertexCount,
                                   const uint16_t* indices, uint32_t indexCount, const ColorRGBA32& color);
    virtual void AddBatchingStats(int batchedPrimitives, int batchedVertices, int batchedDrawCalls);

    // 46. GPU skinning; null when unsupported.
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                                      bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses) = 0;

    // 47-57. Render targets. Surfaces belong to the device; DestroyRenderSurface nulls the handle.
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                         int depth, TextureDimension dim, int colorFormat,
                                                         uint32_t createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                         TextureDimension dim, int depthFormat,
                                                         uint32_t createFlags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& rs) = 0;
    virtual void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                  int mipLevel, int cubemapFace) = 0;
    virtual void SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colorHandles,
                                           RenderSurfaceHandle depthHandle, int mipLevel, int cubemapFace,
                                           uint32_t flags);
    virtual void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) = 0;
    virtual void DiscardContents(RenderSurfaceHandle& rs) = 0;
    virtual void MarkRestoreExpectedOnActiveTargets();
    virtual void MarkRestoreExpected(RenderSurfaceHandle rs);
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle);
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() = 0;
    virtual RenderSurfaceHandle GetBackBufferColorSurface();
    virtual RenderSurfaceHandle GetBackBufferDepthSurface();
    virtual void SetBackBufferColorSurface(RenderSurfaceHandle color);
    virtual void SetBackBufferDepthSurface(RenderSurfaceHandle depth);
    // Both sizes within the capability record's render-texture limit.
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceFlags(RenderSurfaceHandle surf, uint32_t flags, uint32_t keepFlags);

    // 58-62. Texture ids and uploads. Ids come from one process-wide counter (any thread).
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture);
    virtual intptr_t TranslateTextureID(TextureID texture);
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTex);
    virtual void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int srcSize,
                                 int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                 int skipMipLevels, int usageMode, int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int srcSize, int mipLevel, int x,
                                        int y, int width, int height, int format, int colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize, int size,
                                   int format, int mipCount, uint32_t uploadFlags, int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height,
                                 int depth, int format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    virtual SparseTextureInfo CreateSparseTexture(TextureID texture, int width, int height, int format, int mipCount);
    virtual void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const uint8_t* srcData,
                                         int srcSize, int srcPitch);

    // 63-68. Frame.
    virtual bool PresentsAtFrameEnd() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameWithParams(const PresentParams* params);
    // From the shell of a run nobody watches: whether the picture of the frame about to run is to be
    // seen (a screenshot is due). A device may then leave out the back buffer's pixels, nothing else.
    virtual void SetFramePictureUnseen(bool) {}
    // False after the device was lost.
    virtual bool IsValidState() = 0;
    // Tries to recover; answers whether the device is usable.
    virtual bool HandleInvalidState();
    // Blocks until the GPU is idle.
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence();
    virtual uint32_t GetNextCPUFence();
    virtual void WaitOnCPUFence(uint32_t fence);
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();

    // 69. Immediate mode.
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(GfxPrimitiveType type) = 0;
    virtual void ImmediateEnd() = 0;

    // 70. Read-back; rgba32 holds width * height * 4 bytes.
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                       int height) = 0;

    // 71-72. Draw preparation.
    virtual void BeforeDrawCall(bool immediateMode) = 0;
    virtual bool IsPositionRequiredForTexGenUnit(int unit) const = 0;
    virtual bool IsNormalRequiredForTexGenUnit(int unit) const = 0;
    virtual bool IsPositionRequiredForTexGen() const = 0;
    virtual bool IsNormalRequiredForTexGen() const = 0;

    // 73. Statistics.
    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveDrawStats();
    virtual void RestoreDrawStats();
    virtual void SynchronizeStats();

    // 74-79. Queries and native access.
    virtual int GetCurrentTargetWidth() const;
    virtual int GetCurrentTargetHeight() const;
    // Re-creates every GPU resource after a lost context.
    virtual void ReloadResources() = 0;
    virtual int GetDefaultRTFormat() const;
    virtual int GetDefaultHDRRTFormat() const;
    // The render-texture format the device reports for one of its own colour surfaces (null: the
    // back buffer); 0 on devices that have no such notion. Safe from the client's thread.
    virtual int GetRTFormatOfColorSurface(const RenderSurfaceBase* surface) const;
    virtual void* GetNativeGfxDevice();
    virtual void* GetNativeTexturePointer(TextureID id) = 0;
    // 0 when the id was never registered.
    virtual uint32_t GetNativeTextureID(TextureID id);
    virtual void IssuePluginEvent(int eventID);

    // 80-82. Compute: no device here implements them, so these bodies stand.
    virtual ComputeBufferID CreateComputeBufferID();
    virtual void FreeComputeBufferID(ComputeBufferID id);
    virtual void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size);
    virtual void GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t destSize);
    virtual void CopyComputeBufferCount(ComputeBufferID srcBuffer, ComputeBufferID dstBuffer, uint32_t dstOffset);
    virtual void SetRandomWriteTargetTexture(int index, TextureID tid);
    virtual void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer);
    virtual void ClearRandomWriteTargets();
    virtual ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t codeSize);
    virtual void DestroyComputeProgram(ComputeProgramHandle& cpHandle);
    virtual void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ConstantBufferHandle* outCBs);
    virtual void DestroyComputeConstantBuffers(int count, ConstantBufferHandle* cbs);
    virtual void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags);
    virtual void DestroyComputeBuffer(ComputeBufferID handle);
    virtual void UpdateComputeConstantBuffers(int count, ConstantBufferHandle* cbs, uint32_t cbDirty, int dataSize,
                                              const uint8_t* data, const uint32_t* cbSizes, const uint32_t* cbOffsets,
                                              const int* bindPoints);
    virtual void UpdateComputeResources(int texCount, const TextureID* textures, const int* texBindPoints,
                                        int samplerCount, const uint32_t* samplers, int inBufferCount,
                                        const ComputeBufferID* inBuffers, const int* inBufferBindPoints,
                                        int outBufferCount, const ComputeBufferID* outBuffers,
                                        const TextureID* outTextures, const uint32_t* outBufferBindPoints);
    virtual void DispatchComputeProgram(ComputeProgramHandle cpHandle, uint32_t threadsX, uint32_t threadsY,
                                        uint32_t threadsZ);
    virtual void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount);
    virtual void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID bufferHandle, uint32_t argsOffset);
    virtual void SetStereoTarget(int eye);

    // --- helpers of the base ---
    // Links a buffer at the end of the device's list; unregistering one in no list does nothing.
    // A buffer destroyed while linked unlinks itself; buffers still linked when the device goes are
    // unlinked, not destroyed.
    void RegisterVBO(VBO* vbo);
    void UnregisterVBO(VBO* vbo);
    // Every linked buffer in creation order.
    std::vector<VBO*> GetVBOList() const;
    // After a context loss: every buffer forgets its API buffers.
    void ForEachVBOReleaseBuffers();
    // Every buffer re-creates its API buffers, then the dynamic buffer its own.
    void ForEachVBORecreateBuffers();
    // Bit 2 reloads textures, bit 1 shaders, bit 0 releases render textures (devices pass 7).
    void ReloadGraphicsResources(int flags);
    // The projection as a device with the other clip-space convention receives it; unchanged when
    // usesOpenGLClipSpace.
    static void CalculateDeviceProjectionMatrix(float matrix[16], bool usesOpenGLClipSpace, bool invertY);
    // Binds one texture record to fragment unit `unit` of the real device, and for units 0-7 sets
    // the unit's texture transform too (the fixed-function texture stages).
    static void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data);
    // The largest index count one static batch may collect.
    static int GetStaticBatchIndexLimit() { return 0xC000; }

    // The last property block handed to the device, laid out as the block lays it out: records of
    // kMaterialPropertyRecordSize bytes over 32-bit value words, copied. A device applies it over the
    // bound programs' parameters before every draw until it is replaced, or forgotten when a pass
    // binds its programs afresh (so one renderer's block never reaches the next renderer's draws).
    static constexpr int kMaterialPropertyRecordSize = 16;
    void KeepMaterialProperties(const void* records, int recordCount, const uint32_t* values, int valueCount);
    void ForgetMaterialProperties();
    bool HasMaterialProperties() const { return m_MaterialPropertyCount > 0; }
    int GetMaterialPropertyCount() const { return m_MaterialPropertyCount; }
    const void* GetMaterialPropertyRecords() const { return m_MaterialPropertyRecords.data(); }
    const uint32_t* GetMaterialPropertyValues() const { return m_MaterialPropertyValues.data(); }
    int GetMaterialPropertyValueCount() const { return int(m_MaterialPropertyValues.size()); }

    // Handles for the engine objects that keep device resources across loads.
    GfxResourceTable& GetResourceHandles(GfxResourceKind kind) { return m_ResourceHandles[kind]; }

    // Common state.
    int GetRenderer() const { return m_Renderer; }
    bool UsesOpenGLClipSpace() const { return m_UsesOpenGLClipSpace; }
    bool GetHalfTexelOffset() const { return m_HalfTexelOffset; }
    bool UsesShaderFog() const { return m_UsesShaderFog; }
    int GetMaxQueuedFrames() const { return m_MaxQueuedFrames; }
    int GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsRecording() const { return m_IsRecording; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* rt) { m_ActiveRenderTexture = rt; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParams; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParams; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    GfxDeviceStats& GetFrameStats() { return m_FrameStats; }
    const GfxDeviceStats& GetFrameStats() const { return m_FrameStats; }
    const BuiltinShaderParamIndices& GetBuiltinParamIndices(ShaderType stage) const
    {
        return *m_BuiltinParamIndices[stage];
    }
    // Null points the stage back at the unbound record.
    void SetBuiltinParamIndices(ShaderType stage, const BuiltinShaderParamIndices* indices)
    {
        m_BuiltinParamIndices[stage] = indices ? indices : &m_DefaultBuiltinParamIndices;
    }

    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

  protected:
    GfxDeviceBatchState& GetBatchState();
    void UnlinkAllVBOs();

    // Zeroes the statistics and returns the flags, targets and program indices to their start;
    // devices run it again after creating their API context.
    void ResetCommonState();
    void SetRendererProperties(int renderer, bool usesShaderFog, bool usesOpenGLClipSpace, bool halfTexelOffset)
    {
        m_Renderer = renderer;
        m_UsesShaderFog = usesShaderFog;
        m_UsesOpenGLClipSpace = usesOpenGLClipSpace;
        m_HalfTexelOffset = halfTexelOffset;
    }

    BuiltinShaderParamValues m_BuiltinParams;
    GfxFogParams m_FogParams;
    GfxDeviceStats m_FrameStats;
    GfxDeviceStats m_SavedFrameStats;
    bool m_InsideFrame;
    bool m_IsRecording;
    bool m_UsesShaderFog;
    RenderTexture* m_ActiveRenderTexture;
    const BuiltinShaderParamIndices* m_BuiltinParamIndices[kShaderTypeCount];
    BuiltinShaderParamIndices m_DefaultBuiltinParamIndices;
    bool m_InvertProjectionMatrix;
    int m_Renderer;
    bool m_UsesOpenGLClipSpace;
    bool m_HalfTexelOffset;
    int m_MaxQueuedFrames;
    int m_BackBufferDepthFormat;
    RenderSurfaceHandle m_BackBufferColorSurface;
    RenderSurfaceHandle m_BackBufferDepthSurface;
    ListElement m_VBOList;                           // head of the intrusive buffer list
    std::unique_ptr<GfxDeviceBatchState> m_Batching; // made on first use
    GfxResourceTable m_ResourceHandles[kGfxResourceKindCount];
    // The kept property block: four words per record, so the records stay word-aligned.
    std::vector<uint32_t> m_MaterialPropertyRecords;
    std::vector<uint32_t> m_MaterialPropertyValues;
    int m_MaterialPropertyCount = 0;
};
