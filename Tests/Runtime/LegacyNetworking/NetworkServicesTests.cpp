// The network manager with the outside services run in-process on free ports: a client reaching a
// server by GUID through the facilitator, and the connection tester's NAT and public-address tests.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Tests/Support/LogCapture.h"
#include "tools/NetServices/ConnectionTester.h"
#include "tools/NetServices/Facilitator.h"

namespace
{
// One interface that is up, with the address the test names.
struct OneInterface
{
    sockaddr_in address{};
    ifaddrs entry{};
    char name[8] = "eth0";
};
OneInterface s_Interface;

int GetOne(ifaddrs** list)
{
    *list = &s_Interface.entry;
    return 0;
}
void ReleaseOne(ifaddrs*) {}
const InterfaceListSource kOneInterface = {GetOne, ReleaseOne};

void UseInterface(const char* dotted)
{
    s_Interface.address.sin_family = AF_INET;
    inet_pton(AF_INET, dotted, &s_Interface.address.sin_addr);
    s_Interface.entry.ifa_name = s_Interface.name;
    s_Interface.entry.ifa_flags = IFF_UP;
    s_Interface.entry.ifa_addr = reinterpret_cast<sockaddr*>(&s_Interface.address);
}

NetAddress Local(uint16_t port)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}

class NetworkServicesTest : public NetworkManagerTest
{
  protected:
    bool PumpWith(const std::function<void()>& serve, const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return Pump(
            [&]
            {
                serve();
                return condition();
            },
            timeoutMs);
    }

    // A tester that reports the NAT type, and both managers pointed at it.
    ConnectionTester& StartTester(uint8_t natType)
    {
        m_Tester = std::make_unique<ConnectionTester>();
        EXPECT_TRUE(m_Tester->Start(0, natType));
        server->SetConnTesterAddress(Local(m_Tester->GetPort()));
        client->SetConnTesterAddress(Local(m_Tester->GetPort()));
        return *m_Tester;
    }

    // Runs one connection test of the manager to its end; the final status.
    int RunTest(NetworkManager* manager, bool natTest)
    {
        int status = manager->TestConnection(natTest, true);
        PumpWith([&] { m_Tester->Serve(); },
                 [&]
                 {
                     status = manager->TestConnection(natTest, false);
                     return status != -1;
                 });
        return status;
    }

    std::unique_ptr<ConnectionTester> m_Tester;
};

TEST_F(NetworkServicesTest, AClientReachesAServerByGuidThroughTheFacilitator)
{
    Facilitator facilitator;
    ASSERT_TRUE(facilitator.Start(0));
    const NetAddress facilitatorAddress = Local(facilitator.GetPort());
    server->SetFacilitatorAddress(facilitatorAddress);
    client->SetFacilitatorAddress(facilitatorAddress);
    ASSERT_EQ(server->InitializeServer(4, 0, true), 0);
    EXPECT_TRUE(server->GetUseNat());
    ASSERT_TRUE(
        PumpWith([&] { facilitator.Serve(); }, [&] { return server->GetPeer().IsConnected(facilitatorAddress); }));

    ASSERT_EQ(client->ConnectToGuid(server->GetPeer().GetMyGUID(), 0, ""), 0);
    ASSERT_TRUE(PumpWith([&] { facilitator.Serve(); }, [&] { return client->IsClient(); }));
    EXPECT_TRUE(Received(client, "OnConnectedToServer", 0));
    EXPECT_TRUE(Received(server, "OnPlayerConnected", 1));
    EXPECT_EQ(client->GetServerAddress().port, server->GetLocalPort());
}

TEST_F(NetworkServicesTest, AGuidTheFacilitatorDoesNotKnowFailsWith69)
{
    Facilitator facilitator;
    ASSERT_TRUE(facilitator.Start(0));
    client->SetFacilitatorAddress(Local(facilitator.GetPort()));
    LogCapture log;
    ASSERT_EQ(client->ConnectToGuid(NetGuid{12345}, 0, ""), 0);
    ASSERT_TRUE(PumpWith([&] { facilitator.Serve(); },
                         [&] { return Received(client, "OnFailedToConnect", kNetNatTargetNotConnected); }));
    EXPECT_TRUE(log.Contains("NAT target 12345 not connected to NAT facilitator 127.0.0.1:"));
    EXPECT_FALSE(client->IsClient());
}

TEST_F(NetworkServicesTest, TheNatTestMapsEachTypeToItsStatus)
{
    // Detected type -> status: none 2, port restricted 5, symmetric 6, full cone 7, address restricted 8.
    const struct
    {
        uint8_t type;
        int status;
    } cases[] = {{kNetNatNone, 2},
                 {kNetNatPortRestricted, 5},
                 {kNetNatSymmetric, 6},
                 {kNetNatFullCone, 7},
                 {kNetNatAddressRestricted, 8}};
    for (const auto& row : cases)
    {
        StartTester(row.type);
        EXPECT_EQ(RunTest(client, true), row.status) << static_cast<int>(row.type);
        // Known now: an unforced call answers it without a test.
        EXPECT_EQ(client->TestConnection(true, false), row.status);
    }
}

TEST_F(NetworkServicesTest, ThePublicAddressTestConnectsBackToTheServer)
{
    UseInterface("203.0.113.7");
    server->SetInterfaceListSource(&kOneInterface);
    client->SetInterfaceListSource(&kOneInterface);
    StartTester(kNetNatNone);
    // No server: 4 at once, with no test.
    EXPECT_EQ(client->TestConnection(false, true), 4);

    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    EXPECT_EQ(RunTest(server, false), 2);
    EXPECT_TRUE(server->GetPlayers().empty()); // the tester is no player
}

TEST_F(NetworkServicesTest, APortTheTesterCannotReachGives3)
{
    UseInterface("203.0.113.7");
    server->SetInterfaceListSource(&kOneInterface);
    StartTester(kNetNatNone);
    // A server that takes no connections: the tester's connection back is refused.
    ASSERT_EQ(server->InitializeServer(0, 0, false), 0);
    EXPECT_EQ(RunTest(server, false), 3);
}

TEST_F(NetworkServicesTest, AFailedTestIsNotRetriedForSixtySeconds)
{
    // A type outside the table is an error at once.
    StartTester(9);
    LogCapture log;
    EXPECT_EQ(RunTest(client, true), -2);
    EXPECT_TRUE(log.Contains("Connection Tester returned invalid NAT type."));
    s_WallClock += 60;
    EXPECT_EQ(client->TestConnection(true, true), -2);
    s_WallClock += 1;
    EXPECT_EQ(client->TestConnection(true, true), -1); // a new test
}

TEST_F(NetworkServicesTest, ATestWithoutAnswerTimesOutAfterSixtySeconds)
{
    // A tester address with nobody behind it: the port of a peer that has stopped.
    NetPeer* gone = NetPeer::Create();
    ASSERT_TRUE(gone->Startup(1, 0, 0, 0));
    const uint16_t port = gone->GetInternalID().port;
    NetPeer::Destroy(gone);
    client->SetConnTesterAddress(Local(port));
    EXPECT_EQ(client->TestConnection(true, true), -1);
    LogCapture log;
    s_WallClock += 60;
    client->NetworkUpdate();
    EXPECT_EQ(client->TestConnection(true, false), -1);
    s_WallClock += 1;
    client->NetworkUpdate();
    EXPECT_EQ(client->TestConnection(true, false), -2);
    EXPECT_TRUE(log.Contains("Timeout during connection test"));
}
} // namespace
