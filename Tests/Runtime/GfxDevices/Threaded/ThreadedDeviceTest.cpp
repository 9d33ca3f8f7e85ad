/*
 * Implements the device that the threaded client tests run against, and the fixture that installs
 * it. SetUp registers a factory for it, MakeClient starts a client whose start-up calls that
 * factory, and the new device publishes itself in s_Last so that Device() can find it. Instead of
 * driving a GPU, the overrides turn their arguments into text in call logs that tests compare. The
 * logs are plain vectors with no lock, so a test has to wait for the worker, for example with
 * FinishRendering, before it reads or clears them.
 */
#include "Tests/Runtime/GfxDevices/Threaded/ThreadedDeviceTest.h"

#include <cstdio>
#include <thread>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GPUSkinningInfo.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"
#include "Runtime/Shading/ShadingReset.h"

// Atomic because the device may be made and destroyed on the worker thread while the test reads
// these from its own.
std::atomic<ThreadedTestDevice*> ThreadedTestDevice::s_Last{nullptr};
std::atomic<int> ThreadedTestDevice::s_Destroyed{0};

namespace
{
// Writes into a list owned by the device, so a buffer must not outlive the device that made it.
// Contents are read during the call and so show the data as it was when the device got it.
class LoggingVBO : public VBO
{
  public:
    explicit LoggingVBO(std::vector<std::string>& calls) : m_Calls(calls) {}
    void UploadVertices(const VertexBufferData& data) override
    {
        uint32_t sum = 0;
        // Without data the sum stays 0 while the size is still logged. Bytes 1, 2, 3 give
        // "UploadVertices(3 bytes, sum 6)".
        for (int32_t i = 0; data.data && i < data.dataSize; ++i)
            sum += data.data[i];
        Log("UploadVertices(" + std::to_string(data.dataSize) + " bytes, sum " + std::to_string(sum) + ")");
    }
    void UploadIndices(const IndexBufferData& data) override
    {
        std::string text = "UploadIndices(";
        // A blank follows each index, the last one too: 0, 1, 2 give "UploadIndices(0 1 2 )", and
        // expected strings must match that.
        for (int32_t i = 0; data.indices && i < data.count; ++i)
            text += std::to_string(data.indices[i]) + " ";
        Log(text + ")");
    }
    void DrawRange(const VertexChannelBindings&, uint32_t firstIndexByte, uint32_t indexCount,
                   GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override
    {
        char text[128];
        std::snprintf(text, sizeof(text), "DrawRange(%u, %u, %d, %u, %u)", firstIndexByte, indexCount, topology,
                      firstVertex, vertexCount);
        Log(text);
    }
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t* indices, uint32_t indexCount, GfxPrimitiveType,
                         uint32_t rangeBegin, uint32_t rangeEnd, uint32_t) override
    {
        // Reads the first index unconditionally, so a draw needs at least one.
        Log("DrawWithIndices(" + std::to_string(indexCount) + ", first " + std::to_string(indices[0]) + ", " +
            std::to_string(rangeBegin) + "-" + std::to_string(rangeEnd) + ")");
    }
    // Locking is refused, so vertex data reaches this buffer only through UploadVertices.
    bool LockStream(StreamLock&, int) override { return false; }
    void UnlockStream(int) override {}
    bool IsBufferLost() const override { return false; }
    int GetMemoryFootprint() const override { return 0; }
    void SetStreamMode(int stream, VBOStreamMode mode) override
    {
        VBO::SetStreamMode(stream, mode);
        Log("SetStreamMode(" + std::to_string(stream) + ", " + std::to_string(mode) + ")");
    }

  private:
    void Log(const std::string& text) { m_Calls.push_back(text); }
    std::vector<std::string>& m_Calls;
};

GfxThreadableDevice* CreateTestDevice()
{
    return NORVO_NEW(ThreadedTestDevice, kMemGfxDevice);
}
} // namespace

// Reports itself as OpenGL ES 3, the renderer that MakeClient asks for and whose factory SetUp
// replaces.
ThreadedTestDevice::ThreadedTestDevice() : RecordingGfxDevice(kGfxRendererOpenGLES30)
{
    s_Last.store(this);
}

ThreadedTestDevice::~ThreadedTestDevice()
{
    ThreadedTestDevice* self = this;
    // Clears the pointer only while it still names this device: if A and then B were made,
    // destroying A leaves B in place. The exchange needs a variable for the expected value and
    // overwrites it on failure, hence the local copy of this.
    s_Last.compare_exchange_strong(self, nullptr);
    // Counted after the pointer is cleared, so a thread that sees the new count no longer finds
    // this device in s_Last.
    s_Destroyed.fetch_add(1);
}

VBO* ThreadedTestDevice::CreateVBO()
{
    bufferCalls.push_back("CreateVBO()");
    VBO* vbo = new LoggingVBO(bufferCalls);
    RegisterVBO(vbo);
    lastVBO = vbo;
    return vbo;
}

void ThreadedTestDevice::DeleteVBO(VBO* vbo)
{
    bufferCalls.push_back("DeleteVBO()");
    // Unregistered before the delete, so that no destroyed buffer stays registered with the
    // device.
    UnregisterVBO(vbo);
    delete vbo;
}

void ThreadedTestDevice::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData,
                                         int srcSize, int width, int height, int format, int mipCount,
                                         uint32_t uploadFlags, int skipMipLevels, int usageMode, int colorSpace)
{
    // The bytes are copied because the source may be reused once the call returns. The address is
    // kept only to compare where the data came from, not to read through it later.
    uploaded.assign(srcData, srcData + srcSize);
    uploadedFrom = srcData;
    RecordingGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount,
                                        uploadFlags, skipMipLevels, usageMode, colorSpace);
}

void ThreadedTestDevice::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    // Lets a test hold the worker at a known command while the client goes on writing. The gate
    // has to be opened before anything waits for the worker, the client's destructor included.
    // Without a worker thread the loop would block the caller itself.
    while (!gateOpen.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RecordingGfxDevice::SetFFLighting(on, separateSpecular, colorMaterial);
}

namespace
{
// The updates do nothing, since the tests look at the calls the device gets; only the layout and
// destination kept by the base class matter.
class TestSkinningInfo : public GPUSkinningInfo
{
  public:
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateSourceBones(int, const float*) override {}
    void SkinMesh(bool) override {}
};

// Gives text such as "4 vertices, mask 3, stride 12, 2 bones", built from what the record holds at
// the moment of the call.
std::string Layout(const GPUSkinningInfo& info)
{
    return std::to_string(info.GetVertexCount()) + " vertices, mask " + std::to_string(info.GetChannelMask()) +
           ", stride " + std::to_string(info.GetStride()) + ", " + std::to_string(info.GetBonesPerVertex()) + " bones";
}
} // namespace

GPUSkinningInfo* ThreadedTestDevice::CreateGPUSkinningInfo()
{
    skinCalls.push_back("CreateGPUSkinningInfo()");
    return new TestSkinningInfo();
}

void ThreadedTestDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    skinCalls.push_back("DeleteGPUSkinningInfo()");
    delete info;
}

void ThreadedTestDevice::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    // Names the destination by comparison, because a raw address would differ from run to run. A
    // "?" means some buffer other than the last one made.
    const char* into = info->GetDestVBO() == nullptr ? "nothing" : info->GetDestVBO() == lastVBO ? "the buffer" : "?";
    skinCalls.push_back("SkinOnGPU(" + Layout(*info) + ", into " + into + ", last " + std::to_string(lastThisFrame) +
                        ")");
}

void ThreadedTestDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void*, bool dirty)
{
    // The first float is read from the source, so at least one must be there.
    skinCalls.push_back("UpdateSkinSourceData(" + Layout(*info) + ", first " +
                        std::to_string(static_cast<const float*>(vertices)[0]) + ", dirty " + std::to_string(dirty) +
                        ")");
}

void ThreadedTestDevice::UpdateSkinBonePoses(GPUSkinningInfo*, int boneCount, const float* poses)
{
    // Each pose is 16 floats, so for 2 bones this logs poses[31]; the last value shows that the
    // array arrived to its end. At least one bone is required.
    skinCalls.push_back("UpdateSkinBonePoses(" + std::to_string(boneCount) + ", last " +
                        std::to_string(poses[boneCount * 16 - 1]) + ")");
}

namespace
{
// Prints in lower-case hex, 0x101 for example, and 0x0 for a null handle. The made-up handles are
// small enough for unsigned long on every platform.
std::string Handle(const void* handle)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(handle)));
    return text;
}
} // namespace

ComputeProgramHandle ThreadedTestDevice::CreateComputeProgram(const uint8_t* code, size_t codeSize)
{
    std::string text = "CreateComputeProgram(";
    for (size_t i = 0; i < codeSize; ++i)
        text += std::to_string(code[i]) + (i + 1 < codeSize ? " " : "");
    computeCalls.push_back(text + ")");
    // The number is the length of the compute log after this entry, not a count of programs. The
    // first call logged gives 0x101; a program made after one other logged call gets 0x102.
    return reinterpret_cast<ComputeProgramHandle>(0x100 + computeCalls.size());
}

void ThreadedTestDevice::DestroyComputeProgram(ComputeProgramHandle& cpHandle)
{
    // Logged before the handle is cleared, as the parameter refers to the caller's own variable.
    computeCalls.push_back("DestroyComputeProgram(" + Handle(cpHandle) + ")");
    cpHandle = nullptr;
}

void ThreadedTestDevice::CreateComputeConstantBuffers(int count, const uint32_t* sizes, ConstantBufferHandle* outCBs)
{
    std::string text = "CreateComputeConstantBuffers(";
    for (int i = 0; i < count; ++i)
    {
        // Numbering starts again at 0x200 in each call, so two calls hand out the same handles.
        outCBs[i] = reinterpret_cast<ConstantBufferHandle>(0x200 + i);
        text += std::to_string(sizes[i]) + (i + 1 < count ? " " : "");
    }
    computeCalls.push_back(text + ")");
}

void ThreadedTestDevice::DestroyComputeConstantBuffers(int count, ConstantBufferHandle* cbs)
{
    std::string text = "DestroyComputeConstantBuffers(";
    for (int i = 0; i < count; ++i)
        text += Handle(cbs[i]) + (i + 1 < count ? " " : "");
    computeCalls.push_back(text + ")");
}

void ThreadedTestDevice::SetComputeBufferData(ComputeBufferID buffer, const void*, size_t size)
{
    // Only the buffer and the size are logged, not the bytes.
    computeCalls.push_back("SetComputeBufferData(" + std::to_string(buffer) + ", " + std::to_string(size) + ")");
}

void ThreadedTestDevice::GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t destSize)
{
    // Leaves no log entry; the result is checked through the bytes. They wrap at 256: for buffer
    // 250, byte 5 is 255 and byte 6 is 0.
    for (size_t i = 0; i < destSize; ++i)
        static_cast<uint8_t*>(dest)[i] = static_cast<uint8_t>(i + buffer);
}

void ThreadedTestDevice::UpdateComputeConstantBuffers(int count, ConstantBufferHandle* cbs, uint32_t cbDirty,
                                                      int dataSize, const uint8_t* data, const uint32_t* cbSizes,
                                                      const uint32_t* cbOffsets, const int* bindPoints)
{
    std::string text = "UpdateComputeConstantBuffers(dirty " + std::to_string(cbDirty);
    // Lists every buffer, dirty or not, as handle, size@offset and bind point, for example "0x200
    // 16@0 bind 1". The dirty mask is printed in decimal.
    for (int i = 0; i < count; ++i)
        text += ", " + Handle(cbs[i]) + " " + std::to_string(cbSizes[i]) + "@" + std::to_string(cbOffsets[i]) +
                " bind " + std::to_string(bindPoints[i]);
    uint32_t sum = 0;
    for (int i = 0; i < dataSize; ++i)
        sum += data[i];
    computeCalls.push_back(text + ", " + std::to_string(dataSize) + " bytes sum " + std::to_string(sum) + ")");
}

void ThreadedTestDevice::DispatchComputeProgram(ComputeProgramHandle cpHandle, uint32_t threadsX, uint32_t threadsY,
                                                uint32_t threadsZ)
{
    computeCalls.push_back("DispatchComputeProgram(" + Handle(cpHandle) + ", " + std::to_string(threadsX) + " " +
                           std::to_string(threadsY) + " " + std::to_string(threadsZ) + ")");
}

void ThreadedDeviceTest::SetUp()
{
    ResetGfxDevicesGlobals();
    ResetShadingGlobals();
    // Installed after both resets, so that neither can undo them.
    GfxDeviceServices services;
    services.createGLES30 = CreateTestDevice;
    SetGfxDeviceServices(services);
}

// Clients held in a test's local variables are already destroyed here; one kept in a fixture
// member has to be reset before this runs.
void ThreadedDeviceTest::TearDown()
{
    ResetShadingGlobals();
    ResetGfxDevicesGlobals();
}

std::unique_ptr<GfxDeviceClient> ThreadedDeviceTest::MakeClient(bool threaded, uint32_t ringSize)
{
    std::unique_ptr<GfxDeviceClient> client(new GfxDeviceClient(threaded, false, ringSize, nullptr));
    // Device() below dereferences s_Last, which the device's constructor sets during start-up, so
    // it cannot be used any earlier.
    EXPECT_TRUE(client->Startup(kGfxRendererOpenGLES30));
    // Start-up is synchronous: the worker has nothing left to do, and the log starts empty.
    Device().ClearCalls();
    return client;
}
