// The network manager with the outside services run in-process on free ports: a client reaching a
// server by GUID through the facilitator, and the connection tester's NAT and public-address tests.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetTable.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Tests/Support/LogCapture.h"
#include "tools/NetServices/ConnectionTester.h"
#include "tools/NetServices/Facilitator.h"
#include "tools/NetServices/MasterServer.h"

namespace
{
// One interface that is up, with the address the test names.
struct OneInterface
{
    // entry holds raw pointers into address and name once UseInterface has run, so the three live
    // in one object and must not be moved or copied apart.
    sockaddr_in address{};
    ifaddrs entry{};
    char name[8] = "eth0";
};
// Shared by the tests in this file: the list handed out points straight at it, so it has to
// outlive every manager that may still read its interfaces.
OneInterface s_Interface;

// Has the shape of getifaddrs: hands out the list's head and returns 0 for success. ifa_next stays
// null from the value initialisation, so the list ends after one entry.
int GetOne(ifaddrs** list)
{
    *list = &s_Interface.entry;
    return 0;
}
// Nothing was allocated for the list, so there is nothing to free; freeifaddrs must not be given a
// static entry.
void ReleaseOne(ifaddrs*) {}
const InterfaceListSource kOneInterface = {GetOne, ReleaseOne};

// Overwrites the one shared interface, so a later call changes what every manager using
// kOneInterface is told. A test calls it before anything asks for the addresses.
void UseInterface(const char* dotted)
{
    s_Interface.address.sin_family = AF_INET;
    inet_pton(AF_INET, dotted, &s_Interface.address.sin_addr);
    s_Interface.entry.ifa_name = s_Interface.name;
    // Up, and without the loopback flag, although the tests' traffic itself stays on the local
    // machine.
    s_Interface.entry.ifa_flags = IFF_UP;
    s_Interface.entry.ifa_addr = reinterpret_cast<sockaddr*>(&s_Interface.address);
}

// An in-process service is started on port 0, so its address can be built only after Start, from
// GetPort().
NetAddress Local(uint16_t port)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}

class NetworkServicesTest : public NetworkManagerTest
{
  protected:
    // The services have no thread of their own here: they answer when served. serve runs inside
    // Pump's condition, ahead of the real one, so each check sees what the service has just
    // handled.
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
        // A test may call this repeatedly. The assignment destroys the previous tester, and the
        // new one has a port of its own, so both managers are pointed at it again each time.
        m_Tester = std::make_unique<ConnectionTester>();
        EXPECT_TRUE(m_Tester->Start(0, natType));
        server->SetConnTesterAddress(Local(m_Tester->GetPort()));
        client->SetConnTesterAddress(Local(m_Tester->GetPort()));
        return *m_Tester;
    }

    // Runs one connection test of the manager to its end; the final status.
    int RunTest(NetworkManager* manager, bool natTest)
    {
        // The first call forces a new test; the polls below pass false, so they ask for the result
        // without forcing another. -1 means still running, and it is also what comes back if the
        // pumping times out, which fails the caller's comparison.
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
    // The server has to be connected to the facilitator before the client asks for its GUID;
    // otherwise the request could end as in the next test, with the target not connected.
    ASSERT_TRUE(
        PumpWith([&] { facilitator.Serve(); }, [&] { return server->GetPeer().IsConnected(facilitatorAddress); }));

    ASSERT_EQ(client->ConnectToGuid(server->GetPeer().GetMyGUID(), 0, ""), 0);
    ASSERT_TRUE(PumpWith([&] { facilitator.Serve(); }, [&] { return client->IsClient(); }));
    EXPECT_TRUE(Received(client, "OnConnectedToServer", 0));
    EXPECT_TRUE(Received(server, "OnPlayerConnected", 1));
    // The client ends up at the server's own port, not the facilitator's: the facilitator
    // introduces the two and does not carry their traffic.
    EXPECT_EQ(client->GetServerAddress().port, server->GetLocalPort());
}

TEST_F(NetworkServicesTest, AGuidTheFacilitatorDoesNotKnowFailsWith69)
{
    Facilitator facilitator;
    ASSERT_TRUE(facilitator.Start(0));
    client->SetFacilitatorAddress(Local(facilitator.GetPort()));
    LogCapture log;
    // The call itself still returns 0, since the GUID can be judged only by the facilitator; the
    // failure arrives later as "OnFailedToConnect".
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
    // The same client goes through all rows, so it still knows the previous row's status when the
    // next begins. RunTest's forced first call is what replaces it.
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
    // The address comes from a range reserved for documentation: it is not a private one, and it
    // belongs to no real host.
    UseInterface("203.0.113.7");
    server->SetInterfaceListSource(&kOneInterface);
    client->SetInterfaceListSource(&kOneInterface);
    StartTester(kNetNatNone);
    // No server: 4 at once, with no test.
    EXPECT_EQ(client->TestConnection(false, true), 4);

    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    // With natTest false the running server is what is tested; 2 is success here, while the NAT
    // test uses the same number for "no NAT".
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
    // The tester passes the 9 on as it is; the manager is the one that rejects it, with -2.
    EXPECT_EQ(RunTest(client, true), -2);
    EXPECT_TRUE(log.Contains("Connection Tester returned invalid NAT type."));
    // The tests move the wall clock by hand instead of waiting. Exactly 60 s after the failure
    // even a forced call still gives the old -2; at 61 s it starts a test and gives -1.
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
    // The port is read while the peer is still running; after Destroy the pointer is no longer
    // valid.
    const uint16_t port = gone->GetInternalID().port;
    NetPeer::Destroy(gone);
    client->SetConnTesterAddress(Local(port));
    EXPECT_EQ(client->TestConnection(true, true), -1);
    LogCapture log;
    // The limit must be passed, not just met: at 60 s the test still counts as running (-1), at 61
    // s it has failed (-2). NetworkUpdate runs before each poll so that the manager can notice the
    // time.
    s_WallClock += 60;
    client->NetworkUpdate();
    EXPECT_EQ(client->TestConnection(true, false), -1);
    s_WallClock += 1;
    client->NetworkUpdate();
    EXPECT_EQ(client->TestConnection(true, false), -2);
    EXPECT_TRUE(log.Contains("Timeout during connection test"));
}
} // namespace

namespace
{
// Adds a master server to the services fixture. The interface under test is master, and the host
// it registers is the fixture's server; m_Second stays null except in the redirect test, and Serve
// skips it then.
class MasterServerTest : public NetworkServicesTest
{
  protected:
    void SetUp() override
    {
        NetworkServicesTest::SetUp();
        // Set before any registration, because the host's row carries this address and the query
        // test expects it back.
        UseInterface("203.0.113.7");
        master->SetInterfaceListSource(&kOneInterface);
        ASSERT_TRUE(m_Master.Start(0));
        master->SetMasterServerAddress(Local(m_Master.GetPort()));
    }

    void Serve()
    {
        m_Master.Serve();
        if (m_Second)
            m_Second->Serve();
    }

    size_t Rows(const MasterServer& database, const std::string& table) const
    {
        // A game type nobody has registered has no table; that counts as 0 rows instead of failing
        // the lookup.
        auto found = database.GetTables().find(table);
        return found == database.GetTables().end() ? 0 : found->second.rows.size();
    }

    // The host registers with the master server and gets its row id.
    void Register()
    {
        ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
        master->RegisterHost("Norvo-Test", "Keep Hall", "come in");
        // The identifier is -1 until the master server's answer is in, so waiting for it also
        // ensures that the row exists when Register returns.
        ASSERT_TRUE(PumpWith([&] { Serve(); }, [&] { return master->GetHostIdentifier() != -1; }));
    }

    MasterServer m_Master;
    std::unique_ptr<MasterServer> m_Second;
};

// The caller owns the result: tests that hand it to ProcessPacket delete it afterwards. The sender
// is port 1 on the local machine, which shows up in the expected log text.
NetPacket* Packet(const BitStream& stream)
{
    return NetPeer::AllocatePacket(stream.GetData(), stream.GetNumberOfBytesUsed(), Local(1), NetGuid{1});
}

TEST_F(MasterServerTest, ARegisteredHostIsUpdatedUnderItsRowId)
{
    Register();
    EXPECT_TRUE(master->IsRegistered());
    EXPECT_TRUE(Received(master, "OnMasterServerEvent", 3));
    ASSERT_EQ(Rows(m_Master, "Norvo-Test"), 1u);
    // A second registration within 2 s sends nothing.
    master->RegisterHost("Norvo-Test", "Keep Hall", "again");
    // The condition is never true, so this serves for the whole 200 ms and gives an unwanted
    // second row time to appear.
    PumpWith([&] { Serve(); }, [] { return false; }, 200);
    EXPECT_EQ(Rows(m_Master, "Norvo-Test"), 1u);
    // The automatic update after the update rate carries the row id: the row changes, none is added.
    server->SetMaxConnections(8);
    s_WallClock += 11;
    // The reference is kept across the pumping, so the condition reads the row as the master
    // server rewrites it. The expected limit is 9 because the server counts as a player too: 8
    // connections + 1.
    const NetTable& table = m_Master.GetTables().at("Norvo-Test");
    const int limit = table.ColumnIndex("Player limit");
    ASSERT_TRUE(PumpWith([&] { Serve(); }, [&] { return table.rows[0].cells[limit].i == 9; }));
    EXPECT_EQ(Rows(m_Master, "Norvo-Test"), 1u);
}

TEST_F(MasterServerTest, RegistrationNeedsAGameTypeANameAndARunningServer)
{
    LogCapture log;
    // The type and name are filled in, so the missing server is the sole reason for event 2. Once
    // it runs, an empty type gives event 0 and an empty name event 1.
    master->RegisterHost("Norvo-Test", "Keep Hall", "");
    EXPECT_TRUE(Received(master, "OnMasterServerEvent", 2));
    EXPECT_TRUE(log.Contains("It's not possible to register a host until it is running."));
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    master->RegisterHost("", "Keep Hall", "");
    EXPECT_TRUE(Received(master, "OnMasterServerEvent", 0));
    master->RegisterHost("Norvo-Test", "", "");
    EXPECT_TRUE(Received(master, "OnMasterServerEvent", 1));
    EXPECT_FALSE(master->IsRegistered());
}

TEST_F(MasterServerTest, AQueryListsTheRegisteredHosts)
{
    Register();
    master->QueryHostList("Norvo-Test");
    // Event 4 says the list has arrived; polling before it could find the list still empty.
    ASSERT_TRUE(PumpWith([&] { Serve(); }, [&] { return Received(master, "OnMasterServerEvent", 4); }));
    const std::vector<HostRecord>& hosts = master->PollHostList();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].gameType, "Norvo-Test");
    EXPECT_EQ(hosts[0].gameName, "Keep Hall");
    EXPECT_EQ(hosts[0].comment, "come in");
    EXPECT_EQ(hosts[0].connectedPlayers, 1); // the server itself
    // Four connections plus the server itself, which also explains the one connected player above.
    EXPECT_EQ(hosts[0].playerLimit, 5);
    EXPECT_EQ(hosts[0].port, server->GetLocalPort());
    // The address of the made-up interface, not the loopback address the packets really came from.
    EXPECT_EQ(hosts[0].IP, std::vector<std::string>{"203.0.113.7"});
    EXPECT_EQ(hosts[0].guid, server->GetLocalGUID());
    EXPECT_FALSE(hosts[0].passwordProtected);

    // The query peer stops 20 s after the last query (this interface is registered: its host stays).
    master->UnregisterHost();
    s_WallClock += 21;
    master->NetworkUpdate();
    EXPECT_FALSE(master->GetQueryPeer().IsActive());
}

TEST_F(MasterServerTest, ARedirectSendsTheQueryToTheNewMasterServer)
{
    m_Second = std::make_unique<MasterServer>();
    ASSERT_TRUE(m_Second->Start(0));
    // The host is listed only on the second master server.
    master->SetMasterServerAddress(Local(m_Second->GetPort()));
    // The registration has to finish before the address is switched back. The first master server
    // then has no row for this host, so a host in the list shows that the query followed the
    // redirect.
    Register();
    master->SetMasterServerAddress(Local(m_Master.GetPort()));
    // Nothing listens on this port; the address is just compared below. The redirect carries it
    // along with the new master server's address, and it is the server's manager that receives it.
    NetAddress facilitator = Local(50123);
    m_Master.SetRedirect(Local(m_Second->GetPort()), facilitator);
    m_Master.SetGreeting("Welcome");
    LogCapture log;
    master->QueryHostList("Norvo-Test");
    ASSERT_TRUE(PumpWith([&] { Serve(); }, [&] { return Received(master, "OnMasterServerEvent", 4); }));
    EXPECT_EQ(master->GetMasterServerAddress(), Local(m_Second->GetPort()));
    EXPECT_EQ(server->GetFacilitatorAddress(), facilitator);
    EXPECT_EQ(master->PollHostList().size(), 1u);
    EXPECT_TRUE(log.Contains("Message from master server: Welcome"));
}

TEST_F(MasterServerTest, AServerIgnoresTheGoodbyesOfTheServicesItWasRedirectedFrom)
{
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    // Taken before the redirect is processed, which replaces both addresses; the goodbyes further
    // down must come from the old ones.
    const NetAddress formerMaster = master->GetMasterServerAddress();
    const NetAddress formerFacilitator = Local(50123);
    server->SetFacilitatorAddress(formerFacilitator);
    BitStream redirect;
    redirect.WriteUInt8(201);
    // The new master server comes first, the facilitator second. The check after ProcessPacket
    // expects the second, port 50125.
    Local(50124).Write(redirect);
    Local(50125).Write(redirect);
    NetPacket* packet =
        NetPeer::AllocatePacket(redirect.GetData(), redirect.GetNumberOfBytesUsed(), formerMaster, NetGuid{1});
    master->ProcessPacket(*packet);
    delete packet;
    EXPECT_EQ(server->GetFacilitatorAddress(), Local(50125));

    // The old master server and facilitator say goodbye: no player left, nothing to reconnect to.
    const uint8_t goodbyes[] = {kNetDisconnectionNotification, kNetConnectionLost};
    LogCapture log;
    // Two senders with two kinds of goodbye make four packets, all handled by the one
    // NetworkUpdate below. A single logged line, whether about a lost player or a reconnect, would
    // fail the count.
    for (const NetAddress& sender : {formerMaster, formerFacilitator})
        for (uint8_t goodbye : goodbyes)
            server->GetPeer().PushBackPacket(NetPeer::AllocatePacket(&goodbye, 1, sender, NetGuid{1}));
    server->NetworkUpdate();
    EXPECT_EQ(log.Count(), 0u);
    // Anyone else's goodbye is still a player's.
    server->GetPeer().PushBackPacket(NetPeer::AllocatePacket(goodbyes, 1, Local(50126), NetGuid{1}));
    // The packet has length 1, so it holds just the first entry of goodbyes, the disconnection
    // notification. The log was empty until here, so the message found comes from this sender.
    server->NetworkUpdate();
    EXPECT_TRUE(log.Contains("A client which was not in the connected player list disconnected. ???"));
}

TEST_F(MasterServerTest, DamagedAnswersAreRefusedWithinTheirBounds)
{
    // A host row whose IP cell holds 20 bytes: a record without addresses and one error.
    NetTable table;
    const char* const columns[] = {"a",
                                   "b",
                                   "c",
                                   "d",
                                   "NAT",
                                   "Game name",
                                   "Connected players",
                                   "Player limit",
                                   "Password protected",
                                   "IP address",
                                   "Port",
                                   "Comment",
                                   "guid"};
    // Matched to the names by position: 1 goes with cells set by SetString (5 and 12 below), 2
    // with the binary IP cell 9, 0 with numbers such as the port in cell 10.
    const uint8_t types[] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 1};
    for (size_t i = 0; i < 13; ++i)
        table.columns.push_back({columns[i], types[i]});
    NetTableRow row;
    row.cells.resize(13);
    row.cells[5].SetString("Keep Hall");
    // Eight characters of a readable address, then 12 zero bytes. The text alone would look fine,
    // so it is the size of 20 that gets the cell refused.
    const uint8_t ip[20] = {'1', '0', '.', '0', '.', '0', '.', '1'};
    row.cells[9].SetBinary(ip, sizeof(ip));
    row.cells[10].SetNumber(25000);
    row.cells[12].SetString("77");
    table.rows.push_back(row);
    BitStream answer;
    answer.WriteUInt8(kNetDatabaseQueryReply);
    table.Serialize(answer);
    LogCapture log;
    NetPacket* packet = Packet(answer);
    master->ProcessPacket(*packet);
    delete packet;
    // The damaged cell costs the record its addresses, not its place in the list: the host is
    // still there, with one error for the whole answer.
    ASSERT_EQ(master->PollHostList().size(), 1u);
    EXPECT_TRUE(master->PollHostList()[0].IP.empty());
    EXPECT_EQ(log.CountContaining("Malformed data inside IP information packet. Size was 20"), 1u);
    EXPECT_EQ(log.Count(), 1u);

    // A text longer than its packet stops at the packet's end; a short identifier is refused.
    BitStream text;
    text.WriteUInt8(202);
    // Announces 100 bytes where 3 follow; the reader must stop at "abc", as the log check below
    // expects.
    text.WriteUInt32(100);
    text.WriteBytes("abc", 3);
    BitStream identifier;
    identifier.WriteUInt8(200);
    // One byte after the 200 is too short for an identifier, so the message is logged as unknown
    // and the identifier keeps its unset value, -1.
    identifier.WriteUInt8(1);
    for (const BitStream* stream : {&text, &identifier})
    {
        NetPacket* damaged = Packet(*stream);
        master->ProcessPacket(*damaged);
        delete damaged;
    }
    // The capture still holds the IP error from the first part, so these look for their text
    // instead of counting lines.
    EXPECT_TRUE(log.Contains("Message from master server: abc"));
    EXPECT_TRUE(log.Contains("Unknown message from master server (127.0.0.1:1) 200"));
    EXPECT_EQ(master->GetHostIdentifier(), -1);
}
} // namespace
