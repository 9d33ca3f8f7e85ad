// The network manager and the master-server interface at application quit: nothing happens until the
// application's quit request is set; then the connection ends and every setting a script changed
// goes back to its default.
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "PingWorkerGate.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/PingTime.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
NetAddress At(const char* text)
{
    NetAddress address;
    address.FromString(text);
    return address;
}

class NetworkApplicationQuitTest : public NetworkManagerTest
{
  protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        input->ResetToDefaults();
        SetManagerPtrInContext(ManagerContext::kInputManager, input);
    }

    // A running server with every setting moved off its default.
    void ChangeEverything()
    {
        StartServer();
        server->SetUseNat(true);
        server->SetFacilitatorAddress(At("10.0.0.1:1001"));
        server->SetConnTesterAddress(At("10.0.0.2:1002"));
        server->SetProxyAddress(At("10.0.0.3:1003"));
        server->SetUseProxy(true);
        server->SetProxyPassword("door");
        server->SetMaxConnections(9);
        server->SetMinimumAllocatableViewIDs(7);
        server->SetDebugLevel(2);
        master->SetUpdateRate(99);
        master->SetDedicatedServer(true);
        master->SetMasterServerAddress(At("10.0.0.4:1004"));
    }

    InputManager* input = nullptr;
};

TEST_F(NetworkApplicationQuitTest, WithoutAQuitRequestNothingChanges)
{
    ChangeEverything();
    server->NetworkOnApplicationQuit();
    master->NetworkOnApplicationQuit();
    EXPECT_TRUE(server->IsServer());
    EXPECT_TRUE(server->GetUseProxy());
    EXPECT_EQ(server->GetProxyPassword(), "door");
    EXPECT_EQ(server->GetMaxConnections(), 9);
    EXPECT_FALSE(Received(server, "OnDisconnectedFromServer", 19));
}

TEST_F(NetworkApplicationQuitTest, AtQuitTheConnectionEndsAndTheDefaultsReturn)
{
    ChangeEverything();
    input->SetShouldQuit(true);
    server->NetworkOnApplicationQuit();
    master->NetworkOnApplicationQuit();

    EXPECT_EQ(server->GetPeerType(), 0);
    EXPECT_FALSE(server->GetPeer().IsActive());
    EXPECT_TRUE(Received(server, "OnDisconnectedFromServer", 19));
    // Endpoints: no IP (resolved when next needed) and the default ports.
    EXPECT_EQ(server->GetConnTesterAddress(), (NetAddress{0, 10737}));
    EXPECT_EQ(server->GetFacilitatorAddress(), At("127.0.0.1:50005")); // resolved from "localhost"
    EXPECT_EQ(server->GetProxyAddress(), (NetAddress{0, 10746}));
    EXPECT_FALSE(server->GetUseNat());
    EXPECT_FALSE(server->GetUseProxy());
    EXPECT_EQ(server->GetProxyPassword(), "");
    EXPECT_EQ(server->GetMaxConnections(), 0);
    EXPECT_EQ(server->GetMinimumAllocatableViewIDs(), 100);
    // The log level is a setting of the project, not of the session: it stays.
    EXPECT_EQ(server->GetDebugLevel(), 2);

    EXPECT_EQ(master->GetUpdateRate(), 10);
    EXPECT_FALSE(master->GetDedicatedServer());
    EXPECT_EQ(master->GetMasterServerAddress(), (NetAddress{0, 23466}));
}

// The quit waits for the ping on the wire and drops the queued ones: no later frame starts them.
TEST_F(NetworkApplicationQuitTest, AtQuitThePingWorkerStopsAndQueuedPingsNeverRun)
{
    LogCapture log; // the empty addresses' errors
    PingWorkerGate gate;
    PingTime* running = new PingTime("");
    PingTime* queued = new PingTime("");
    server->QueuePing(running);
    server->QueuePing(queued);
    gate.Open();
    input->SetShouldQuit(true);
    server->NetworkOnApplicationQuit();
    EXPECT_TRUE(running->IsDone());
    for (int frame = 0; frame < 5; ++frame)
        server->NetworkUpdate();
    NetPeer::Sleep(20);
    EXPECT_FALSE(queued->IsDone());
    running->Release();
    queued->Release();
}
} // namespace
