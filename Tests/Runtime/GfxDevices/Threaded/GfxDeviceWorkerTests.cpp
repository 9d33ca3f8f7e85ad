#include <gtest/gtest.h>

#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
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
    const int destroyed = ThreadedTestDevice::s_Destroyed.load();
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    ASSERT_TRUE(client->GetWorker()->IsThreaded());
    // Commands still in the ring are performed before the worker quits.
    client->SetViewport(0, 0, 4, 4);
    client.reset();
    EXPECT_EQ(destroyed + 1, ThreadedTestDevice::s_Destroyed.load());
    EXPECT_EQ(nullptr, ThreadedTestDevice::s_Last.load());
}

TEST_F(GfxDeviceWorkerTest, ARendererWithoutADeviceFailsStartUp)
{
    GfxDeviceClient client(true, false, 0, nullptr);
    EXPECT_FALSE(client.Startup(kGfxRendererMetal));
    EXPECT_FALSE(client.GetWorker()->IsThreaded());
    EXPECT_EQ(kGfxRendererClientNoDevice, client.GetRenderer());
}

TEST_F(GfxDeviceWorkerTest, AnUnknownCommandStopsTheWorkerForGoodWithoutHangingTheClient)
{
    std::unique_ptr<GfxDeviceClient> client = MakeClient(true);
    LogCapture log;
    client->DisableScissor();
    client->WriteCommand(static_cast<GfxCommand>(10002));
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
    client->EndRecording(&list);
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10120"));
    EXPECT_EQ(std::vector<std::string>{"DisableScissor()"}, Device().Calls());
    if (list)
        list->Release();
}
} // namespace
