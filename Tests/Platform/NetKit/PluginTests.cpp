#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Platform/NetKit/NatPunchthroughClient.h"
#include "Platform/NetKit/NatTypeDetectionClient.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetTable.h"
#include "Tests/Platform/NetKit/PeerTestSupport.h"

namespace
{
// A server peer that answers the plug-ins' requests as the project's facilitator, NAT type
// detector and database would, with the state a test needs to see.
class Responder
{
  public:
    Responder()
    {
        m_Peer = NetPeer::Create();
        m_Peer->Startup(8, 0, 0, 2);
        m_Peer->SetMaximumIncomingConnections(8);
        m_Tables["Norvo-Test"] = NetTable();
    }
    ~Responder() { NetPeer::Destroy(m_Peer); }

    NetPeer& Peer() { return *m_Peer; }
    NetAddress Address() const { return Loopback(m_Peer->GetInternalID().port); }

    // One pass of the responder's loop.
    void Serve()
    {
        while (NetPacket* packet = m_Peer->Receive())
        {
            BitStream stream(packet->data, packet->length);
            switch (packet->data[0])
            {
            case kNetNewIncomingConnection:
                m_Connected[packet->guid.g] = packet->systemAddress;
                break;
            case kNetNatTypeDetectionRequest:
                AnswerNatType(stream, packet->systemAddress);
                break;
            case kNetNatPunchthroughRequest:
                Introduce(stream, *packet);
                break;
            case kNetDatabaseUpdateRow:
            case kNetDatabaseQuery:
            case kNetDatabaseRemoveRow:
                AnswerDatabase(stream, packet->systemAddress);
                break;
            default:
                break;
            }
            m_Peer->DeallocatePacket(packet);
        }
    }

    void SendConnectAt(const NetAddress& to, const NetGuid& guid, const NetAddress& at, bool asked)
    {
        BitStream message;
        message.WriteUInt8(kNetNatConnectAt);
        message.WriteUInt64(guid.g);
        at.Write(message);
        message.WriteBit(asked);
        m_Peer->Send(message, kNetHighPriority, kNetReliableOrdered, 0, to);
    }

    std::map<std::string, NetTable> m_Tables;
    std::string m_UpdatePassword = "upd";

  private:
    void AnswerNatType(BitStream& stream, const NetAddress& seen)
    {
        stream.IgnoreBits(8);
        NetAddress reported;
        const uint8_t type = reported.Read(stream) && reported == seen ? kNetNatNone : kNetNatPortRestricted;
        const uint8_t answer[2] = {kNetNatTypeDetectionResult, type};
        m_Peer->Send(answer, 2, kNetHighPriority, kNetReliableOrdered, 0, seen);
    }

    void Introduce(BitStream& stream, const NetPacket& packet)
    {
        stream.IgnoreBits(8);
        NetGuid target;
        stream.ReadUInt64(target.g);
        auto found = m_Connected.find(target.g);
        if (found == m_Connected.end())
        {
            BitStream answer;
            answer.WriteUInt8(kNetNatTargetNotConnected);
            answer.WriteUInt64(target.g);
            m_Peer->Send(answer, kNetHighPriority, kNetReliableOrdered, 0, packet.systemAddress);
            return;
        }
        SendConnectAt(packet.systemAddress, target, found->second, true);
        SendConnectAt(found->second, packet.guid, packet.systemAddress, false);
    }

    void AnswerDatabase(BitStream& stream, const NetAddress& from)
    {
        DatabaseRequest request;
        if (!ReadDatabaseRequest(stream, request))
            return;
        auto table = m_Tables.find(request.tableName);
        uint8_t refusal = 0;
        if (table == m_Tables.end())
            refusal = kNetDatabaseUnknownTable;
        else if (request.kind != kNetDatabaseQuery && request.password != m_UpdatePassword)
            refusal = kNetDatabaseIncorrectPassword;
        if (refusal)
        {
            m_Peer->Send(&refusal, 1, kNetHighPriority, kNetReliableOrdered, 0, from);
            return;
        }
        NetTable& rows = table->second;
        if (request.kind == kNetDatabaseUpdateRow)
        {
            NetTableRow row;
            row.rowId = m_NextRowId++;
            for (const DatabaseCellUpdate& update : request.cells)
            {
                if (rows.ColumnIndex(update.columnName) < 0)
                {
                    rows.columns.push_back({update.columnName, update.columnType});
                    for (NetTableRow& other : rows.rows)
                        other.cells.emplace_back();
                }
                row.cells.resize(rows.columns.size());
                row.cells[rows.ColumnIndex(update.columnName)] = update.cell;
            }
            rows.rows.push_back(row);
        }
        else if (request.kind == kNetDatabaseRemoveRow)
        {
            for (size_t i = 0; i < rows.rows.size(); ++i)
                if (rows.rows[i].rowId == request.rowId)
                    rows.rows.erase(rows.rows.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            BitStream answer;
            answer.WriteUInt8(kNetDatabaseQueryReply);
            rows.Serialize(answer);
            m_Peer->Send(answer, kNetHighPriority, kNetReliableOrdered, 0, from);
        }
    }

    NetPeer* m_Peer;
    std::map<uint64_t, NetAddress> m_Connected;
    uint32_t m_NextRowId = 1;
};

class PluginTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        for (NetPeer* client : m_Clients)
            NetPeer::Destroy(client);
    }

    NetPeer* ConnectClient()
    {
        NetPeer* client = NetPeer::Create();
        m_Clients.push_back(client);
        EXPECT_TRUE(client->Startup(4, 0, 0, 2));
        EXPECT_TRUE(client->Connect("127.0.0.1", m_Responder.Address().port, "", 0));
        EXPECT_TRUE(WaitFor(*client, kNetConnectionRequestAccepted, 5000, nullptr, nullptr, Serve()));
        // The responder learns of it too.
        for (int i = 0; i < 50; ++i, NetPeer::Sleep(2))
            m_Responder.Serve();
        return client;
    }

    std::function<void()> Serve()
    {
        return [this] { m_Responder.Serve(); };
    }

    Responder m_Responder;
    std::vector<NetPeer*> m_Clients;
};

TEST_F(PluginTest, NatTypeDetectionDeliversTheServersAnswer)
{
    NetPeer* client = ConnectClient();
    NatTypeDetectionClient detection;
    EXPECT_FALSE(detection.DetectNATType(m_Responder.Address())) << "not attached";
    client->AttachPlugin(&detection);
    ASSERT_TRUE(detection.DetectNATType(m_Responder.Address()));
    Received result;
    ASSERT_TRUE(WaitFor(*client, kNetNatTypeDetectionResult, 5000, &result, nullptr, Serve()));
    ASSERT_EQ(result.bytes.size(), 2u);
    // The client reports its interface address; the responder sees it from loopback.
    const bool seenAsReported = client->GetInternalID() == client->GetExternalID(m_Responder.Address());
    EXPECT_EQ(result.bytes[1], seenAsReported ? kNetNatNone : kNetNatPortRestricted);
    client->DetachPlugin(&detection);
}

TEST_F(PluginTest, PunchThroughReachesTheOtherPeerOnBothSides)
{
    NetPeer* a = ConnectClient();
    NetPeer* b = ConnectClient();
    NatPunchthroughClient punchA, punchB;
    a->AttachPlugin(&punchA);
    b->AttachPlugin(&punchB);
    // The target takes introductions from the facilitator it is connected to.
    punchB.SetFacilitator(m_Responder.Address());
    ASSERT_TRUE(punchA.OpenNAT(b->GetMyGUID(), m_Responder.Address()));
    Received atA, atB;
    ASSERT_TRUE(WaitFor(*a, kNetNatPunchthroughSucceeded, 5000, &atA, nullptr,
                        [&]
                        {
                            m_Responder.Serve();
                            WaitFor(*b, kNetNatPunchthroughSucceeded, 0, &atB);
                        }));
    if (atB.bytes.empty())
    {
        ASSERT_TRUE(WaitFor(*b, kNetNatPunchthroughSucceeded, 5000, &atB));
    }
    EXPECT_EQ(atA.bytes, (std::vector<uint8_t>{kNetNatPunchthroughSucceeded, 1}));
    EXPECT_EQ(atA.guid, b->GetMyGUID());
    EXPECT_EQ(atA.sender.port, b->GetInternalID().port);
    EXPECT_EQ(atB.bytes, (std::vector<uint8_t>{kNetNatPunchthroughSucceeded, 0}));
    EXPECT_EQ(atB.guid, a->GetMyGUID());
    a->DetachPlugin(&punchA);
    b->DetachPlugin(&punchB);
}

TEST(NatPunchthroughClientTest, OnlyTheFacilitatorStartsAPunchAndOnlyForWhatThisPeerAsked)
{
    NetPeer* peer = NetPeer::Create();
    NatPunchthroughClient punch;
    peer->AttachPlugin(&punch);
    NetAddress facilitator, stranger, target;
    facilitator.FromString("127.0.0.1:50005");
    stranger.FromString("127.0.0.1:40000");
    target.FromString("10.0.0.9:25000");
    punch.SetFacilitator(facilitator);
    struct Case
    {
        const char* what;
        const NetAddress* from;
        bool asked;
        bool starts;
    } cases[] = {
        {"an introduction from another peer", &stranger, false, false},
        {"one saying this peer asked, when it never did", &facilitator, true, false},
        {"the facilitator's introduction of a peer that asked", &facilitator, false, true},
    };
    for (const Case& c : cases)
    {
        NetGuid guid;
        guid.g = 77;
        BitStream connectAt;
        connectAt.WriteUInt8(kNetNatConnectAt);
        connectAt.WriteUInt64(guid.g);
        target.Write(connectAt);
        connectAt.WriteBit(c.asked);
        NetPacket* introduction =
            NetPeer::AllocatePacket(connectAt.GetData(), connectAt.GetNumberOfBytesUsed(), *c.from, guid);
        EXPECT_TRUE(punch.OnReceive(*introduction)) << c.what;
        delete introduction;
        // A running punch takes the target's pong as its success.
        const uint8_t pongBytes[9] = {kNetPong};
        NetPacket* pong = NetPeer::AllocatePacket(pongBytes, sizeof(pongBytes), target, guid);
        EXPECT_EQ(punch.OnReceive(*pong), c.starts) << c.what;
        delete pong;
    }
    peer->DetachPlugin(&punch);
    NetPeer::Destroy(peer);
}

TEST_F(PluginTest, PunchThroughToAnUnknownOrSilentPeerFails)
{
    NetPeer* a = ConnectClient();
    NatPunchthroughClient punch;
    a->AttachPlugin(&punch);
    NetGuid stranger;
    stranger.g = 42;
    ASSERT_TRUE(punch.OpenNAT(stranger, m_Responder.Address()));
    Received notConnected;
    ASSERT_TRUE(WaitFor(*a, kNetNatTargetNotConnected, 5000, &notConnected, nullptr, Serve()));
    EXPECT_EQ(notConnected.bytes, (std::vector<uint8_t>{kNetNatTargetNotConnected, 0, 0, 0, 0, 0, 0, 0, 42}));

    // A peer at an address where nothing listens never answers the punches.
    NetPeer* gone = NetPeer::Create();
    gone->Startup(1, 0, 0, 2);
    const uint16_t silentPort = gone->GetInternalID().port;
    NetPeer::Destroy(gone);
    m_Responder.SendConnectAt(a->GetExternalID(m_Responder.Address()), stranger, Loopback(silentPort), true);
    Received failed;
    ASSERT_TRUE(WaitFor(*a, kNetNatPunchthroughFailed, 5000, &failed));
    EXPECT_EQ(failed.bytes, (std::vector<uint8_t>{kNetNatPunchthroughFailed, 0x80}));
    EXPECT_EQ(failed.sender.port, silentPort);
    a->DetachPlugin(&punch);
}

TEST_F(PluginTest, TheDatabaseClientUpdatesQueriesAndRemovesRows)
{
    NetPeer* client = ConnectClient();
    LightweightDatabaseClient database;
    client->AttachPlugin(&database);
    DatabaseCellUpdate cells[2];
    cells[0].columnName = "NAME";
    cells[0].columnType = kNetStringColumn;
    cells[0].cell.SetString("Room of two");
    cells[1].columnName = "port";
    cells[1].columnType = kNetNumericColumn;
    cells[1].cell.SetNumber(25000);
    ASSERT_TRUE(database.UpdateRow("Norvo-Test", "upd", 1, nullptr, cells, 2, m_Responder.Address()));
    cells[1].cell.SetNumber(25001);
    ASSERT_TRUE(database.UpdateRow("Norvo-Test", "upd", 1, nullptr, cells, 2, m_Responder.Address()));
    ASSERT_TRUE(database.QueryTable("Norvo-Test", "", m_Responder.Address()));

    Received reply;
    ASSERT_TRUE(WaitFor(*client, kNetDatabaseQueryReply, 5000, &reply, nullptr, Serve()));
    BitStream stream(reply.bytes.data(), reply.bytes.size());
    stream.IgnoreBits(8);
    NetTable table;
    ASSERT_TRUE(table.Deserialize(stream));
    ASSERT_EQ(table.rows.size(), 2u);
    ASSERT_EQ(table.ColumnIndex("port"), 1);
    EXPECT_EQ(table.rows[1].cells[1].i, 25001.0);
    EXPECT_EQ(std::string(table.rows[0].cells[0].c.begin(), table.rows[0].cells[0].c.end()), "Room of two");
    EXPECT_EQ(table.rows[0].cells[0].i, 11.0) << "a text cell's number is its size";

    ASSERT_TRUE(database.RemoveRow("Norvo-Test", "upd", table.rows[0].rowId, m_Responder.Address()));
    ASSERT_TRUE(database.QueryTable("Norvo-Test", "", m_Responder.Address()));
    ASSERT_TRUE(WaitFor(*client, kNetDatabaseQueryReply, 5000, &reply, nullptr, Serve()));
    BitStream after(reply.bytes.data(), reply.bytes.size());
    after.IgnoreBits(8);
    ASSERT_TRUE(table.Deserialize(after));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells[1].i, 25001.0);

    ASSERT_TRUE(database.QueryTable("No-Such-Game", "", m_Responder.Address()));
    EXPECT_TRUE(WaitFor(*client, kNetDatabaseUnknownTable, 5000, nullptr, nullptr, Serve()));
    ASSERT_TRUE(database.RemoveRow("Norvo-Test", "wrong", 2, m_Responder.Address()));
    EXPECT_TRUE(WaitFor(*client, kNetDatabaseIncorrectPassword, 5000, nullptr, nullptr, Serve()));
    client->DetachPlugin(&database);
}

TEST(NetTable, DamagedTablesAndRequestsAreRefused)
{
    NetTable table;
    table.columns = {{"a", kNetBinaryColumn}};
    NetTableRow row;
    row.cells.resize(1);
    row.cells[0].SetString("xyz");
    table.rows = {row};
    BitStream whole;
    table.Serialize(whole);
    for (uint32_t cut = 0; cut + 8 < whole.GetNumberOfBitsUsed(); cut += 8)
    {
        BitStream partial;
        partial.WriteBits(whole.GetData(), cut);
        NetTable back;
        EXPECT_FALSE(back.Deserialize(partial)) << cut;
        EXPECT_TRUE(back.rows.empty() && back.columns.empty());
    }
    const uint8_t unknown[3] = {99, 0, 0};
    BitStream request(unknown, 3);
    DatabaseRequest parsed;
    EXPECT_FALSE(ReadDatabaseRequest(request, parsed));
}
} // namespace
