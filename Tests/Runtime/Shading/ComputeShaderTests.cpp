/*
 * Compute shaders and compute buffers are driven against a device that writes each compute call as
 * a line of text, and the tests compare those lines with what they expect. The fixture makes that
 * device current, turns the compute capability on and starts an engine host that knows the compute
 * shader class. Most tests build the same two-kernel sample and call AwakeFromLoad, which builds
 * the runtime state that SetValue, SetTexture, SetBuffer and Dispatch work on. Tests clear the log
 * just before the call they examine, so that set-up calls do not count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Shading/ComputeBuffer.h"
#include "Runtime/Shading/ComputeShader.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Logs the compute operations, which the recording device leaves to the base.
class ComputeRecordingDevice : public RecordingGfxDevice
{
  public:
    std::vector<std::string> log;
    std::vector<uint8_t> lastConstants;

    ComputeProgramHandle CreateComputeProgram(const uint8_t*, size_t codeSize) override
    {
        log.push_back(Format("CreateComputeProgram %zu", codeSize));
        // Handles are plain counter values and are never dereferenced. Programs and constant
        // buffers share the counter, which starts at 1, so no handle is null: the sample gets
        // programs 1 and 2, then buffers 3 and 4.
        return reinterpret_cast<ComputeProgramHandle>(++m_Next);
    }
    void DestroyComputeProgram(ComputeProgramHandle& program) override
    {
        log.push_back(Format("DestroyComputeProgram %zu", reinterpret_cast<size_t>(program)));
        program = nullptr;
    }
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ConstantBufferHandle* out) override
    {
        std::string line = "CreateComputeConstantBuffers";
        for (int i = 0; i < count; ++i)
        {
            line += Format(" %u", sizes[i]);
            out[i] = reinterpret_cast<ConstantBufferHandle>(++m_Next);
        }
        log.push_back(line);
    }
    void DestroyComputeConstantBuffers(int count, ConstantBufferHandle*) override
    {
        log.push_back(Format("DestroyComputeConstantBuffers %d", count));
    }
    // The dirty argument is a bit mask with bit i standing for buffer i. Each bracket in the line
    // holds a buffer's byte offset in the shared data and its bind point, so "[0@2]" is the buffer
    // at byte 0 bound to slot 2.
    void UpdateComputeConstantBuffers(int count, ConstantBufferHandle*, uint32_t dirty, int dataSize,
                                      const uint8_t* data, const uint32_t*, const uint32_t* offsets,
                                      const int* bindPoints) override
    {
        std::string line = Format("UpdateComputeConstantBuffers %d dirty %u size %d", count, dirty, dataSize);
        for (int i = 0; i < count; ++i)
            line += Format(" [%u@%d]", offsets[i], bindPoints[i]);
        log.push_back(line);
        lastConstants.assign(data, data + dataSize);
    }
    // Counts are printed before their entries, so an empty list still leaves a trace. An out slot
    // is printed as buffer/texture/bind point, because it can hold either kind of resource.
    void UpdateComputeResources(int texCount, const TextureID* textures, const int*, int samplerCount,
                                const uint32_t* samplers, int inCount, const ComputeBufferID* inBuffers, const int*,
                                int outCount, const ComputeBufferID* outBuffers, const TextureID* outTextures,
                                const uint32_t* outBindPoints) override
    {
        std::string line = Format("UpdateComputeResources tex %d", texCount);
        for (int i = 0; i < texCount; ++i)
            line += Format(" %d", textures[i]);
        line += Format(" samplers %d", samplerCount);
        for (int i = 0; i < samplerCount; ++i)
            line += Format(" 0x%x", samplers[i]);
        line += Format(" in %d", inCount);
        for (int i = 0; i < inCount; ++i)
            line += Format(" %d", inBuffers[i]);
        line += Format(" out %d", outCount);
        for (int i = 0; i < outCount; ++i)
            line += Format(" %d/%d/0x%x", outBuffers[i], outTextures[i], outBindPoints[i]);
        log.push_back(line);
    }
    void DispatchComputeProgram(ComputeProgramHandle program, uint32_t x, uint32_t y, uint32_t z) override
    {
        log.push_back(Format("DispatchComputeProgram %zu %u %u %u", reinterpret_cast<size_t>(program), x, y, z));
    }
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags) override
    {
        log.push_back(Format("CreateComputeBuffer %d %zu %zu %u", id, count, stride, flags));
    }
    void DestroyComputeBuffer(ComputeBufferID id) override { log.push_back(Format("DestroyComputeBuffer %d", id)); }
    void SetComputeBufferData(ComputeBufferID id, const void*, size_t size) override
    {
        log.push_back(Format("SetComputeBufferData %d %zu", id, size));
    }
    void GetComputeBufferData(ComputeBufferID id, void*, size_t size) override
    {
        log.push_back(Format("GetComputeBufferData %d %zu", id, size));
    }
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override
    {
        log.push_back(Format("CopyComputeBufferCount %d %d %u", source, destination, offset));
    }

  private:
    size_t m_Next = 0;
};

FastPropertyName ComputeName(const char* text)
{
    FastPropertyName name;
    name.Init(text);
    return name;
}

ComputeShaderResource ComputeResource(const char* name, int bindPoint)
{
    ComputeShaderResource resource;
    resource.name.id = ComputeName(name);
    resource.bindPoint = bindPoint;
    return resource;
}

// The offset counts bytes from the start of the constant buffer that holds the parameter. The
// other fields are the same for all parameters in these tests.
ComputeShaderParam ComputeParam(const char* name, int offset)
{
    ComputeShaderParam param;
    param.name.id = ComputeName(name);
    param.offset = offset;
    param.type = 3;
    param.arraySize = 1;
    param.rowCount = 1;
    param.colCount = 4;
    return param;
}

class ComputeShaderTest : public ShadingTest
{
  protected:
    // The base fixture goes first, then this device replaces the current one. The capability flag
    // is set after the reset, which would otherwise be free to overwrite it.
    void SetUp() override
    {
        ShadingTest::SetUp();
        m_Compute = NORVO_NEW(ComputeRecordingDevice, kMemGfxDevice);
        SetGfxDevice(m_Compute);
        ResetGraphicsCaps();
        GetGraphicsCaps().hasComputeShader = true;
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            // The compute shader class is registered on top of the usual ones, because Make
            // produces its objects by class ID.
            RegisterAllClasses();
            NORVO_REGISTER_CLASS(ComputeShader);
        };
        hostOptions.installServices = [&] { InstallObjectsServices(); };
        StartEngineHost(hostOptions);
    }
    // Objects are deleted while their classes, the services and the host are still up, and the
    // base fixture is torn down last.
    void TearDown() override
    {
        // Tests do not delete the shaders they make, so whatever is left is gathered here. The
        // list is filled before the deletion starts, so nothing is removed while the objects are
        // being searched.
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        ResetObjectsServices();
        StopEngineHost();
        ResetGraphicsCaps();
        ShadingTest::TearDown();
    }
    // The caller gets a plain pointer and need not delete it; TearDown sweeps up the object.
    ComputeShader* Make()
    {
        return static_cast<ComputeShader*>(
            Object::Produce(ClassID::kComputeShader, 0, kMemBaseObject, kCreateObjectDefault));
    }
    // Two kernels, "Main" twice: the first binds "Params" (buffer 0) only, the second both buffers.
    // "scale" lives in both buffers.
    ComputeShader* MakeSample()
    {
        ComputeShader* shader = Make();
        shader->SetName("Sample");
        ComputeShaderKernel first;
        first.name.id = ComputeName("Main");
        // "Missing" names no constant buffer of the shader, so the build has to cope with a kernel
        // entry that matches nothing.
        first.cbs = {ComputeResource("Params", 2), ComputeResource("Missing", 7)};
        // "_Result" is listed here and among the out buffers, so setting one texture by that name
        // has to reach two slots.
        first.textures = {ComputeResource("_Input", 1), ComputeResource("_Result", 4)};
        first.builtinSamplers = {{}};
        first.builtinSamplers[0].sampler = 3;
        first.builtinSamplers[0].bindPoint = 5;
        first.inBuffers = {ComputeResource("_Points", 0)};
        first.outBuffers = {ComputeResource("_Result", 6)};
        first.code = {1, 2, 3, 4, 5};
        // The copy is taken once the first kernel is complete, so both have the same resources.
        // The code lengths, 5 and 1, tell the kernels apart in the log.
        ComputeShaderKernel second = first;
        second.cbs.push_back(ComputeResource("Globals", 1));
        second.code = {9};
        shader->GetKernels() = {first, second};
        ComputeShaderCB params;
        params.name.id = ComputeName("Params");
        params.byteSize = 16;
        params.params = {ComputeParam("scale", 0), ComputeParam("offset", 4)};
        ComputeShaderCB globals;
        globals.name.id = ComputeName("Globals");
        globals.byteSize = 32;
        // Offset 28 in a 32-byte buffer leaves room for exactly one float, which lets the tests
        // overflow this buffer while "scale" still fits in the other.
        globals.params = {ComputeParam("time", 0), ComputeParam("scale", 28)};
        shader->GetConstantBuffers() = {params, globals};
        return shader;
    }

    ComputeRecordingDevice* m_Compute = nullptr;
};

TEST_F(ComputeShaderTest, RoundTripsThroughTheStreamAndBuildsItsRuntime)
{
    ComputeShader* source = MakeSample();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    ComputeShader* copy = Make();
    ReadObjectFromVector(*copy, bytes);
    std::vector<uint8_t> again;
    // Writing the copy out again and comparing the bytes covers the whole stream; the checks that
    // follow pick out single values to show that the data is the sample's.
    WriteObjectToVector(*copy, again);
    EXPECT_EQ(bytes, again);
    ASSERT_EQ(2u, copy->GetKernels().size());
    const ComputeShaderKernel& kernel = copy->GetKernels()[1];
    EXPECT_STREQ("Main", kernel.name.id.GetName());
    EXPECT_EQ(3u, kernel.cbs.size());
    EXPECT_EQ(std::vector<uint8_t>{9}, kernel.code);
    ASSERT_EQ(2u, copy->GetConstantBuffers().size());
    EXPECT_EQ(28, copy->GetConstantBuffers()[1].params[1].offset);

    m_Compute->log.clear();
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Release (zero handles) before the first build, then one program per kernel and the buffers.
    std::vector<std::string> expected = {"DestroyComputeConstantBuffers 2", "CreateComputeProgram 5",
                                         "CreateComputeProgram 1", "CreateComputeConstantBuffers 16 32"};
    EXPECT_EQ(expected, m_Compute->log);
    // Both kernels are called "Main", and the search answers with the first of them. An unknown
    // name gives -1.
    EXPECT_EQ(0, copy->FindKernel(ComputeName("Main")));
    EXPECT_EQ(-1, copy->FindKernel(ComputeName("Other")));
    const ComputeKernelRuntime& first = copy->GetKernelRuntime(0);
    // The bind points are indexed by the shader's constant buffers and not by the kernel's own
    // list. Kernel 0 binds "Params" to slot 2 and does not list "Globals", which therefore gets
    // -1; kernel 1 binds "Globals" to slot 1.
    EXPECT_EQ(2, first.cbBindPoints[0]);
    EXPECT_EQ(-1, first.cbBindPoints[1]);
    EXPECT_EQ(1, copy->GetKernelRuntime(1).cbBindPoints[1]);
    // The sampler sits in the upper 16 bits and its bind point in the lower ones: 3 and 5 become
    // 0x30005.
    EXPECT_EQ(0x30005u, first.samplers[0]);
    // The buffers lie one after the other in a single block: 16 + 32 = 48 bytes.
    EXPECT_EQ(48, copy->GetConstantDataSize());
}

TEST_F(ComputeShaderTest, SetValueWritesEveryBufferThatHoldsTheNameAndStopsAtOneThatOverflows)
{
    ComputeShader* shader = MakeSample();
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    float value = 2.5f;
    shader->SetValue(ComputeName("scale"), 4, &value);
    // Bits 0 and 1 are both set, one for each buffer that holds a "scale".
    EXPECT_EQ(3u, shader->GetDirtyMask());
    float read[2];
    std::memcpy(&read[0], shader->GetConstantData() + 0, 4);
    // "Globals" begins after the 16 bytes of "Params", so its "scale" is at 16 + 28 = 44, the last
    // four bytes of the block.
    std::memcpy(&read[1], shader->GetConstantData() + 16 + 28, 4);
    EXPECT_EQ(2.5f, read[0]);
    EXPECT_EQ(2.5f, read[1]);

    struct Case
    {
        const char* name;
        int length;
        uint32_t dirty; // buffer 0's "scale" fits 16 bytes; buffer 1's has 4 bytes left
    };
    // A value may end exactly at the buffer's end: "offset" starts at 4, so 12 bytes reach 16 and
    // fit, while 13 would reach 17 and write nothing. With 5 bytes, "scale" fits the first buffer
    // but would reach 33 of 32 in the second, so bit 0 alone is set. A negative length or an
    // unknown name changes nothing.
    const Case cases[] = {
        {"scale", 5, 1u}, {"offset", 13, 0u}, {"offset", 12, 1u}, {"scale", -4, 0u}, {"nothing", 4, 0u}};
    uint8_t bytes[16] = {};
    for (const Case& c : cases)
    {
        // Loading again rebuilds the runtime with an empty dirty mask, so that each case starts
        // from zero.
        shader->AwakeFromLoad(kDefaultAwakeFromLoad);
        shader->SetValue(ComputeName(c.name), c.length, bytes);
        EXPECT_EQ(c.dirty, shader->GetDirtyMask()) << c.name << " " << c.length;
    }
}

TEST_F(ComputeShaderTest, DispatchUploadsDirtyBuffersAndClearsOnlyThoseTheKernelBinds)
{
    ComputeShader* shader = MakeSample();
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    float value = 1.0f;
    shader->SetValue(ComputeName("scale"), 4, &value);
    shader->SetTexture(0, ComputeName("_Result"), 42);
    shader->SetBuffer(0, ComputeName("_Points"), 7);
    m_Compute->log.clear();
    shader->Dispatch(0, 8, 4, 1);
    // Both buffers are handed over with the full mask, though kernel 0 has no slot for the second,
    // shown as -1. "_Input" was never set and stays 0. "_Result" put texture 42 in the texture
    // slot and in the out slot, where the top bit of 0x80000006 marks a texture and the rest is
    // bind point 6.
    std::vector<std::string> expected = {
        "UpdateComputeConstantBuffers 2 dirty 3 size 48 [0@2] [16@-1]",
        "UpdateComputeResources tex 2 0 42 samplers 1 0x30005 in 1 7 out 1 0/42/0x80000006",
        "DispatchComputeProgram 1 8 4 1"};
    EXPECT_EQ(expected, m_Compute->log);
    // Kernel 0 binds "Params" alone, so bit 0 is cleared and bit 1 stays set until a kernel that
    // binds "Globals" is dispatched.
    EXPECT_EQ(2u, shader->GetDirtyMask());

    // A buffer rebinds the out slot and leaves the texture slot alone.
    shader->SetBuffer(0, ComputeName("_Result"), 9);
    EXPECT_EQ(42, shader->GetKernelRuntime(0).textures[1]);
    // With a buffer in the slot the top bit is gone again, and the plain bind point 6 is left.
    EXPECT_EQ(6u, shader->GetKernelRuntime(0).outBindPoints[0]);
    EXPECT_EQ(9, shader->GetKernelRuntime(0).outBuffers[0]);

    // Kernel 1 binds both buffers, so this dispatch clears the bit that was left over.
    shader->Dispatch(1, 1, 1, 1);
    EXPECT_EQ(0u, shader->GetDirtyMask());
    m_Compute->log.clear();
    // The sample has kernels 0 and 1. An index on either side of that range is ignored before any
    // device call is made.
    shader->Dispatch(2, 1, 1, 1);
    shader->Dispatch(-1, 1, 1, 1);
    EXPECT_TRUE(m_Compute->log.empty());
}

TEST_F(ComputeShaderTest, DispatchWithoutComputeSupportLogsAndKeepsTheDirtyMask)
{
    ComputeShader* shader = MakeSample();
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    float value = 1.0f;
    // "time" exists in "Globals" alone, so the mask is 2 before the dispatch.
    shader->SetValue(ComputeName("time"), 4, &value);
    // Support is withdrawn only after loading, so the runtime is complete and the refusal has to
    // come from Dispatch itself.
    GetGraphicsCaps().hasComputeShader = false;
    m_Compute->log.clear();
    LogCapture capture;
    shader->Dispatch(0, 1, 1, 1);
    EXPECT_TRUE(capture.Contains("Platform does not support compute shaders"));
    EXPECT_TRUE(m_Compute->log.empty());
    EXPECT_EQ(2u, shader->GetDirtyMask());
}

TEST_F(ComputeShaderTest, LoadRefusesNegativeSizesAndOffsetsAndTablesBeyondTheLimits)
{
    struct Case
    {
        // The text doubles as the message looked for in the log. The lambdas capture nothing,
        // which is what lets them convert to the plain function pointer below.
        const char* fault;
        void (*spoil)(ComputeShader&);
    };
    const Case cases[] = {
        {"negative size", [](ComputeShader& s) { s.GetConstantBuffers()[0].byteSize = -16; }},
        {"negative offset", [](ComputeShader& s) { s.GetConstantBuffers()[1].params[0].offset = -4; }},
        {"more than 16 constant buffers", [](ComputeShader& s) { s.GetConstantBuffers().resize(17); }},
        {"more than 16 resources", [](ComputeShader& s) { s.GetKernels()[1].outBuffers.resize(17); }},
    };
    for (const Case& c : cases)
    {
        // Each case damages a fresh sample, so a refusal can be put down to that one change. The
        // resized tables have 17 entries, one more than the limit.
        ComputeShader* shader = MakeSample();
        c.spoil(*shader);
        m_Compute->log.clear();
        LogCapture capture;
        shader->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_TRUE(capture.Contains(c.fault)) << capture.All();
        EXPECT_EQ(0, shader->GetKernelRuntimeCount());
        EXPECT_EQ(1u, m_Compute->log.size()) << c.fault; // only the release
        float value = 1.0f;
        // A refused shader has no runtime to write to, so even a name that its tables still hold
        // must leave the mask at zero.
        shader->SetValue(ComputeName("scale"), 4, &value);
        EXPECT_EQ(0u, shader->GetDirtyMask());
    }
}

TEST_F(ComputeShaderTest, BufferTransfersWholeElementsWithinItsSize)
{
    struct Case
    {
        int count, stride;
        uint32_t size;
        uint64_t expected;
    };
    // In the first case 125 bytes are asked for, and ten elements of 12 bytes make 120. Seven
    // bytes are less than one element and round down to 0, and a stride of 0 gives 0 as well.
    const Case cases[] = {
        {10, 12, 125, 120},
        {10, 12, 7, 0},
        {10, 0, 125, 0},
        // count x stride passes 32 bits: the size asked for, rounded down to whole elements.
        {0x40000000, 16, 0xFFFFFFFFu, 0xFFFFFFF0u},
    };
    // Four bytes are enough for every size, since the recording device prints the size and does
    // not read the data.
    uint8_t data[4] = {};
    for (const Case& c : cases)
    {
        ComputeBuffer buffer(c.count, c.stride, 0);
        // The buffer is built before the log is cleared, so its creation cannot be counted.
        m_Compute->log.clear();
        buffer.SetData(data, c.size);
        // A null pointer or a requested size of 0 must not reach the device. A size that only
        // rounds down to 0 does, which is why one line is expected in every case.
        buffer.SetData(nullptr, c.size);
        buffer.SetData(data, 0);
        ASSERT_EQ(1u, m_Compute->log.size());
        EXPECT_EQ(Format("SetComputeBufferData %d %llu", buffer.GetBufferID(), (unsigned long long)c.expected),
                  m_Compute->log[0]);
    }
    ComputeBuffer buffer(4, 8, 0);
    m_Compute->log.clear();
    // Reading rounds in the same way: 20 bytes with a stride of 8 become 16.
    buffer.GetData(data, 20);
    EXPECT_EQ(std::vector<std::string>{Format("GetComputeBufferData %d 16", buffer.GetBufferID())}, m_Compute->log);
}

TEST_F(ComputeShaderTest, CopyCountNeedsASourceWithACounter)
{
    // The copy goes ahead for the types with bit 2 or bit 4 set, so 6 passes too, while 0, 1 and 8
    // do not.
    const uint32_t types[] = {0, 1, 2, 4, 8, 6};
    const bool copies[] = {false, false, true, true, false, true};
    // The destination has type 0, so the counter is asked of the source and not of the
    // destination.
    ComputeBuffer destination(4, 4, 0);
    for (size_t i = 0; i < 6; ++i)
    {
        ComputeBuffer source(4, 4, types[i]);
        m_Compute->log.clear();
        ComputeBuffer::CopyCount(&source, &destination, 8);
        // A null destination must add no line, whatever the source is, so the count stays at one
        // or zero.
        ComputeBuffer::CopyCount(&source, nullptr, 8);
        EXPECT_EQ(copies[i] ? 1u : 0u, m_Compute->log.size()) << "type " << types[i];
    }
}
} // namespace
