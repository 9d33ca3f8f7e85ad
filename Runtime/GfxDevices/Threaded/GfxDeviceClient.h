#pragma once
// The GfxDevice the engine talks to when the real device runs behind a command stream. Each
// operation answers from state the client keeps, or is written as a command for the
// GfxDeviceWorker, or, while the client is not encoding, goes straight to the real device.
//
//     GfxDeviceClient* client = new GfxDeviceClient(true, false, 0, nullptr);
//     if (!client->Startup(kGfxRendererOpenGLES30)) { delete client; }
//     client->BeginFrame(); ...; client->PresentFrame();
//
// Configurations: threaded (a worker thread owns the real device; commands go to the main ring),
// unthreaded (calls are forwarded on the calling thread; only display-list recording encodes),
// remote (no worker, no real device; a ring in the creator's memory for a consumer elsewhere).
// Every operation runs on one thread, the engine's main thread. Destroying the client sends Quit
// and joins the worker.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/Threaded/DisplayListRecordingContext.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"

class GfxDeviceWorker;
class GfxDisplayList;
class GfxThreadableDevice;
class ThreadedDynamicVBO;
struct ClientBlendState;
struct ClientDepthState;
struct ClientRasterState;
struct ClientRenderSurface;
struct ClientStencilState;

class GfxDeviceClient : public GfxDevice
{
  public:
    enum : uint32_t
    {
        kDefaultRingSize = 8 * 1024 * 1024,
        kDisplayListNesting = 4,
    };

    // ringSize 0: the default 8 MiB. memoryBlock (remote only): the ring's memory, ringSize bytes.
    GfxDeviceClient(bool threaded, bool remote, uint32_t ringSize, void* memoryBlock);
    ~GfxDeviceClient() override;

    // Creates the real device through the worker and adopts its properties; false when the
    // renderer yields none (the caller then destroys the client).
    bool Startup(int renderer);
    void AdoptRealDevice(GfxThreadableDevice* device);

    bool IsThreaded() const { return m_Threaded; }
    bool IsEncoding() const { return m_Encoding; }
    GfxDeviceWorker* GetWorker() const { return m_Worker.get(); }
    GfxThreadableDevice* GetRealDevice() const { return m_RealDevice; }
    CommandStream& GetCurrentStream() { return *m_CurrentStream; }

    // --- the command writer, for the proxies ---
    // Starts a command in the current stream.
    void WriteCommand(GfxCommand command);
    template <typename T> void Write(const T& value);
    // Makes everything written visible to the worker.
    void Submit();
    // Inline up to half the stream (always while recording), in chunks beyond.
    void WriteBulkData(const void* data, uint32_t length);
    void WriteStreamedData(const void* data, uint32_t length);
    // The recording marks it cannot be replayed (it created or uploaded resources).
    void MarkNotReplayable();
    DisplayListRecordingContext& GetRecordingContext() { return *m_CurrentContext; }

    // --- display lists ---
    bool BeginRecording();
    // Null and false when the recording created or uploaded resources; it has still run once.
    bool EndRecording(GfxDisplayList** outList);
    // A list call was written; while recording, the recording keeps the reference it took.
    void NoteCalledList(GfxDisplayList* list);
    // The mirrors that a called list brings in step with what it did.
    void ForgetFogMirror() { m_FogParams.fogMode = 0; }
    void SetFogMirror(const void* fogBytes);
    void SetRecordedStageFlags(const uint8_t flags[kShaderTypeCount]);

    // --- GfxDevice ---
    void InvalidateState() override;
    void SetMaxQueuedFrames(int frames) override;
    void Clear(int clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

    const DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    void RecordSetBlendState(const DeviceBlendState* state, const ShaderKit::FloatVal& alphaRef,
                             const ShaderKit::PropertySheet* props) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    void GetWorldViewMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_View; }
    const float* GetProjectionMatrix() const override { return m_Projection; }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }
    void SetInverseScale(float invScale) override;
    // The command stream has no LOD-fade command: only a direct client hands it on.
    void SetLODFade(float fade) override;
    void SetNormalizationBackface(int normalizeMode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void RecordSetMaterial(const ShaderKit::VectorVal& ambient, const ShaderKit::VectorVal& diffuse,
                           const ShaderKit::VectorVal& specular, const ShaderKit::VectorVal& emissive,
                           const ShaderKit::FloatVal& shininess, const ShaderKit::PropertySheet* props) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void RecordSetColor(const ShaderKit::VectorVal& color, const ShaderKit::PropertySheet* props) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int outValues[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    void GetScissorRect(int outValues[4]) const override;
    TextureCombinersHandle CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                  const ShaderKit::PropertySheet* props, bool hasVertexColor,
                                                  bool isFixedFunction) override;
    void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) override;
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const ShaderKit::PropertySheet* props) override;

    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension texDim, int filter, int wrap, int anisoLevel,
                          bool hasMipMap, int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;

    void SetMaterialProperties(const MaterialPropertyBlock& block) override;
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    // Threaded, the worker first performs what is queued and hands the context over.
    void DestroyGpuProgram(GpuProgram* program) override;
    void SetShadersMainThread(const ShaderKit::SubProgram* programs[kShaderTypeCount],
                              const ShaderKit::PropertySheet* props) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(ShaderKit::SubProgram* subprogram) override;
    void SetConstantBufferInfo(int id, int size) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void RecordEnableFog(const ShaderKit::FloatVal& fogMode, const ShaderKit::FloatVal& fogStart,
                         const ShaderKit::FloatVal& fogEnd, const ShaderKit::FloatVal& fogDensity,
                         const ShaderKit::VectorVal& fogColor, const ShaderKit::PropertySheet* props) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses) override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, int colorFormat, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          int cubemapFace) override;
    void SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                   int mipLevel, int cubemapFace, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    void MarkRestoreExpectedOnActiveTargets() override;
    void MarkRestoreExpected(RenderSurfaceHandle rs) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    // On the OpenGL ES 2 renderer the format of the first active colour surface (a render
    // texture's from its creation, the back buffer's from the real device); 0 on the others.
    int GetDefaultRTFormat() const override;
    // Format 2, unless the OpenGL ES 2 renderer cannot render into it: then GetDefaultRTFormat.
    int GetDefaultHDRRTFormat() const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_ActiveDepth; }
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void SetSurfaceFlags(RenderSurfaceHandle surf, uint32_t flags, uint32_t keepFlags) override;

    intptr_t TranslateTextureID(TextureID texture) override;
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
    SparseTextureInfo CreateSparseTexture(TextureID texture, int width, int height, int format, int mipCount) override;
    void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const uint8_t* srcData, int srcSize,
                                 int srcPitch) override;

    bool PresentsAtFrameEnd() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void PresentFrameWithParams(const PresentParams* params) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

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

    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveDrawStats() override;
    void RestoreDrawStats() override;
    void SynchronizeStats() override;

    void ReloadResources() override {}
    void BeforePluginRender() override {}
    void AfterPluginRender() override {}
    void* GetNativeGfxDevice() override;
    void* GetNativeTexturePointer(TextureID id) override;
    uint32_t GetNativeTextureID(TextureID id) override;
    void IssuePluginEvent(int eventID) override;

    void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) override;
    void GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t destSize) override;
    void CopyComputeBufferCount(ComputeBufferID srcBuffer, ComputeBufferID dstBuffer, uint32_t dstOffset) override;
    void SetRandomWriteTargetTexture(int index, TextureID tid) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgramHandle& cpHandle) override;
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ConstantBufferHandle* outCBs) override;
    void DestroyComputeConstantBuffers(int count, ConstantBufferHandle* cbs) override;
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID handle) override;
    void UpdateComputeConstantBuffers(int count, ConstantBufferHandle* cbs, uint32_t cbDirty, int dataSize,
                                      const uint8_t* data, const uint32_t* cbSizes, const uint32_t* cbOffsets,
                                      const int* bindPoints) override;
    void UpdateComputeResources(int texCount, const TextureID* textures, const int* texBindPoints, int samplerCount,
                                const uint32_t* samplers, int inBufferCount, const ComputeBufferID* inBuffers,
                                const int* inBufferBindPoints, int outBufferCount, const ComputeBufferID* outBuffers,
                                const TextureID* outTextures, const uint32_t* outBufferBindPoints) override;
    void DispatchComputeProgram(ComputeProgramHandle cpHandle, uint32_t threadsX, uint32_t threadsY,
                                uint32_t threadsZ) override;
    void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID bufferHandle, uint32_t argsOffset) override;
    void SetStereoTarget(int eye) override;

  private:
    void WaitForReply();
    // A command without payload whose reply the client waits for, through the main ring.
    void WriteSynchronousOnMainRing(GfxCommand command);
    // Synchronous commands go through the main ring, also while a recording is open, because the
    // client needs their answer before it goes on. False: forward to the real device instead.
    bool EncodesSynchronously() const { return m_Threaded && m_ThreadOwnershipDepth == 0 && m_Worker; }
    CommandStream* BeginSynchronous(GfxCommand command);
    void EndSynchronous(CommandStream* previous);
    // The real device's object behind a client object (forwarding).
    static RenderSurfaceHandle RealSurface(RenderSurfaceHandle handle);
    void SetRenderTargetsCommon(GfxCommand command, int count, RenderSurfaceHandle* colorHandles,
                                RenderSurfaceHandle depthHandle, int mipLevel, int cubemapFace, uint32_t flags);
    void SetSurfaceLoadState(RenderSurfaceHandle surface, int32_t state);
    bool TracksLoadStates() const { return m_FrameStats.timing != 0; }
    void WritePresent(bool hasParams);
    void WriteFlagByte(bool flag);
    void UpdateTexGenBits(int unit, TexGenMode mode);
    void FinishRecordedFog(const void* fogBytesInStream);

    std::unique_ptr<GfxDeviceWorker> m_Worker;
    GfxThreadableDevice* m_RealDevice;
    bool m_Threaded;
    bool m_Encoding;
    int m_RecordingDepth;
    CommandStream* m_CurrentStream;
    DisplayListRecordingContext m_Contexts[2];
    DisplayListRecordingContext* m_CurrentContext;
    // Receives commands once the worker has stopped for good, so nothing waits on a dead ring.
    std::unique_ptr<CommandStream> m_Sink;
    std::unique_ptr<ThreadedDynamicVBO> m_DynamicVBO;

    std::map<BlendStateDesc, std::unique_ptr<ClientBlendState>> m_BlendStates;
    std::map<DepthStateDesc, std::unique_ptr<ClientDepthState>> m_DepthStates;
    std::map<StencilStateDesc, std::unique_ptr<ClientStencilState>> m_StencilStates;
    std::map<RasterStateDesc, std::unique_ptr<ClientRasterState>> m_RasterStates;

    float m_World[16], m_View[16], m_Projection[16], m_DeviceProjection[16];
    mutable float m_WorldView[16];
    float m_ViewProjection[16];
    mutable uint32_t m_MatrixDirty;
    int m_Viewport[4];
    int m_Scissor[4];
    int m_ScissorState;
    RenderSurfaceHandle m_ActiveColor[4];
    RenderSurfaceHandle m_ActiveDepth;
    int m_ThreadOwnershipDepth;
    uint32_t m_CPUFence;
    int32_t m_PresentCount;
    bool m_PresentPending;
    bool m_Wireframe;
    bool m_SRGBWrite;
    uint32_t m_TexGenPositionMask;
    uint32_t m_TexGenNormalMask;
    double m_WriterStallAtFrameStart = 0;
    std::unique_ptr<ClientRenderSurface> m_BackBufferColor;
    std::unique_ptr<ClientRenderSurface> m_BackBufferDepth;
};

template <typename T> void GfxDeviceClient::Write(const T& value)
{
    m_CurrentStream->WriteValueType(value, 4);
}
