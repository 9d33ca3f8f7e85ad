/*
 * Sends calls through GfxDeviceClient and checks what the test device behind it receives. With
 * threading on, the client encodes calls into a command stream and a worker thread performs them;
 * with it off, the same calls must give the same result without a worker. Tests that read the
 * device's logs after encoded calls first call FinishRendering, which waits for the worker. The
 * tests cover whole frames, state the client answers itself, bulk data, fences, presents, compute
 * and skinning handles, thread ownership and default render texture formats.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GPUSkinningInfo.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"
#include "Tests/Runtime/GfxDevices/Threaded/ThreadedDeviceTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One frame touching every kind of command: state objects, transforms, fixed-function state,
// textures with a bulk upload, render targets, a vertex buffer, a dynamic chunk, immediate mode.
void DrawFrame(GfxDevice& device)
{
    device.BeginFrame();
    device.SetViewport(0, 0, 320, 240);
    device.SetScissorRect(10, 20, 100, 50);
    const float clearColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device.Clear(kGfxClearAll, clearColor, 1.0f, 0);

    BlendStateDesc blend;
    blend.dstBlend = 5;
    const DeviceBlendState* blendState = device.CreateBlendState(blend);
    device.SetBlendState(blendState, 0.5f);
    // The object repeats but the second value differs, so this must not be taken for an unchanged
    // state.
    device.SetBlendState(blendState, 0.25f);
    device.SetDepthState(device.CreateDepthState(DepthStateDesc()));
    device.SetStencilState(device.CreateStencilState(StencilStateDesc()), 3);
    device.SetRasterState(device.CreateRasterState(RasterStateDesc()));

    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
    float projection[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, -1, 0, 0, -0.2f, 0};
    // The view goes first because setting it resets the world matrix on the recording device.
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
    device.SetInvertProjectionMatrix(true);

    const float color[4] = {1, 0.5f, 0.25f, 1};
    device.SetColor(color);
    device.SetMaterial(color, color, color, color, 8.0f);
    device.SetFFLighting(true, false, 2);
    device.SetAmbient(color);
    GfxVertexLight light = {};
    light.color[0] = 1;
    light.type = kGfxLightDirectional;
    device.SetLight(0, light);
    device.DisableLights(1);
    GfxFogParams fog;
    fog.fogMode = 1;
    fog.fogEnd = 100;
    device.EnableFog(fog);

    std::vector<uint8_t> pixels(256);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    // 8 x 8 texels at four bytes each fill the 256 bytes exactly. The counting pattern makes a
    // lost or shifted byte visible.
    device.UploadTexture2D(7, 2, pixels.data(), 256, 8, 8, 4, 1, 0, 0, 0, 0);
    device.SetTextureName(7, "lightmap");
    device.SetTexture(kShaderFragment, 0, 0, 7, 2, 0.5f);
    device.SetTextureParams(7, 2, 1, 0, 1, true, 0);

    RenderSurfaceHandle target = device.CreateRenderColorSurface(0, 64, 64, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = device.CreateRenderDepthSurface(0, 64, 64, 1, 2, 2, 0);
    device.SetRenderTargets(1, &target, depth, 0, 0);
    device.Clear(kGfxClearColor, clearColor, 1.0f, 0);
    RenderSurfaceHandle back = device.GetBackBufferColorSurface();
    // The back buffer is bound again before the two surfaces are destroyed, so neither is still
    // the current target when it goes.
    device.SetRenderTargets(1, &back, device.GetBackBufferDepthSurface(), 0, 0);
    device.DestroyRenderSurface(target);
    device.DestroyRenderSurface(depth);

    VBO* vbo = device.CreateVBO();
    VertexBufferData vertices = {};
    // Four vertices of 12 bytes each.
    std::vector<uint8_t> vertexBytes(48, 3);
    vertices.data = vertexBytes.data();
    vertices.dataSize = 48;
    vertices.vertexCount = 4;
    vbo->UploadVertices(vertices);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    vbo->UploadIndices(IndexBufferData{indices, 6, 0});
    VertexChannelBindings channels;
    vbo->DrawRange(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    // Draws the last three indices, 2 1 3, from the local array instead of the uploaded index
    // buffer.
    vbo->DrawWithIndices(channels, indices + 3, 3, kPrimitiveTriangles, 1, 3, 4);
    vbo->SetStreamMode(1, kStreamModeWriteDiscard);
    device.DeleteVBO(vbo);

    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* chunkVertices = nullptr;
    uint16_t* chunkIndices = nullptr;
    // The chunk can be refused, and then nothing is written or drawn. The two pointers are for
    // filling only between the acquire and the commit.
    if (dynamic.AcquireChunk(1, 3, 3, kDrawIndexedTriangles, &chunkVertices, &chunkIndices))
    {
        // Three vertices of 12 bytes, the size of a position alone.
        std::memset(chunkVertices, 1, 3 * 12);
        chunkIndices[0] = 0;
        chunkIndices[1] = 1;
        chunkIndices[2] = 2;
        // The commit states how much was really written and has to come before the draw.
        dynamic.CommitChunk(3, 3);
        dynamic.DrawLastChunk(channels);
    }

    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateVertex(0, 0, 0);
    // The colour falls between two vertices, so the client has to keep the order of different
    // kinds of immediate call.
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateEnd();

    device.DisableFog();
    device.DisableScissor();
    device.EndFrame();
    device.PresentFrame();
    // The worker has performed the whole frame when this returns, while the local arrays above are
    // still alive.
    device.FinishRendering();
}

// Both logs of one device, copied out so that they outlive the device they came from.
struct Logs
{
    std::vector<std::string> device;
    std::vector<std::string> buffers;
};

class GfxDeviceClientTest : public ThreadedDeviceTest
{
  protected:
    Logs DirectLogs()
    {
        // No client is involved here, so these logs are the reference for both modes.
        ThreadedTestDevice direct;
        DrawFrame(direct);
        return {direct.Calls(), direct.bufferCalls};
    }
};

TEST_F(GfxDeviceClientTest, AFrameThroughTheClientReachesTheDeviceAsTheDirectCalls)
{
    const Logs expected = DirectLogs();
    // Guards against an empty comparison: two devices that recorded nothing would also match.
    ASSERT_GT(expected.device.size(), 40u);
    for (bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        std::unique_ptr<GfxDeviceClient> client = MakeClient(threaded);
        DrawFrame(*client);
        // FinishRendering waited for the worker, so its log is complete and quiet.
        EXPECT_EQ(expected.device, Device().Calls());
        EXPECT_EQ(expected.buffers, Device().bufferCalls);
    }
}

TEST_F(GfxDeviceClientTest, StateAnswersComeFromTheClientWithoutTheWorker)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    // None of these answers waits for the worker. They come from the state the client keeps as
    // calls are made.
    EXPECT_FALSE(client->IsScissorEnabled());
    client->SetScissorRect(1, 2, 3, 4);
    EXPECT_TRUE(client->IsScissorEnabled());
    int scissor[4];
    client->GetScissorRect(scissor);
    EXPECT_EQ(3, scissor[2]);

    BlendStateDesc blend;
    const DeviceBlendState* first = client->CreateBlendState(blend);
    // An equal descriptor gives back the same object, and no second creation is sent.
    EXPECT_EQ(first, client->CreateBlendState(blend));
    GfxVertexLight light = {};
    client->SetLight(8, light);
    client->SetInvertProjectionMatrix(false);
    // One creation for the descriptor used twice; no light 8, no unchanged projection flip.
    client->FinishRendering();
    // Commands that were filtered out leave no trace, so the exact count proves it: the scissor,
    // one creation and the finish.
    ASSERT_EQ(3u, Device().Calls().size());
    EXPECT_EQ("SetScissorRect(1, 2, 3, 4)", Device().Calls()[0]);
    EXPECT_EQ(0u, Device().Calls()[1].find("CreateBlendState"));
    EXPECT_EQ("FinishRendering()", Device().Calls()[2]);
    EXPECT_TRUE(client->PresentsAtFrameEnd());
}

TEST_F(GfxDeviceClientTest, BulkDataOfHalfTheRingTravelsInPlaceAndOneByteMoreInChunks)
{
    // Half of this ring is 32768 bytes. That size is still read in place, while 32769 bytes go in
    // chunks, as does data three times the size of the ring.
    const uint32_t kRing = 64 * 1024;
    struct Case
    {
        uint32_t size;
        bool inRing;
    };
    const Case cases[] = {{kRing / 2 - 1, true}, {kRing / 2, true}, {kRing / 2 + 1, false}, {3 * kRing, false}};
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true, kRing);
    // The start of the ring is kept so that the address the device read from can be tested against
    // it.
    const uint8_t* ring = client->GetCurrentStream().GetBuffer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> pixels(c.size);
        // The pattern starts from the size, so each case differs from the one before it and bytes
        // left in the ring cannot pass for new ones.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 13 + c.size);
        // Twice, so the groups also wrap round the ring.
        for (int round = 0; round < 2; ++round)
        {
            // Only the data size varies; the 8 x 8 dimensions stay as they are, because the route
            // depends on the byte count.
            client->UploadTexture2D(3, 2, pixels.data(), static_cast<int>(c.size), 8, 8, 4, 1, 0, 0, 0, 0);
            client->FinishRendering();
            EXPECT_EQ(pixels, Device().uploaded);
            // An address inside the ring means the device read the data where the client wrote it,
            // without a separate copy.
            const bool inRing = Device().uploadedFrom >= ring && Device().uploadedFrom < ring + kRing;
            EXPECT_EQ(c.inRing, inRing);
        }
    }
}

TEST_F(GfxDeviceClientTest, AFenceIsPassedOnlyWhenEverythingBeforeItWasPerformed)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    GfxDeviceWorker& worker = *client->GetWorker();
    // Fence numbers start at 1, which leaves 0 for "no fence passed yet".
    EXPECT_EQ(1u, client->GetNextCPUFence());

    // Closed before the command is sent, so that the worker stops inside SetFFLighting and cannot
    // reach the fence.
    Device().gateOpen = false;
    client->SetFFLighting(true, true, 0);
    const uint32_t fence = client->InsertCPUFence();
    EXPECT_EQ(1u, fence);
    EXPECT_EQ(2u, client->GetNextCPUFence());
    // The worker is held inside the command before the fence.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The sleep gives the worker time to run on, so a count of 0 means that it is held and not
    // merely late.
    EXPECT_EQ(0u, worker.GetCompletedFences());
    // The gate needs another thread to open it, since this one is about to block in
    // WaitOnCPUFence. The delay lets that wait begin first.
    std::thread opener(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Device().gateOpen = true;
        });
    client->WaitOnCPUFence(fence);
    EXPECT_EQ(1u, worker.GetCompletedFences());
    opener.join();

    LogCapture log;
    // Fence 2 was never inserted. Waiting on it must log and return, because no command would ever
    // complete it.
    client->WaitOnCPUFence(fence + 1);
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!"));
}

TEST_F(GfxDeviceClientTest, AnUnthreadedClientHasNoFences)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(false);
    // Without a worker nothing runs later, so 0 stands for no fence and waiting on any number,
    // such as 5, returns at once.
    EXPECT_EQ(0u, client->InsertCPUFence());
    EXPECT_EQ(0u, client->GetNextCPUFence());
    client->WaitOnCPUFence(5);
    EXPECT_TRUE(client->IsValidState());
}

TEST_F(GfxDeviceClientTest, TwoPresentsSignalOnceAndTheNextFrameWaitsForThePresent)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    client->BeginFrame();
    client->PresentFrame();
    // A second present before the next frame must neither block nor get lost. Both show up in the
    // worker's count and in the log.
    client->PresentFrame();
    // The first frame to begin after the presents is where the client waits for the worker to
    // catch up.
    client->BeginFrame();
    client->FinishRendering();
    EXPECT_EQ(2, client->GetWorker()->GetLastPresentCount());
    EXPECT_EQ((std::vector<std::string>{"BeginFrame()", "PresentFrame()", "PresentFrame()", "BeginFrame()",
                                        "FinishRendering()"}),
              Device().Calls());
}

TEST_F(GfxDeviceClientTest, ComputeHandlesAreTheClientsCellsAndReachTheDeviceAsItsOwn)
{
    for (bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        std::unique_ptr<GfxDeviceClient> client = MakeClient(threaded);
        const uint8_t code[3] = {7, 8, 9};
        // This handle belongs to the client and can be returned before the device has created
        // anything. The device's own value, 0x101 in the log, is filled in behind it.
        ComputeProgramHandle program = client->CreateComputeProgram(code, 3);
        const uint32_t sizes[2] = {16, 32};
        ConstantBufferHandle buffers[2] = {};
        client->CreateComputeConstantBuffers(2, sizes, buffers);
        std::vector<uint8_t> values(48, 2);
        const uint32_t offsets[2] = {0, 16};
        const int binds[2] = {0, -1};
        // The mask 3 marks both buffers as changed. Their values lie one after the other in the 48
        // bytes, 16 from offset 0 and 32 from offset 16, and 48 bytes of value 2 give the logged
        // sum of 96. The bind index -1 must pass through unchanged.
        client->UpdateComputeConstantBuffers(2, buffers, 3, 48, values.data(), sizes, offsets, binds);
        client->DispatchComputeProgram(program, 4, 2, 1);
        std::vector<uint8_t> bytes(100, 1);
        client->SetComputeBufferData(5, bytes.data(), bytes.size());
        uint8_t read[4] = {};
        // Reading back has to wait for the worker by itself, as the bytes are checked right after
        // it with no FinishRendering between.
        client->GetComputeBufferData(5, read, 4);
        EXPECT_EQ(5, read[0]);
        EXPECT_EQ(8, read[3]);
        client->DestroyComputeConstantBuffers(2, buffers);
        client->DestroyComputeProgram(program);
        // The handle is cleared on the client's side at once, whether or not the worker has
        // destroyed the program yet.
        EXPECT_EQ(nullptr, program);
        client->FinishRendering();
        EXPECT_EQ(
            (std::vector<std::string>{"CreateComputeProgram(7 8 9)", "CreateComputeConstantBuffers(16 32)",
                                      "UpdateComputeConstantBuffers(dirty 3, 0x200 16@0 bind 0, 0x201 32@16 "
                                      "bind -1, 48 bytes sum 96)",
                                      "DispatchComputeProgram(0x101, 4 2 1)", "SetComputeBufferData(5, 100)",
                                      "DestroyComputeConstantBuffers(0x200 0x201)", "DestroyComputeProgram(0x101)"}),
            Device().computeCalls);
    }
}

TEST_F(GfxDeviceClientTest, GPUSkinningReachesTheRealRecordWithTheClientsLayoutAndBuffer)
{
    for (bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        std::unique_ptr<GfxDeviceClient> client = MakeClient(threaded);
        GPUSkinningInfo* info = client->CreateGPUSkinningInfo();
        ASSERT_NE(nullptr, info);
        VBO* destination = client->CreateVBO();
        info->SetDestVBO(destination);
        info->SetVertexCount(3);
        info->SetChannelMask(3);
        // With three vertices of 24 bytes the source is 72 bytes, which is the 18 floats below.
        info->SetStride(24);
        info->SetBonesPerVertex(2);
        {
            std::vector<float> source(18, 1.5f);
            const int32_t influences[12] = {};
            client->UpdateSkinSourceData(info, source.data(), influences, true);
            // Freed at once: the device has read it by now.
            source.assign(18, -1.0f);
        }
        std::vector<float> poses(32, 0.0f);
        // The last of 2 x 16 floats gets a value of its own, so the log shows that the poses
        // arrived to the end.
        poses[31] = 7.0f;
        client->UpdateSkinBonePoses(info, 2, poses.data());
        client->SkinOnGPU(info, true);
        // The client's record keeps the client's buffer; the real one got the real buffer.
        EXPECT_EQ(destination, info->GetDestVBO());
        {
            LogCapture log;
            // A negative count is refused with a message and sends nothing: the expected list
            // holds only one UpdateSkinBonePoses.
            client->UpdateSkinBonePoses(info, -1, poses.data());
            EXPECT_TRUE(log.Contains("UpdateSkinBonePoses needs a bone count of 0 or more"));
        }
        client->DeleteGPUSkinningInfo(info);
        client->DeleteVBO(destination);
        client->FinishRendering();
        EXPECT_EQ((std::vector<std::string>{
                      "CreateGPUSkinningInfo()",
                      "UpdateSkinSourceData(3 vertices, mask 3, stride 24, 2 bones, first 1.500000, dirty 1)",
                      "UpdateSkinBonePoses(2, last 7.000000)",
                      "SkinOnGPU(3 vertices, mask 3, stride 24, 2 bones, into the buffer, last 1)",
                      "DeleteGPUSkinningInfo()"}),
                  Device().skinCalls);
    }
}

TEST_F(GfxDeviceClientTest, OwningTheThreadSendsCallsStraightToTheDevice)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    client->AcquireThreadOwnership();
    // Ownership is counted. After two acquires the first release changes nothing, and only the
    // second hands the device back to the worker.
    client->AcquireThreadOwnership();
    EXPECT_FALSE(client->IsEncoding());
    EXPECT_FALSE(client->GetWorker()->OwnsDevice());
    client->DisableScissor();
    // The log can be read without FinishRendering, since the call ran on this thread and not on
    // the worker.
    EXPECT_EQ(std::vector<std::string>{"DisableScissor()"}, Device().Calls());
    client->ReleaseThreadOwnership();
    EXPECT_FALSE(client->IsEncoding());
    client->ReleaseThreadOwnership();
    EXPECT_TRUE(client->IsEncoding());
    EXPECT_TRUE(client->GetWorker()->OwnsDevice());
}

TEST_F(GfxDeviceClientTest, TheLODFadeReachesTheDeviceAfterTheInverseScale)
{
    for (bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        std::unique_ptr<GfxDeviceClient> client = MakeClient(threaded);
        // The order matters: setting the inverse scale clears the fade, so the fade must be set
        // after it for each object.
        client->SetInverseScale(0.5f);
        client->SetLODFade(0.25f);
        client->FinishRendering();
        const float* scale = Device().GetBuiltinParamValues().instanceScale;
        // Element 2 holds the fade and element 3 the inverse scale. Both sides are compared
        // because the client keeps its own copy of these values.
        EXPECT_EQ(0.25f, scale[2]);
        EXPECT_EQ(0.5f, scale[3]);
        EXPECT_EQ(0.25f, client->GetBuiltinParamValues().instanceScale[2]);
        // The next object's inverse scale clears the fade on both sides.
        client->SetInverseScale(2.0f);
        client->FinishRendering();
        EXPECT_EQ(0.0f, Device().GetBuiltinParamValues().instanceScale[2]);
    }
}
} // namespace

namespace
{
// An OpenGL ES 2 device that reports format 7 for its back buffer.
class GLES20FormatDevice : public ThreadedTestDevice
{
  public:
    GLES20FormatDevice() { SetRendererProperties(kGfxRendererOpenGLES20, true, true, false); }
    // No surface stands for the back buffer and gives 7. A 99 in a result would mean that the
    // client had asked the device about a render texture, whose format it is expected to know
    // itself.
    int GetRTFormatOfColorSurface(const RenderSurfaceBase* surface) const override { return surface ? 99 : 7; }
};

// Has the form of the createGLES20 service, so that Startup obtains this device when asked for
// OpenGL ES 2.
GfxThreadableDevice* CreateGLES20FormatDevice()
{
    return NORVO_NEW(GLES20FormatDevice, kMemGfxDevice);
}
} // namespace

TEST_F(GfxDeviceClientTest, DefaultRenderTextureFormatsAreAnsweredByTheClient)
{
    GfxDeviceServices services;
    services.createGLES20 = CreateGLES20FormatDevice;
    // Must come before Startup, which uses the service to create the device.
    SetGfxDeviceServices(services);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.supportsRenderTextureFormat[2] = 1;
    caps.supportsRenderTextureFormat[4] = 1;
    // Format 5 is marked as unsupported so that a surface can be made in a format that must not be
    // offered as the default.
    caps.supportsRenderTextureFormat[5] = 0;

    std::unique_ptr<GfxDeviceClient> client(new GfxDeviceClient(true, false, 0, nullptr));
    ASSERT_TRUE(client->Startup(kGfxRendererOpenGLES20));
    EXPECT_EQ(7, client->GetDefaultRTFormat()) << "the back buffer's, from the real device";
    // With format 2 supported, it is the HDR answer whatever target is bound.
    EXPECT_EQ(2, client->GetDefaultHDRRTFormat());

    RenderSurfaceHandle supported = client->CreateRenderColorSurface(1, 16, 16, 1, 0, 2, 4, 0);
    RenderSurfaceHandle unsupported = client->CreateRenderColorSurface(2, 16, 16, 1, 0, 2, 5, 0);
    // The next answer follows at once, without a FinishRendering, so it comes from the client's
    // own record of the bound target.
    client->SetRenderTargets(1, &supported, nullptr, 0, 0);
    EXPECT_EQ(4, client->GetDefaultRTFormat()) << "the render texture's own format";
    client->SetRenderTargets(1, &unsupported, nullptr, 0, 0);
    EXPECT_EQ(0, client->GetDefaultRTFormat()) << "a format the device cannot render into";

    // Changed long after Startup and still honoured, so the table is read at each question and not
    // remembered.
    caps.supportsRenderTextureFormat[2] = 0;
    client->SetRenderTargets(1, &supported, nullptr, 0, 0);
    EXPECT_EQ(4, client->GetDefaultHDRRTFormat()) << "no half-float targets: the default format";
    RenderSurfaceHandle back = client->GetBackBufferColorSurface();
    client->SetRenderTargets(1, &back, nullptr, 0, 0);
    // Without format 2 the HDR answer follows the ordinary default, which is again the back
    // buffer's 7 once that is bound.
    EXPECT_EQ(7, client->GetDefaultHDRRTFormat());

    client->DestroyRenderSurface(supported);
    client->DestroyRenderSurface(unsupported);
    client->FinishRendering();
}

TEST_F(GfxDeviceClientTest, OtherRenderersGetTheFixedDefaultFormats)
{
    // Format 2 is switched off, yet the HDR answer stays 2: for this renderer neither the table
    // nor the bound target is consulted.
    GetGraphicsCaps().supportsRenderTextureFormat[2] = 0;
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    EXPECT_EQ(0, client->GetDefaultRTFormat());
    EXPECT_EQ(2, client->GetDefaultHDRRTFormat());
}
