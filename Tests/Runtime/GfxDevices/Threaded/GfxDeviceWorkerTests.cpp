/*
 * Runs a client against a test device and checks what its worker does at start-up, at destruction
 * and on a command it cannot handle. The client comes from MakeClient, from its constructor, or
 * from the device services, which also make it the current device. Commands go in through the
 * client, and the test device's call log and static members show what came out. With a worker
 * thread the device is driven from outside the test's thread, so its log is compared only after
 * FinishRendering has returned.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClientCreation.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevices/Threaded/GfxDisplayList.h"
#include "Tests/Runtime/GfxDevices/Threaded/ThreadedDeviceTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class GfxDeviceWorkerTest : public ThreadedDeviceTest
{
};

TEST_F(GfxDeviceWorkerTest, DestroyingTheClientQuitsJoinsAndDestroysTheRealDevice)
{
    // The count runs on across tests, so the check is on the difference and not on an absolute
    // number.
    const int destroyed = ThreadedTestDevice::s_Destroyed.load();
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    ASSERT_TRUE(client->GetWorker()->IsThreaded());
    // Commands still in the ring are performed before the worker quits.
    client->SetViewport(0, 0, 4, 4);
    // The two checks below follow with no other wait, so the destructor itself has to return only
    // after the worker has ended and the real device is gone.
    client.reset();
    EXPECT_EQ(destroyed + 1, ThreadedTestDevice::s_Destroyed.load());
    EXPECT_EQ(nullptr, ThreadedTestDevice::s_Last.load());
}

TEST_F(GfxDeviceWorkerTest, ARendererWithoutADeviceFailsStartUp)
{
    // Built directly because MakeClient expects start-up to succeed. SetUp fills in createGLES30
    // alone, so no device can be made for Metal.
    GfxDeviceClient client(true, false, 0, nullptr);
    EXPECT_FALSE(client.Startup(kGfxRendererMetal));
    EXPECT_FALSE(client.GetWorker()->IsThreaded());
    EXPECT_EQ(kGfxRendererClientNoDevice, client.GetRenderer());
}

// One request for a device and the state it must leave. The workerThread field is read only in
// rows that make a device, since the loop moves on to the next row otherwise.
struct CreationCase
{
    int renderer;
    uint32_t flags;
    bool made;
    bool workerThread;
    int mode; // threading mode afterwards
};

TEST_F(GfxDeviceWorkerTest, CreationMakesTheClientCurrentWithTheWorkersDeviceBehindIt)
{
    // Extends the services that SetUp installed, so createGLES30 stays in place for the real
    // device behind the client.
    GfxDeviceServices services = GetGfxDeviceServices();
    services.createClient = &CreateGfxDeviceClient;
    SetGfxDeviceServices(services);
    const CreationCase cases[] = {
        {kGfxRendererOpenGLES30, kGfxCreateThreaded, true, true, kGfxThreadingModeThreaded},
        {kGfxRendererOpenGLES30, 0, true, false, kGfxThreadingModeNonThreaded},
        // Without a thread to read the ring the client forwards instead of waiting for ever.
        {kGfxRendererOpenGLES30, kGfxCreateThreaded | kGfxCreateWorkerWithoutThread, true, false,
         kGfxThreadingModeThreaded},
        {kGfxRendererMetal, kGfxCreateThreaded, false, false, kGfxThreadingModeDirect},
        // A remote client needs memory for its ring.
        {kGfxRendererOpenGLES30, kGfxCreateThreaded | kGfxCreateRemote, false, false, kGfxThreadingModeDirect},
    };
    for (const CreationCase& c : cases)
    {
        SCOPED_TRACE(c.flags);
        LogCapture log;
        GfxDevice* device = CreateClientOrRealGfxDevice(c.renderer, c.flags, 0, nullptr);
        EXPECT_EQ(c.made, device != nullptr);
        // Checked before the null test, so a failed creation must also leave the mode at
        // kGfxThreadingModeDirect.
        EXPECT_EQ(c.mode, GetGfxThreadingMode());
        if (!device)
        {
            EXPECT_FALSE(IsGfxDevice());
            continue;
        }
        // The cast is unchecked: a row with made set must yield a client, even the one with flags
        // 0, whose worker merely has no thread.
        GfxDeviceClient& client = *static_cast<GfxDeviceClient*>(device);
        // The OpenGL ES 3 client is current from before its real device was made.
        EXPECT_EQ(device, &GetGfxDevice());
        EXPECT_EQ(ThreadedTestDevice::s_Last.load(), &GetRealGfxDevice());
        EXPECT_EQ(c.workerThread, client.GetWorker()->IsThreaded());
        EXPECT_EQ(kGfxRendererOpenGLES30, client.GetRenderer());
        Device().ClearCalls();
        client.SetViewport(1, 2, 3, 4);
        client.FinishRendering();
        EXPECT_EQ((std::vector<std::string>{"SetViewport(1, 2, 3, 4)", "FinishRendering()"}), Device().Calls());
        // Destroys the current client and with it the real device, which clears s_Last. The next
        // row therefore starts with no device.
        ResetGfxDeviceGlobals();
        EXPECT_EQ(nullptr, ThreadedTestDevice::s_Last.load());
    }
}

TEST_F(GfxDeviceWorkerTest, AnUnknownCommandStopsTheWorkerForGoodWithoutHangingTheClient)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    LogCapture log;
    client->DisableScissor();
    client->WriteCommand(static_cast<GfxCommand>(10002));
    // Sits behind the unknown command in the stream, so it must never reach the device: the log
    // below ends at DisableScissor.
    client->SetViewport(0, 0, 4, 4);
    // The reply never comes from a stopped worker; the wait returns all the same.
    client->FinishRendering();
    EXPECT_TRUE(client->GetWorker()->IsFailed());
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10027)"));
    EXPECT_EQ(std::vector<std::string>{"DisableScissor()"}, Device().Calls());

    // Later commands and the destructor's Quit go nowhere and wait for nothing.
    for (int i = 0; i < 1000; ++i)
        client->SetViewport(0, 0, i, i);
    client->InsertCPUFence();
    // One below the next fence number is the fence just inserted. A stopped worker will never pass
    // it, so the wait has to end by itself.
    client->WaitOnCPUFence(client->GetNextCPUFence() - 1);
    client.reset();
}

TEST_F(GfxDeviceWorkerTest, AnUnthreadedWorkerStopsAtAnUnknownCommandInAList)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(false);
    LogCapture log;
    ASSERT_TRUE(client->BeginRecording());
    client->DisableScissor();
    client->WriteCommand(static_cast<GfxCommand>(10120));
    GfxDisplayList* list = nullptr;
    // Closing a recording also performs it once. Without a thread that has happened by the time
    // the call returns, so the logs can be read with no FinishRendering.
    client->EndRecording(&list);
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10120"));
    EXPECT_EQ(std::vector<std::string>{"DisableScissor()"}, Device().Calls());
    // The test accepts either outcome for the list; one that is handed out carries a reference the
    // caller has to release.
    if (list)
        list->Release();
}
} // namespace
