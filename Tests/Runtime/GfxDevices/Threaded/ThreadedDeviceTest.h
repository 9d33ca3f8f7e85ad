#pragma once
// The real device behind the clients under test: the recording device, which also logs what its
// vertex buffers are asked to do, made through the device services so the worker creates and
// destroys it as it would a real one. Every graphics and shading global is reset around each test.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

class ThreadedTestDevice : public RecordingGfxDevice
{
  public:
    ThreadedTestDevice();
    ~ThreadedTestDevice() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    void UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int srcSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;

    // Compute, with handles 0x100 + n for programs and 0x200 + n for constant buffers.
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgramHandle& cpHandle) override;
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ConstantBufferHandle* outCBs) override;
    void DestroyComputeConstantBuffers(int count, ConstantBufferHandle* cbs) override;
    void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) override;
    // Fills the destination with its byte index plus the buffer id.
    void GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t destSize) override;
    void UpdateComputeConstantBuffers(int count, ConstantBufferHandle* cbs, uint32_t cbDirty, int dataSize,
                                      const uint8_t* data, const uint32_t* cbSizes, const uint32_t* cbOffsets,
                                      const int* bindPoints) override;
    void DispatchComputeProgram(ComputeProgramHandle cpHandle, uint32_t threadsX, uint32_t threadsY,
                                uint32_t threadsZ) override;
    std::vector<std::string> computeCalls;

    // GPU skinning records that log what the device is asked, with the layout and destination the
    // record holds at the time.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses) override;
    std::vector<std::string> skinCalls;
    // The buffer CreateVBO made last.
    VBO* lastVBO = nullptr;

    // What the vertex buffers were asked, in order.
    std::vector<std::string> bufferCalls;
    // The bytes of the last 2D upload, and where they were read from.
    std::vector<uint8_t> uploaded;
    const uint8_t* uploadedFrom = nullptr;
    // While closed, SetFFLighting blocks the worker.
    std::atomic<bool> gateOpen{true};

    // The device the services made last; null after it was destroyed.
    static std::atomic<ThreadedTestDevice*> s_Last;
    static std::atomic<int> s_Destroyed;
};

class ThreadedDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A started client over a new test device; ringSize 0 is the default.
    std::unique_ptr<GfxDeviceClient> MakeClient(bool threaded, uint32_t ringSize = 0);
    ThreadedTestDevice& Device() { return *ThreadedTestDevice::s_Last.load(); }
};
