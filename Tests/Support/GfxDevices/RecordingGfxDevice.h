/*
 * Stands in for a real device, so drawing code written against the GfxThreadableDevice interface
 * can run and be examined afterwards. The entries form one list of strings, which keeps the order
 * between state changes, resource calls and draws. Addresses differ from run to run, so state
 * objects and surfaces appear in the log under generated names held in a table. Surfaces and the
 * dynamic buffer belong to the device, so what callers hold of them is good only while the device
 * lives.
 */
#pragma once
// A device for tests: it keeps the state a caller can read back (matrices, viewport, scissor, frame
// and statistics) and logs every call with its arguments, one line per call, so a test can compare
// what a rendering routine asked of the device with a golden list. It draws nothing.
//
//   RecordingGfxDevice device;
//   RunTheDrawing(device);
//   EXPECT_EQ(expectedCalls, device.Calls());
//
// Owned by the test, or made the current device with MakeRecordingGfxDeviceCurrent. Install it as a
// real device constructor of GfxDeviceServices to exercise creation; it then stands for whichever
// renderer asked for it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceStateCache.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Tests/Support/GfxDevices/RecordingDynamicVBO.h"

class RecordingGfxDevice : public GfxThreadableDevice
{
  public:
    // With the default argument a test that has no interest in the renderer can leave it out. The
    // explicit keyword keeps a bare integer from turning into a device unnoticed.
    explicit RecordingGfxDevice(int renderer = kGfxRendererOpenGLES30);
    ~RecordingGfxDevice() override;

    // Returns the live list, not a copy: later device calls add to it and ClearCalls empties it.
    // Copy the vector to compare two phases of one routine.
    const std::vector<std::string>& Calls() const { return m_Calls; }
    // Empties the log alone. Names already given and the state kept for reading back stay, so an
    // object named before the call has the same name in lines logged after it.
    void ClearCalls() { m_Calls.clear(); }
    // The dynamic buffer, made on first use; its draws are logged with the other calls.
    RecordingDynamicVBO& GetRecordingDynamicVBO() { return static_cast<RecordingDynamicVBO&>(GetDynamicVBO()); }
    // The handle the program table gave a program this device created.
    GfxResourceHandle GetProgramHandle(const GpuProgram* program) const;

    void InvalidateState() override;
    void Clear(int clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

    // The four Create functions hand out const pointers, which the matching Set functions take
    // back. A caller keeps the pointer and not the description, and it is the pointer that the
    // name table uses as its key.
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& state) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& state) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& state) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& state) override;
    // The alpha reference comes with the call and is no part of the state object, so one blend
    // state can be set with several references. The stencil reference in SetStencilState works the
    // same way.
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    // Not const, unlike GetWireframe below: an override has to match the constness of the base
    // declaration.
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override;

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    // An array parameter is only a pointer in C++, so the compiler does not check the 16. The
    // caller must provide room for 16 floats.
    void GetWorldViewMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override;
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override;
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
    bool IsScissorEnabled() const override;
    void GetScissorRect(int outValues[4]) const override;
    // The stages pointer carries no length of its own; count tells how many consecutive stages it
    // leads to.
    TextureCombinersHandle CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                  const ShaderKit::PropertySheet* props, bool hasVertexColor,
                                                  bool isFixedFunction) override;
    // The handle is taken by non-const reference, which lets the callee change the caller's
    // variable. A temporary does not bind to it, so pass the variable that holds the handle.
    // DestroyRenderSurface and DiscardContents follow the same form.
    void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) override;
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const ShaderKit::PropertySheet* props) override;

    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension texDim, int filter, int wrap, int anisoLevel,
                          bool hasMipMap, int colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID texture, const char* name) override;

    // The returned pointer is the key for GetProgramHandle, so a test must keep this pointer to
    // ask for the handle later. Details of the creation go out through the output argument.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(ShaderKit::SubProgram* subprogram) override;
    void DestroyGpuProgram(GpuProgram* program) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // A buffer made here goes back through DeleteVBO. The one from GetDynamicVBO must not, because
    // a unique_ptr in this class already owns it and would delete it a second time.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // GetRecordingDynamicVBO applies an unchecked static_cast to this result, so the object
    // returned here has to be a RecordingDynamicVBO. Returning another kind of DynamicVBO would
    // compile and then be undefined behaviour.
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
    // colorHandles must lead to at least count handles. The device has a field for a single active
    // colour surface, not for count of them, so reading back is narrower than what can be passed
    // in.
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
    void UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;

    bool PresentsAtFrameEnd() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    void FinishRendering() override;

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

    void ReloadResources() override;
    void* GetNativeTexturePointer(TextureID id) override;

    void OnDeviceCreated(bool callingFromRenderThread) override;
    // colors points to rows of four floats, not to separate pointers, so colour i starts 4 * i
    // floats in: colour 2 begins at float 8.
    void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const TexEnvData* texEnvData,
                                       const float (*colors)[4]) override;
    // The three arrays run in parallel: the same index in programs, params and paramsBuffer means
    // the same shader type, and each needs kShaderTypeCount entries.
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const uint8_t* paramsBuffer[kShaderTypeCount]) override;
    void CreateShaderParameters(ShaderKit::SubProgram* program, int fogMode) override;
    void RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex) override;

  private:
    // The attribute makes the compiler check the arguments against the format. The positions are 2
    // and 3 because the hidden this pointer counts as argument 1. A std::string has to be passed
    // through c_str().
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // "blend#1", "depth#2", ...: a name per state object or surface, in the order they were made.
    std::string NameOf(const void* object) const;
    // Takes the kind and is not const, so it can add an entry for an object not met before. NameOf
    // is const and can only look one up, so an object needs to go through here first to have a
    // name.
    std::string Name(const void* object, const char* kind);
    // Takes what colour and depth surfaces have in common; the formats are not among the arguments
    // and stay with the callers. The result is a plain pointer, while ownership lies in
    // m_Surfaces, so callers must not delete it.
    RenderSurfaceBase* NewSurface(TextureID textureID, int width, int height, int samples, uint32_t createFlags);

    std::vector<std::string> m_Calls;
    // The key is an untyped address, which lets state objects of different kinds and surfaces
    // share one table.
    std::map<const void*, std::string> m_Names;
    GfxDeviceStateCache m_States;
    // Keyed by address, so an entry means something only while its program lives: the allocator
    // may give a later program the same address.
    std::map<const GpuProgram*, GfxResourceHandle> m_Programs;
    // Holding pointers instead of the surfaces themselves keeps each surface at its address when
    // the vector grows, so handles already given out stay good.
    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
    std::unique_ptr<RecordingDynamicVBO> m_DynamicVBO;

    // These arrays have no initialiser here, unlike the members below, so their first values are
    // up to the constructor.
    float m_World[16], m_View[16], m_Projection[16], m_DeviceProjection[16];
    int m_Viewport[4] = {0, 0, 0, 0};
    int m_Scissor[4] = {0, 0, 0, 0};
    // Kept apart from the rectangle, so switching the scissor off does not require giving up the
    // last rectangle.
    bool m_ScissorEnabled = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    RenderSurfaceHandle m_ActiveColor = nullptr;
    RenderSurfaceHandle m_ActiveDepth = nullptr;
    // This and the vertex count carry a primitive from ImmediateBegin to ImmediateEnd.
    // ImmediateVertex is not told the topology and ImmediateEnd is not told the count, so both
    // must be remembered between the calls.
    GfxPrimitiveType m_ImmediateType = kPrimitiveTriangles;
    uint32_t m_ImmediateVertices = 0;
};

// A new recording device made current; the device globals own it until their reset.
RecordingGfxDevice& MakeRecordingGfxDeviceCurrent(int renderer = kGfxRendererOpenGLES30);
