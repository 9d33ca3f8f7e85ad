/*
 * Runs real NetPeer objects against each other over loopback and checks what each side's caller
 * gets: connection news, messages, remote calls, pongs and goodbyes. The fixture starts a server
 * for each test and owns the clients started through it; most tests connect with ConnectClient,
 * send, and then poll the receiving peer until a deadline. Numbered messages show loss, repetition
 * and wrong order, while a marker with another id, sent last, tells a test when to look at what
 * came before it. The NetSessionCrypto tests use the key and sealing functions directly, without
 * any peer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetSessionCrypto.h"
#include "Tests/Platform/NetKit/PeerTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The tests also use this id plus 1 and plus 2 for markers and urgent messages, so 200 to 202 must
// stay clear of the ids the kit uses for itself.
const uint8_t kTestMessage = 200;

// Gives each test a fresh server and a list of clients that are destroyed with it. The tests use
// no fixed port: the server's is read back after Startup, so runs side by side do not collide over
// one.
class NetPeerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Server = NetPeer::Create();
        ASSERT_TRUE(m_Server->Startup(8, 0, 0, 2));
        // No test here has more than three clients connected at once, so this limit only matters
        // where a test lowers it.
        m_Server->SetMaximumIncomingConnections(4);
        m_Port = m_Server->GetInternalID().port;
        ASSERT_NE(m_Port, 0);
    }
    // The fixture owns the server and every client in m_Clients, so a test may close or shut down
    // a client but must not destroy it, or it would be destroyed twice. GoogleTest calls this even
    // when SetUp or the test body stopped at a failed assertion.
    void TearDown() override
    {
        for (NetPeer* client : m_Clients)
            NetPeer::Destroy(client);
        NetPeer::Destroy(m_Server);
    }

    NetPeer* StartClient()
    {
        NetPeer* client = NetPeer::Create();
        // Listed before Startup is checked, so a client that fails to start is still destroyed.
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        m_Clients.push_back(client);
        EXPECT_TRUE(client->Startup(2, 0, 0, 2));
        return client;
    }

    // Connects a new client and waits for both sides to hear of it.
    NetPeer* ConnectClient()
    {
        NetPeer* client = StartClient();
        EXPECT_TRUE(client->Connect("127.0.0.1", m_Port, "", 0));
        // Acceptance on the client does not mean that the server's caller has heard of it yet.
        // Waiting for both lets a test query or send from either side straight away, and takes
        // both pieces of news out of the queues.
        EXPECT_TRUE(WaitFor(*client, kNetConnectionRequestAccepted, 5000));
        EXPECT_TRUE(WaitFor(*m_Server, kNetNewIncomingConnection, 5000));
        return client;
    }

    // Sends count reliable ordered messages numbered from 0 to the server.
    void SendNumbered(NetPeer& client, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            BitStream message;
            message.WriteUInt8(kTestMessage);
            message.WriteUInt32(i);
            // A failed ASSERT leaves only this helper, not the test that called it; the test then
            // goes on and its count of received messages comes out short as well.
            ASSERT_TRUE(client.Send(message, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port)));
        }
    }

    // Receives on the server (or another peer) until count numbered messages, and a goodbye when one
    // is awaited, have arrived or the time runs out; the numbers must come in order. Returns how many
    // came.
    uint32_t ReceiveNumbered(uint32_t count, bool awaitGoodbye, bool* goodbye = nullptr, NetPeer* receiver = nullptr)
    {
        // Without a receiver the server is read; the tests in which the server is the sender pass
        // a client instead.
        NetPeer& peer = receiver ? *receiver : *m_Server;
        uint32_t next = 0;
        bool saidGoodbye = false;
        // This is only a limit for a run that has gone wrong, generous enough for slow machines; a
        // good run ends as soon as everything awaited is there.
        const uint64_t until = NetPeer::GetTime() + 60000;
        // Reaching the count is not enough when a goodbye is awaited: the loop then runs on until
        // that has come too.
        while ((next < count || (awaitGoodbye && !saidGoodbye)) && NetPeer::GetTime() < until)
        {
            while (NetPacket* packet = peer.Receive())
            {
                BitStream stream(packet->data, packet->length);
                uint8_t id = 0;
                uint32_t sequence = 0;
                // The order of the conditions matters: the number is read only after the id has
                // matched, so connection news and other messages pass by without being counted or
                // reported.
                if (stream.ReadUInt8(id) && id == kTestMessage && stream.ReadUInt32(sequence))
                {
                    if (sequence != next)
                    {
                        ADD_FAILURE() << "message " << sequence << " arrived where " << next << " was due";
                        peer.DeallocatePacket(packet);
                        // The first number out of turn ends the count: after 0, 1, 3 the result is
                        // 2. The packet is given back before leaving, and *goodbye is not written
                        // on this path, so callers set it beforehand.
                        return next;
                    }
                    ++next;
                }
                saidGoodbye = saidGoodbye || id == kNetDisconnectionNotification;
                peer.DeallocatePacket(packet);
            }
            // Gives the peers' own threads time to work instead of spinning on an empty queue.
            NetPeer::Sleep(1);
        }
        if (goodbye)
            *goodbye = saidGoodbye;
        return next;
    }

    NetPeer* m_Server = nullptr;
    std::vector<NetPeer*> m_Clients;
    // Known only after Startup, when SetUp reads it back from the server.
    uint16_t m_Port = 0;
};

TEST_F(NetPeerTest, ConnectingGivesAcceptedAndNewIncomingWithEachOthersGuid)
{
    NetPeer* client = StartClient();
    // -1 stands for no measured ping. After the connection is made the same call must give 0 or
    // more, although the test never asks for a ping itself.
    EXPECT_EQ(client->GetLastPing(Loopback(m_Port)), -1);
    ASSERT_TRUE(client->Connect("127.0.0.1", m_Port, "", 0));
    Received accepted, incoming;
    ASSERT_TRUE(WaitFor(*client, kNetConnectionRequestAccepted, 5000, &accepted));
    ASSERT_TRUE(WaitFor(*m_Server, kNetNewIncomingConnection, 5000, &incoming));
    EXPECT_EQ(accepted.sender, Loopback(m_Port));
    EXPECT_EQ(accepted.guid, m_Server->GetMyGUID());
    EXPECT_EQ(incoming.guid, client->GetMyGUID());
    EXPECT_NE(client->GetMyGUID(), m_Server->GetMyGUID());
    EXPECT_TRUE(client->IsConnected(Loopback(m_Port)));
    // The address is the one reported with the news, so this also checks that the server's caller
    // can use it as it stands to look up the connection and its guid.
    EXPECT_TRUE(m_Server->IsConnected(incoming.sender));
    EXPECT_EQ(m_Server->GetGuidFromSystemAddress(incoming.sender), client->GetMyGUID());
    EXPECT_EQ(m_Server->NumberOfConnections(), 1);
    EXPECT_GE(client->GetLastPing(Loopback(m_Port)), 0);
    // The server saw the client from loopback at the client's port.
    EXPECT_EQ(client->GetExternalID(Loopback(m_Port)).ToString(), incoming.sender.ToString());
}

TEST_F(NetPeerTest, TenThousandReliableOrderedMessagesArriveInOrder)
{
    NetPeer* client = ConnectClient();
    // Everything is sent before the server's caller takes anything, so the messages have to queue
    // up on the way without loss.
    SendNumbered(*client, 10000);
    EXPECT_EQ(ReceiveNumbered(10000, false), 10000u);
}

// How the server sends each message to every client.
enum class ToEveryClient
{
    SendsInARow,
    OneSendToAll,
    OneSendToAllInABurst,
    OneSendToSecureAndPlainClients,
};

// WithParamInterface is used rather than TestWithParam because NetPeerTest already derives from
// ::testing::Test, and TestWithParam would bring in a second Test base.
class NetPeerToEveryClientTest : public NetPeerTest, public ::testing::WithParamInterface<ToEveryClient>
{
};

TEST_P(NetPeerToEveryClientTest, TheSameMessagesSentToSeveralClientsReachEachOfThemInOrder)
{
    // Each message goes to every client, as a state update does, in a burst large enough that much of it
    // still waits with the server for room when the server shuts down: every client gets all of it, whole
    // and in order, ahead of the goodbye. A send to several targets skips one that is not connected.
    const ToEveryClient form = GetParam();
    std::vector<NetPeer*> clients;
    std::vector<NetAddress> addresses;
    for (int i = 0; i < 3; ++i)
    {
        // The first client's session is sealed, the others' plain: one packet may not serve both.
        if (form == ToEveryClient::OneSendToSecureAndPlainClients)
            i == 0 ? m_Server->InitializeSecurity() : m_Server->DisableSecurity();
        // Security is switched just before each connection and must apply only to those made
        // afterwards: the first client stays sealed although the server turns security off for the
        // second. The check after the loop makes sure of that mix, without which this form would
        // test nothing of its own.
        clients.push_back(ConnectClient());
        addresses.push_back(Loopback(clients.back()->GetInternalID().port));
    }
    if (form == ToEveryClient::OneSendToSecureAndPlainClients)
    {
        ASSERT_TRUE(m_Server->IsSecure(addresses[0]) && !m_Server->IsSecure(addresses[1]));
    }
    std::vector<NetAddress> targets = addresses;
    // The dead address sits second of four, not last, so skipping it must not end the send early.
    // Each send to the list then reports 3, the number of connected targets.
    targets.insert(targets.begin() + 1, Loopback(1)); // no one there
    {
        // The optional holds a burst in one form only. Its scope closes before Shutdown, so in
        // that form the 5000 messages are released together and the server shuts down right behind
        // them.
        std::optional<NetSendBurst> burst;
        if (form == ToEveryClient::OneSendToAllInABurst)
            burst.emplace(*m_Server);
        for (uint32_t i = 0; i < 5000; ++i)
        {
            BitStream message;
            message.WriteUInt8(kTestMessage);
            message.WriteUInt32(i);
            if (form == ToEveryClient::SendsInARow)
            {
                for (const NetAddress& address : addresses)
                    ASSERT_TRUE(m_Server->Send(message, kNetHighPriority, kNetReliableOrdered, 0, address));
            }
            else
                ASSERT_EQ(
                    m_Server->Send(message, kNetHighPriority, kNetReliableOrdered, 0, targets.data(), targets.size()),
                    addresses.size());
        }
    }
    // Called before any client has read a message, so the goodbye is asked for while the backlog
    // is still on its way.
    m_Server->Shutdown(2000, 0, kNetLowPriority);
    // The clients are read one after another; what arrives for the later ones waits in their own
    // peers meanwhile.
    for (NetPeer* client : clients)
        EXPECT_EQ(ReceiveNumbered(5000, true, nullptr, client), 5000u);
}

std::string FormName(const ::testing::TestParamInfo<ToEveryClient>& info)
{
    // Indexed by the enumerator's value, so the names must keep the order of ToEveryClient:
    // OneSendToAllInABurst is 2 and picks the third. A new enumerator needs a name here, or the
    // lookup runs past the end. GoogleTest wants these names unique and made of letters, digits
    // and underscores.
    static const char* const kNames[] = {"SendsInARow", "OneSendToAll", "OneSendToAllInABurst",
                                         "OneSendToSecureAndPlainClients"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Forms, NetPeerToEveryClientTest,
                         ::testing::Values(ToEveryClient::SendsInARow, ToEveryClient::OneSendToAll,
                                           ToEveryClient::OneSendToAllInABurst,
                                           ToEveryClient::OneSendToSecureAndPlainClients),
                         FormName);

TEST_F(NetPeerTest, ABurstsSendsStayWithThePeerUntilItsOutermostEndThenArriveInOrder)
{
    NetPeer* client = ConnectClient();
    const NetAddress clientSeenByServer = Loopback(client->GetInternalID().port);
    {
        NetSendBurst outer(*client);
        {
            // A nested burst ends first and must release nothing, because the outer one is still
            // open; only the count of open bursts reaching its end may let the sends go.
            NetSendBurst inner(*client);
            SendNumbered(*client, 60);
            BitStream message;
            message.WriteUInt8(kTestMessage);
            // Holding a message back must not hide a bad target: the result is known at the call,
            // not at the end of the burst.
            EXPECT_FALSE(client->Send(message, kNetHighPriority, kNetReliableOrdered, 0, Loopback(1)))
                << "no one there, in a burst as outside one";
        }
        // Long enough for the client's thread to pass a few times on its own timers.
        NetPeer::Sleep(400);
        // Read after the inner burst has closed and the pause has passed, so neither the inner end
        // nor a timer of the service thread has let anything out.
        EXPECT_EQ(m_Server->GetWaitingMessages(clientSeenByServer), 0u) << "nothing left before the burst's end";
    }
    EXPECT_EQ(ReceiveNumbered(60, false), 60u);
}

// How a client says goodbye to the server while a burst of its sends is still open.
enum class GoodbyeInABurst
{
    CloseConnection,
    Shutdown,
};

class NetPeerGoodbyeInABurstTest : public NetPeerTest, public ::testing::WithParamInterface<GoodbyeInABurst>
{
};

// Runs once for each way of leaving. Both are called with 500 sends still held by the open burst,
// so the goodbye itself has to let them go first, without waiting for the burst to end.
TEST_P(NetPeerGoodbyeInABurstTest, TheBurstsSendsArriveAheadOfTheGoodbyeAndNoneFollowsIt)
{
    NetPeer* client = ConnectClient();
    const NetAddress server = Loopback(m_Port);
    {
        NetSendBurst burst(*client);
        SendNumbered(*client, 500);
        if (GetParam() == GoodbyeInABurst::CloseConnection)
            client->CloseConnection(server, true);
        else
            client->Shutdown(2000);
        BitStream late;
        late.WriteUInt8(kTestMessage);
        // 500 is the next number in line after 0 to 499. Were this message to arrive ahead of the
        // goodbye, ReceiveNumbered would return 501 and the check for 500 would fail.
        late.WriteUInt32(500);
        EXPECT_FALSE(client->Send(late, kNetHighPriority, kNetReliableOrdered, 0, server))
            << "the connection is gone, in a burst as outside one";
    }
    bool goodbye = false;
    EXPECT_EQ(ReceiveNumbered(500, true, &goodbye), 500u);
    EXPECT_TRUE(goodbye);
}

INSTANTIATE_TEST_SUITE_P(Goodbyes, NetPeerGoodbyeInABurstTest,
                         ::testing::Values(GoodbyeInABurst::CloseConnection, GoodbyeInABurst::Shutdown),
                         [](const ::testing::TestParamInfo<GoodbyeInABurst>& info)
                         { return info.param == GoodbyeInABurst::CloseConnection ? "CloseConnection" : "Shutdown"; });

TEST_F(NetPeerTest, AConnectionMadeWhileABurstIsOpenIsReachedByItsLaterSends)
{
    NetPeer* client = StartClient();
    {
        // Opened before there is any connection, so the burst cannot rely on a list of connections
        // taken at its start. The handshake must also get through while it is open, or the wait
        // for acceptance would run out.
        NetSendBurst burst(*client);
        ASSERT_TRUE(client->Connect("127.0.0.1", m_Port, "", 0));
        ASSERT_TRUE(WaitFor(*client, kNetConnectionRequestAccepted, 5000));
        SendNumbered(*client, 3);
    }
    // The server's news of the connection was not awaited above; ReceiveNumbered passes over it
    // because its id is another one.
    EXPECT_EQ(ReceiveNumbered(3, false), 3u);
}

TEST_F(NetPeerTest, MessagesOfEverySizeArriveWholeAndInOrder)
{
    NetPeer* client = ConnectClient();
    // Around the packet's own room for small messages (48 bytes), a datagram and ENet's fragments.
    const size_t kSizes[] = {1, 2, 48, 49, 1400, 5000, 3, 48};
    std::vector<std::vector<uint8_t>> sent;
    for (size_t size : kSizes)
    {
        std::vector<uint8_t> message(size);
        message[0] = kTestMessage;
        // The filling depends on both size and position, so a message that is cut, mixed up or
        // joined from wrong pieces differs. Byte 1 of the 48-byte message is 48 * 31 + 7 = 1495,
        // stored as 215; in the 49-byte one it is 1526, stored as 246.
        for (size_t i = 1; i < size; ++i)
            message[i] = static_cast<uint8_t>(size * 31 + i * 7);
        ASSERT_TRUE(client->Send(message.data(), static_cast<uint32_t>(size), kNetHighPriority, kNetReliableOrdered, 0,
                                 Loopback(m_Port)));
        sent.push_back(message);
    }
    // Sent on the same ordered channel as the others, so once this marker arrives all of them must
    // have arrived before it.
    BitStream last;
    last.WriteUInt8(kTestMessage + 1);
    ASSERT_TRUE(client->Send(last, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port)));
    std::vector<Received> arrived;
    ASSERT_TRUE(WaitFor(*m_Server, kTestMessage + 1, 5000, nullptr, &arrived));
    std::vector<std::vector<uint8_t>> received;
    for (const Received& message : arrived)
        if (message.bytes[0] == kTestMessage)
            received.push_back(message.bytes);
    // One comparison covers the number of messages, their order, their lengths and every byte.
    EXPECT_EQ(received, sent);
}

// Filled by RecordCall and kept between tests, so a test that registers the handler clears both
// lists first. Entry i here belongs to entry i of g_CallParameters.
std::vector<NetRpcCall> g_Calls;
std::vector<std::vector<uint8_t>> g_CallParameters;

void RecordCall(const NetRpcCall& call)
{
    g_Calls.push_back(call);
    // The bytes are copied while the call is running, since the recorded NetRpcCall holds only a
    // pointer to them. Bits are rounded up to whole bytes: 33 bits give (33 + 7) / 8 = 5 bytes,
    // and 0 bits give none.
    g_CallParameters.emplace_back(call.input, call.input + (call.numberOfBitsOfData + 7) / 8);
}

TEST_F(NetPeerTest, NamedRemoteCallsRunTheirHandlerWithParametersAndTimeStamp)
{
    g_Calls.clear();
    g_CallParameters.clear();
    m_Server->RegisterRpc("SetScore", RecordCall);
    NetPeer* client = ConnectClient();
    BitStream parameters;
    parameters.WriteUInt32(77);
    parameters.Write1(); // 33 bits
    const uint64_t sent = NetPeer::GetTime();
    ASSERT_TRUE(
        client->RPC("SetScore", &parameters, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port), &sent));
    // Both the parameters and the time stamp may be null: the handler still runs, with 0 bits of
    // data and hasTimestamp false.
    ASSERT_TRUE(client->RPC("SetScore", nullptr, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port), nullptr));
    BitStream marker;
    marker.WriteUInt8(kTestMessage);
    // On the same ordered channel as the two calls, so when the marker is received both calls have
    // been through the server's Receive and their handlers have run.
    client->Send(marker, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port));
    ASSERT_TRUE(WaitFor(*m_Server, kTestMessage, 5000));

    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[0].functionName, "SetScore");
    EXPECT_EQ(g_Calls[0].numberOfBitsOfData, 33u);
    // The number 77 travels as four bytes with the highest first, and the single bit after it
    // lands in the top of a fifth byte, which gives 0x80.
    EXPECT_EQ(g_CallParameters[0], (std::vector<uint8_t>{0, 0, 0, 77, 0x80}));
    ASSERT_TRUE(g_Calls[0].hasTimestamp);
    // Both peers run on this machine's clock: the stamp comes back within the transit time.
    EXPECT_NEAR(static_cast<double>(g_Calls[0].remoteTimestamp), static_cast<double>(sent), 250.0);
    EXPECT_EQ(g_Calls[0].recipient, m_Server);
    EXPECT_FALSE(g_Calls[1].hasTimestamp);
    EXPECT_EQ(g_Calls[1].numberOfBitsOfData, 0u);
}

TEST_F(NetPeerTest, AnUnregisteredCallIsReportedAndRawReceiveHandsCallsOut)
{
    NetPeer* client = ConnectClient();
    ASSERT_TRUE(client->RPC("Missing", nullptr, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port), nullptr));
    const uint64_t until = NetPeer::GetTime() + 5000;
    NetPacket* packet = nullptr;
    // ReceiveRaw returns null while nothing waits. ConnectClient has already taken the connection
    // news, so the first packet to come out is the call.
    while (!packet && NetPeer::GetTime() < until)
        packet = m_Server->ReceiveRaw();
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->data[0], kNetRpc);
    // HandleRpcPacket reports trouble as a text and success as an empty one, so a caller that
    // takes packets raw can decide what to do with a failed call.
    EXPECT_EQ(m_Server->HandleRpcPacket(packet->data, packet->length, packet->systemAddress),
              "Remote call \"Missing\" is not registered");
    const uint8_t truncated[3] = {kNetRpc, 9, 'x'};
    EXPECT_NE(m_Server->HandleRpcPacket(truncated, 3, packet->systemAddress), "");
    // Given back only here because the checks above still use the packet's data and its sender's
    // address.
    m_Server->DeallocatePacket(packet);
}

TEST_F(NetPeerTest, TheExtendedCallCarriesTheProxyIdAndFinalReceiverAheadOfTheCall)
{
    g_Calls.clear();
    g_CallParameters.clear();
    m_Server->RegisterRpc("Relayed", RecordCall);
    NetPeer* client = ConnectClient();
    NetAddress finalReceiver;
    ASSERT_TRUE(finalReceiver.FromString("10.0.0.7:4000"));
    const uint8_t kProxyWrapper = 133;
    // With the last two arguments the call is wrapped: the given id and the final receiver's
    // address go in front. The server's Receive then hands it out as a message with that id
    // instead of running the handler.
    ASSERT_TRUE(client->RPC("Relayed", nullptr, kNetHighPriority, kNetReliableOrdered, 0, Loopback(m_Port), nullptr,
                            kProxyWrapper, finalReceiver));
    Received wrapped;
    ASSERT_TRUE(WaitFor(*m_Server, kProxyWrapper, 5000, &wrapped));
    BitStream stream(wrapped.bytes.data(), wrapped.bytes.size());
    // Past the id of 8 bits comes the address in 6 bytes, so the wrapped call starts at byte 1 + 6
    // = 7, the offset passed to HandleRpcPacket below.
    stream.IgnoreBits(8);
    NetAddress readBack;
    ASSERT_TRUE(readBack.Read(stream));
    EXPECT_EQ(readBack, finalReceiver);
    // What follows is an ordinary call, as the proxy hands it on.
    EXPECT_EQ(m_Server->HandleRpcPacket(wrapped.bytes.data() + 7, static_cast<uint32_t>(wrapped.bytes.size() - 7),
                                        wrapped.sender),
              "");
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].functionName, "Relayed");
}

TEST_F(NetPeerTest, UnreliableSequencedMessagesNeverArriveOutOfOrder)
{
    NetPeer* client = ConnectClient();
    for (uint32_t i = 0; i < 200; ++i)
    {
        BitStream message;
        message.WriteUInt8(kTestMessage);
        message.WriteUInt32(i);
        ASSERT_TRUE(client->Send(message, kNetHighPriority, kNetUnreliableSequenced, 3, Loopback(m_Port)));
    }
    BitStream last;
    last.WriteUInt8(kTestMessage + 1);
    ASSERT_TRUE(client->Send(last, kNetHighPriority, kNetReliableOrdered, 3, Loopback(m_Port)));
    std::vector<Received> arrived;
    ASSERT_TRUE(WaitFor(*m_Server, kTestMessage + 1, 5000, nullptr, &arrived));
    // Starts below the first number so that message 0 passes the strict comparison.
    int64_t previous = -1;
    size_t count = 0;
    for (const Received& message : arrived)
    {
        if (message.bytes[0] != kTestMessage)
            continue;
        const int64_t sequence =
            message.bytes[1] << 24 | message.bytes[2] << 16 | message.bytes[3] << 8 | message.bytes[4];
        // Gaps are fine for this kind, going back is not: 0, 1, 4 passes, while 4, 3 fails, and so
        // does the same number twice.
        EXPECT_GT(sequence, previous);
        previous = sequence;
        ++count;
    }
    // Without this, a run in which every message was lost would pass without having compared
    // anything.
    EXPECT_GT(count, 0u);
    // Channels count from 0, so kNetOrderingChannels is the first number out of range, and Send
    // refuses it although the connection is open.
    EXPECT_FALSE(client->Send(last, kNetHighPriority, kNetReliable, kNetOrderingChannels, Loopback(m_Port)))
        << "there are 32 ordering channels";
}

TEST_F(NetPeerTest, AWrongPasswordIsRefusedWith23)
{
    m_Server->SetIncomingPassword("secret", 6);
    EXPECT_EQ(m_Server->GetIncomingPassword(), "secret");
    NetPeer* wrong = StartClient();
    // Same length and only the last letter's case differs, so a comparison that stopped early or
    // ignored case would let it in. Connect still returns true, since it only starts the attempt;
    // the refusal comes later as a message.
    ASSERT_TRUE(wrong->Connect("127.0.0.1", m_Port, "secreT", 6));
    EXPECT_TRUE(WaitFor(*wrong, kNetInvalidPassword, 5000));
    EXPECT_FALSE(wrong->IsConnected(Loopback(m_Port)));

    NetPeer* right = StartClient();
    ASSERT_TRUE(right->Connect("127.0.0.1", m_Port, "secret", 6));
    EXPECT_TRUE(WaitFor(*right, kNetConnectionRequestAccepted, 5000));
    std::vector<Received> serverSaw;
    EXPECT_TRUE(WaitFor(*m_Server, kNetNewIncomingConnection, 5000, nullptr, &serverSaw));
    // The refused client must not be counted, so only the second one shows.
    EXPECT_EQ(m_Server->NumberOfConnections(), 1);
}

TEST_F(NetPeerTest, AFullServerRefusesWith18)
{
    // Lowered while the server is already running; the new limit must hold for the connections
    // that follow.
    m_Server->SetMaximumIncomingConnections(1);
    ConnectClient();
    NetPeer* second = StartClient();
    ASSERT_TRUE(second->Connect("127.0.0.1", m_Port, "", 0));
    EXPECT_TRUE(WaitFor(*second, kNetNoFreeIncomingConnections, 5000));
    EXPECT_EQ(m_Server->NumberOfConnections(), 1);
}

TEST_F(NetPeerTest, ClosingWithNotificationGives19)
{
    NetPeer* client = ConnectClient();
    client->CloseConnection(Loopback(m_Port), true);
    EXPECT_TRUE(WaitFor(*m_Server, kNetDisconnectionNotification, 5000));
    // By the time the caller takes the news, the connection must already be gone from the count.
    EXPECT_EQ(m_Server->NumberOfConnections(), 0);
    EXPECT_FALSE(client->IsConnected(Loopback(m_Port)));
}

TEST_F(NetPeerTest, MessagesSentJustBeforeAGoodbyeAllArriveAheadOfIt)
{
    // A burst this large is still partly with the peer, waiting for ENet to have room, when the
    // goodbye is asked for: none of it may be lost or overtaken by the 19.
    NetPeer* client = ConnectClient();
    SendNumbered(*client, 5000);
    client->CloseConnection(Loopback(m_Port), true);
    bool goodbye = false;
    EXPECT_EQ(ReceiveNumbered(5000, true, &goodbye), 5000u);
    EXPECT_TRUE(goodbye);
}

TEST_F(NetPeerTest, AServerThatShutsDownSaysGoodbyeToItsClients)
{
    NetPeer* client = ConnectClient();
    m_Server->Shutdown(100);
    // The server is inactive as soon as Shutdown returns, and the client must still get its
    // goodbye instead of waiting for a time-out.
    EXPECT_FALSE(m_Server->IsActive());
    EXPECT_TRUE(WaitFor(*client, kNetDisconnectionNotification, 5000));
    EXPECT_EQ(client->NumberOfConnections(), 0);
}

TEST_F(NetPeerTest, APeerThatVanishesIsLostWith20WithinTheTimeOut)
{
    m_Server->SetTimeoutTime(1000);
    NetPeer* client = ConnectClient();
    // Dropped without a word, as a killed process would.
    client->CloseConnection(Loopback(m_Port), false);
    // The time allowed is the sum of the steps: up to 500 ms until the next keep-alive and 1000 ms
    // of time-out make 1500, which leaves a second for a slow machine under the limit of 2500.
    const uint64_t start = NetPeer::GetTime();
    ASSERT_TRUE(WaitFor(*m_Server, kNetConnectionLost, 5000));
    // ENet notices a silent peer by its keep-alive (every 500 ms) going unanswered for the time-out.
    EXPECT_LT(NetPeer::GetTime() - start, 2500u);
    EXPECT_EQ(m_Server->NumberOfConnections(), 0);
}

TEST_F(NetPeerTest, AnUnconnectedPingIsAnsweredWith28AndTheSendTime)
{
    NetPeer* pinger = StartClient();
    const uint64_t before = NetPeer::GetTime();
    ASSERT_TRUE(pinger->Ping("127.0.0.1", m_Port));
    Received pong;
    ASSERT_TRUE(WaitFor(*pinger, kNetPong, 5000, &pong));
    // One byte of id and eight bytes of time.
    ASSERT_EQ(pong.bytes.size(), 9u);
    BitStream stream(pong.bytes.data(), pong.bytes.size());
    stream.IgnoreBits(8);
    uint64_t sent = 0;
    ASSERT_TRUE(stream.ReadUInt64(sent));
    // The time in the pong is the pinger's own, sent back by the server, so it must lie between
    // the moment before the ping and now. The difference to now is the round trip.
    EXPECT_GE(sent, before);
    EXPECT_LE(sent, NetPeer::GetTime());
    EXPECT_EQ(pong.sender, Loopback(m_Port));
    EXPECT_EQ(m_Server->NumberOfConnections(), 0);
}

TEST_F(NetPeerTest, ASecureSessionCarriesEveryKindSealedBothWays)
{
    // Only the server asks for security; the client never does and still ends up with a sealed
    // session.
    m_Server->InitializeSecurity();
    NetPeer* client = ConnectClient();
    const NetAddress server = Loopback(m_Port);
    EXPECT_TRUE(client->IsSecure(server));
    const int kinds[] = {kNetUnreliableSequenced, kNetReliable, kNetReliableOrdered};
    for (int reliability : kinds)
    {
        BitStream message;
        message.WriteUInt8(kTestMessage);
        // The kind is also the content, so the last of the four bytes tells which round of the
        // loop a message belongs to.
        message.WriteUInt32(static_cast<uint32_t>(reliability));
        ASSERT_TRUE(client->Send(message, kNetHighPriority, reliability, 1, server));
        Received arrived;
        ASSERT_TRUE(WaitFor(*m_Server, kTestMessage, 5000, &arrived)) << reliability;
        // Five bytes are the id and the number: what sealing adds has been taken off before the
        // caller sees the message.
        EXPECT_EQ(arrived.bytes.size(), 5u) << reliability;
        EXPECT_EQ(arrived.bytes[4], reliability);
        EXPECT_TRUE(m_Server->IsSecure(arrived.sender));
        // And back.
        ASSERT_TRUE(m_Server->Send(message, kNetHighPriority, reliability, 1, arrived.sender));
        ASSERT_TRUE(WaitFor(*client, kTestMessage, 5000)) << reliability;
    }
    // Without security on either side the session stays plain.
    m_Server->DisableSecurity();
    NetPeer* plain = ConnectClient();
    // Security belongs to each connection: this one is made after the server turned it off, so it
    // is plain although it goes to the same server address.
    EXPECT_FALSE(plain->IsSecure(server));
}

TEST(NetSessionCrypto, ASealedMessageOpensOnlyWhole)
{
    NetKeyPair initiator, responder;
    ASSERT_TRUE(NetMakeKeyPair(initiator) && NetMakeKeyPair(responder));
    NetSessionKeys out, in;
    // Each side combines its own key pair with the other's public key. The flag says which side is
    // the initiator and must differ between the two, so that what one seals with `out` the other
    // opens with `in`.
    ASSERT_TRUE(NetDeriveSessionKeys(initiator, responder.publicKey, true, out));
    ASSERT_TRUE(NetDeriveSessionKeys(responder, initiator.publicKey, false, in));
    const uint8_t message[] = {131, 0, 0, 0, 1};
    std::vector<uint8_t> sealed, opened;
    NetSeal(out, 1, message, sizeof(message), sealed);
    // Sealing adds the same number of bytes whatever the content.
    ASSERT_EQ(sealed.size(), sizeof(message) + kNetSealOverhead);
    ASSERT_TRUE(NetOpen(in, 1, sealed.data(), sealed.size(), opened));
    EXPECT_EQ(opened, std::vector<uint8_t>(message, message + sizeof(message)));
    // The bytes travel encrypted, and any change anywhere (counter, text, tag) or a cut is refused.
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), message, message + sizeof(message)), sealed.end());
    for (size_t at : {size_t(0), size_t(8), sealed.size() - 1})
    {
        // A fresh copy each time, so that exactly one bit differs from the sealed message in each
        // round.
        std::vector<uint8_t> changed = sealed;
        changed[at] ^= 1;
        EXPECT_FALSE(NetOpen(in, 1, changed.data(), changed.size(), opened)) << at;
    }
    EXPECT_FALSE(NetOpen(in, 1, sealed.data(), sealed.size() - 1, opened));
    // A key sealed by the sender is no key the sender opens with: each direction has its own.
    EXPECT_FALSE(NetOpen(out, 1, sealed.data(), sealed.size(), opened));
    // A low-order public key gives no session.
    const uint8_t zero[kNetPublicKeyBytes] = {};
    EXPECT_FALSE(NetDeriveSessionKeys(initiator, zero, true, out));
}

TEST(NetSessionCrypto, EachSealedMessageOpensOnceAndOnlyOnItsChannel)
{
    NetKeyPair initiator, responder;
    ASSERT_TRUE(NetMakeKeyPair(initiator) && NetMakeKeyPair(responder));
    NetSessionKeys out, in;
    ASSERT_TRUE(NetDeriveSessionKeys(initiator, responder.publicKey, true, out));
    ASSERT_TRUE(NetDeriveSessionKeys(responder, initiator.publicKey, false, in));
    const uint8_t message[] = {127, 1, 2, 3};
    std::vector<uint8_t> opened;
    // All six are sealed before the first is opened, so the test can leave some out, repeat others
    // and bring old ones back in the order it chooses.
    std::vector<std::vector<uint8_t>> sealed(6);
    // Messages 0 to 4 go on channel 33, number 5 on channel 1.
    for (size_t i = 0; i < sealed.size(); ++i)
        NetSeal(out, i < 5 ? 33 : 1, message, sizeof(message), sealed[i]);
    // A sequenced channel under loss: 0 and 2 are lost, 1, 3 and 4 open in turn.
    for (size_t i : {size_t(1), size_t(3), size_t(4)})
        EXPECT_TRUE(NetOpen(in, 33, sealed[i].data(), sealed[i].size(), opened)) << i;
    // Sent again, whether opened already or older than one that was, none opens a second time.
    for (size_t i : {size_t(4), size_t(3), size_t(2), size_t(0)})
        EXPECT_FALSE(NetOpen(in, 33, sealed[i].data(), sealed[i].size(), opened)) << i;
    // Nor on another channel, where the counter would still be new.
    EXPECT_FALSE(NetOpen(in, 34, sealed[2].data(), sealed[2].size(), opened));
    // The other channel has its own order: the later counter opens there once.
    EXPECT_TRUE(NetOpen(in, 1, sealed[5].data(), sealed[5].size(), opened));
    // Number 5 was the only message on its channel, so this shows that the refusal of repeats is
    // kept for each channel and not just for the busy one.
    EXPECT_FALSE(NetOpen(in, 1, sealed[5].data(), sealed[5].size(), opened));
}

TEST_F(NetPeerTest, MessagesThatPoseAsTheKitsOwnEventsAreDroppedAndLoggedOnce)
{
    NetPeer* client = ConnectClient();
    const NetAddress server = Loopback(m_Port);
    LogCapture log;
    // The last entry hides its id behind a time stamp: one byte of kNetTimestamp, eight bytes of
    // time, then the kit's own id at index 9. Looking at the first byte alone would let it
    // through.
    const std::vector<std::vector<uint8_t>> forged = {
        {kNetDisconnectionNotification},
        {kNetConnectionLost},
        {kNetConnectionRequestAccepted},
        {kNetPong, 0, 0, 0, 0, 0, 0, 0, 0},
        {kNetTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, kNetNewIncomingConnection}};
    for (const auto& bytes : forged)
        ASSERT_TRUE(client->Send(bytes.data(), static_cast<uint32_t>(bytes.size()), kNetHighPriority,
                                 kNetReliableOrdered, 0, server));
    BitStream after;
    after.WriteUInt8(kTestMessage);
    // Follows the five forged messages on the same ordered channel, so when it arrives they have
    // all been dealt with. It also shows that dropping them did not close the connection.
    ASSERT_TRUE(client->Send(after, kNetHighPriority, kNetReliableOrdered, 0, server));
    std::vector<Received> before;
    ASSERT_TRUE(WaitFor(*m_Server, kTestMessage, 5000, nullptr, &before));
    EXPECT_TRUE(before.empty()); // none of the forged ones came through
    // Five messages are dropped but only one line is logged, so a client that keeps sending them
    // cannot fill the log.
    EXPECT_EQ(log.CountContaining("pose as the kit's own events"), 1u);
}

TEST_F(NetPeerTest, AHighPriorityMessageOvertakesALowPriorityBacklog)
{
    NetPeer* client = ConnectClient();
    const NetAddress server = Loopback(m_Port);
    // An exchange each way just before: neither side's ping falls due while the sends below are made.
    BitStream hello;
    hello.WriteUInt8(kTestMessage + 2);
    ASSERT_TRUE(client->Send(hello, kNetHighPriority, kNetReliableOrdered, 0, server));
    ASSERT_TRUE(WaitFor(*m_Server, kTestMessage + 2, 5000));
    ASSERT_TRUE(
        m_Server->Send(hello, kNetHighPriority, kNetReliableOrdered, 0, Loopback(client->GetInternalID().port)));
    ASSERT_TRUE(WaitFor(*client, kTestMessage + 2, 5000));
    // Sends in a burst do not wake the client's service thread, so the backlog cannot leave before the
    // urgent message is queued behind it. Sent one by one, each woke the thread, which could hand ENet
    // the whole backlog while this thread was still queueing it (a thread slowed by a sanitizer was).
    const uint32_t kBacklog = 5000;
    {
        NetSendBurst burst(*client);
        for (uint32_t i = 0; i < kBacklog; ++i)
        {
            BitStream message;
            message.WriteUInt8(kTestMessage);
            message.WriteUInt32(i);
            // The backlog and the urgent message use different ordering channels, 1 and 2. On one
            // channel the promise of order would forbid any overtaking, whatever the priority.
            ASSERT_TRUE(client->Send(message, kNetLowPriority, kNetReliableOrdered, 1, server));
        }
        BitStream urgent;
        urgent.WriteUInt8(kTestMessage + 1);
        ASSERT_TRUE(client->Send(urgent, kNetHighPriority, kNetReliableOrdered, 2, server));
    }
    // Collects what came ahead of the urgent message. One overtaken message out of the 5000 is
    // enough to pass, because how much of the backlog leaves first depends on timing.
    std::vector<Received> before;
    ASSERT_TRUE(WaitFor(*m_Server, kTestMessage + 1, 10000, nullptr, &before));
    // It went ahead of the messages still waiting when it was sent, not behind all of them.
    EXPECT_LT(before.size(), kBacklog);
}

TEST(NetPeer, SendingNeedsAnEstablishedConnection)
{
    NetPeer* peer = NetPeer::Create();
    BitStream message;
    message.WriteUInt8(kTestMessage);
    // Asked before Startup and again after it: with no connection to the target, Send must return
    // false in both states.
    EXPECT_FALSE(peer->Send(message, kNetHighPriority, kNetReliable, 0, Loopback(1)));
    ASSERT_TRUE(peer->Startup(1, 0, 0, 2));
    EXPECT_TRUE(peer->IsActive());
    EXPECT_FALSE(peer->Send(message, kNetHighPriority, kNetReliable, 0, Loopback(1)));
    // A name that cannot be resolved fails in the call itself, unlike a host that does not answer,
    // where Connect returns true and the failure arrives later as a message.
    EXPECT_FALSE(peer->Connect("no host name", 1, "", 0));
    peer->Shutdown(0);
    EXPECT_FALSE(peer->IsActive());
    // This peer was made outside the fixture, so the test has to destroy it itself.
    NetPeer::Destroy(peer);
}
} // namespace
