// 10,000 reliable ordered messages of 5 bytes from one peer to another on 127.0.0.1: through the
// kit's peers against the same through two ENet hosts used directly. Each kit peer has a service
// thread of its own, so the ENet side that is compared gives each host a thread of its own too: the
// sending host's thread queues the messages and services its host, the receiving host's thread
// services its host and counts what arrives. What the kit adds is then what is measured: the send
// and receive queues between the main thread and the service threads, the handshake's bookkeeping,
// the packet copies and the limit of 1,024 messages unacknowledged. ENet with a thread per host kept
// to the same limit by hand is timed beside it, which parts what the limit costs on the wire from what
// the kit's queues and threads cost; both hosts serviced by one loop, which never waits for another
// thread, is timed for reference. Every connection has had one reliable exchange each way before the
// timing (the kit's handshake, the same exchange on the ENet pairs), so each side's resend timer runs
// on a measured round trip. The messages each sender had to send again are printed per round, and the
// processor time of each form (all threads). A warm-up round that is not counted, then 21 rounds with
// the compared forms in turn, their order rotating; the medians are compared, each printed with its
// range. Goal: the kit at most 1.2 times ENet directly with a thread per host, in one run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <enet/enet.h>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace
{
const int kMessages = 10000;
const uint8_t kBenchMessage = 200;
typedef std::chrono::steady_clock Clock;

NetAddress Loopback(uint16_t port)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}

bool WaitFor(NetPeer& peer, uint8_t id)
{
    for (int i = 0; i < 5000; ++i)
    {
        while (NetPacket* packet = peer.Receive())
        {
            const bool found = packet->data[0] == id;
            peer.DeallocatePacket(packet);
            if (found)
                return true;
        }
        NetPeer::Sleep(1);
    }
    return false;
}

// Seconds from the first send to the last arrival; -1 when they did not all arrive.
double ThroughKit(uint32_t& resent)
{
    NetPeer* server = NetPeer::Create();
    NetPeer* client = NetPeer::Create();
    server->Startup(2, 0, 0, 2);
    server->SetMaximumIncomingConnections(2);
    client->Startup(2, 0, 0, 2);
    const NetAddress serverAddress = Loopback(server->GetInternalID().port);
    client->Connect("127.0.0.1", serverAddress.port, "", 0);
    double seconds = -1;
    if (WaitFor(*client, kNetConnectionRequestAccepted) && WaitFor(*server, kNetNewIncomingConnection))
    {
        const uint32_t resentBefore = client->GetResentMessages(serverAddress);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMessages; ++i)
        {
            const uint8_t message[5] = {kBenchMessage, static_cast<uint8_t>(i >> 24), static_cast<uint8_t>(i >> 16),
                                        static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
            client->Send(message, sizeof(message), kNetHighPriority, kNetReliableOrdered, 0, serverAddress);
        }
        int arrived = 0;
        const Clock::time_point until = start + std::chrono::seconds(60);
        while (arrived < kMessages && Clock::now() < until)
        {
            while (NetPacket* packet = server->Receive())
            {
                arrived += packet->data[0] == kBenchMessage ? 1 : 0;
                server->DeallocatePacket(packet);
            }
            // The main thread polls as a frame loop would, leaving the processor to the service
            // threads between polls, as the ENet side's threads leave it while they wait.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (arrived == kMessages)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        resent = client->GetResentMessages(serverAddress) - resentBefore;
    }
    NetPeer::Destroy(client);
    NetPeer::Destroy(server);
    return seconds;
}

struct EnetPair
{
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr; // the client's connection to the server
};

// Two hosts on 127.0.0.1, connected; false when the connection did not come up.
bool ConnectEnetPair(EnetPair& pair)
{
    ENetAddress any;
    any.host = ENET_HOST_ANY;
    any.port = 0;
    pair.server = enet_host_create(&any, 2, 2, 0, 0);
    pair.client = enet_host_create(nullptr, 2, 2, 0, 0);
    ENetAddress to;
    enet_address_set_host(&to, "127.0.0.1");
    to.port = pair.server->address.port;
    pair.peer = enet_host_connect(pair.client, &to, 2, 0);
    ENetEvent event;
    bool connected = false;
    for (int i = 0; i < 5000 && !connected; ++i)
    {
        while (enet_host_service(pair.server, &event, 0) > 0)
            ;
        while (enet_host_service(pair.client, &event, 1) > 0)
            connected = connected || event.type == ENET_EVENT_TYPE_CONNECT;
    }
    if (!connected)
        return false;
    // The kit's connection comes up with a reliable request and answer, which give ENet its first
    // measures of the round trip (its resend timer follows them; unmeasured it stays at 500 ms, and
    // nothing would ever be resent). The same exchange here, so that both sides start the timing
    // with a measured round trip.
    const uint8_t hello = 1;
    enet_peer_send(pair.peer, 0, enet_packet_create(&hello, 1, ENET_PACKET_FLAG_RELIABLE));
    bool answered = false;
    for (int i = 0; i < 5000 && !(answered && enet_list_empty(&pair.peer->sentReliableCommands)); ++i)
    {
        while (enet_host_service(pair.server, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                enet_packet_destroy(event.packet);
                enet_peer_send(event.peer, 0, enet_packet_create(&hello, 1, ENET_PACKET_FLAG_RELIABLE));
            }
        while (enet_host_service(pair.client, &event, 1) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                answered = true;
                enet_packet_destroy(event.packet);
            }
    }
    return answered;
}

// Messages a connection has with ENet unacknowledged (queued or sent), counted up to limit.
size_t WithEnet(ENetPeer* peer, size_t limit)
{
    size_t count = 0;
    for (ENetListIterator it = enet_list_begin(&peer->outgoingCommands);
         it != enet_list_end(&peer->outgoingCommands) && count < limit; it = enet_list_next(it))
        ++count;
    for (ENetListIterator it = enet_list_begin(&peer->sentReliableCommands);
         it != enet_list_end(&peer->sentReliableCommands) && count < limit; it = enet_list_next(it))
        ++count;
    return count;
}

void SendBenchMessage(ENetPeer* peer, int i)
{
    const uint8_t message[5] = {kBenchMessage, static_cast<uint8_t>(i >> 24), static_cast<uint8_t>(i >> 16),
                                static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
    enet_peer_send(peer, 1, enet_packet_create(message, sizeof(message), ENET_PACKET_FLAG_RELIABLE));
}

// The sending host's thread with the kit's limit: at most kInFlight messages with ENet unacknowledged,
// the next ones given to ENet as acknowledgements come back, waiting for datagrams in between as a kit
// peer's thread does.
const size_t kInFlight = 1024;
void SendCapped(EnetPair& pair, const std::atomic<bool>& done)
{
    int next = 0;
    ENetEvent event;
    while (!done)
    {
        for (size_t withEnet = WithEnet(pair.peer, kInFlight); next < kMessages && withEnet < kInFlight; ++withEnet)
            SendBenchMessage(pair.peer, next++);
        enet_host_flush(pair.client);
        pollfd descriptor = {pair.client->socket, POLLIN, 0};
        poll(&descriptor, 1, 1);
        while (enet_host_service(pair.client, &event, 0) > 0)
            ;
    }
}

// Each host serviced by a thread of its own, waiting for datagrams as a kit peer's thread does; capped:
// the sender keeps to the kit's limit of messages unacknowledged.
double ThroughEnetThreadPerHost(bool capped, uint32_t& resent)
{
    EnetPair pair;
    double seconds = -1;
    if (ConnectEnetPair(pair))
    {
        const uint32_t resentBefore = pair.peer->packetsLost;
        std::atomic<bool> done{false};
        std::atomic<int64_t> startTicks{0};
        int arrived = 0;
        Clock::time_point end;
        std::thread receiver(
            [&]
            {
                ENetEvent event;
                const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
                while (arrived < kMessages && Clock::now() < until)
                    if (enet_host_service(pair.server, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
                    {
                        arrived += event.packet->data[0] == kBenchMessage ? 1 : 0;
                        enet_packet_destroy(event.packet);
                    }
                end = Clock::now();
                done = true;
            });
        std::thread sender(
            [&]
            {
                startTicks = Clock::now().time_since_epoch().count();
                if (capped)
                {
                    SendCapped(pair, done);
                    return;
                }
                for (int i = 0; i < kMessages; ++i)
                    SendBenchMessage(pair.peer, i);
                ENetEvent event;
                while (!done)
                    enet_host_service(pair.client, &event, 1);
            });
        sender.join();
        receiver.join();
        if (arrived == kMessages)
            seconds =
                std::chrono::duration<double>(end - Clock::time_point(Clock::duration(startTicks.load()))).count();
        resent = pair.peer->packetsLost - resentBefore;
    }
    enet_host_destroy(pair.client);
    enet_host_destroy(pair.server);
    return seconds;
}

// Both hosts serviced in turn by one loop.
double ThroughEnetOneLoop(uint32_t& resent)
{
    EnetPair pair;
    const bool connected = ConnectEnetPair(pair);
    ENetHost* server = pair.server;
    ENetHost* client = pair.client;
    ENetEvent event;
    double seconds = -1;
    if (connected)
    {
        const uint32_t resentBefore = pair.peer->packetsLost;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMessages; ++i)
            SendBenchMessage(pair.peer, i);
        int arrived = 0;
        const Clock::time_point until = start + std::chrono::seconds(60);
        while (arrived < kMessages && Clock::now() < until)
        {
            while (enet_host_service(server, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    ++arrived;
                    enet_packet_destroy(event.packet);
                }
            while (enet_host_service(client, &event, 0) > 0)
                ;
        }
        if (arrived == kMessages)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        resent = pair.peer->packetsLost - resentBefore;
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
    return seconds;
}

// Seconds of processor time the whole process has used, all threads together.
double ProcessorSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Form
{
    const char* name;
    double (*run)(uint32_t& resent);
    std::vector<double> seconds, processorSeconds;
    std::vector<uint32_t> resent;

    void RunOnce(bool counted)
    {
        uint32_t resentThisRound = 0;
        const double processorBefore = ProcessorSeconds();
        const double elapsed = run(resentThisRound);
        if (!counted)
            return;
        processorSeconds.push_back(ProcessorSeconds() - processorBefore);
        seconds.push_back(elapsed);
        resent.push_back(resentThisRound);
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Lowest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

double Highest(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

std::string Listed(const std::vector<uint32_t>& values)
{
    std::string text;
    for (uint32_t value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

double ThroughEnetUncapped(uint32_t& resent)
{
    return ThroughEnetThreadPerHost(false, resent);
}

double ThroughEnetCapped(uint32_t& resent)
{
    return ThroughEnetThreadPerHost(true, resent);
}
} // namespace

int main()
{
    enet_initialize();
    // A round that is not counted first: the first connections of a process take several times as long.
    // Then the three compared forms in turn, their order rotating from round to round so that none always
    // follows the one-loop form (a core busy for tens of ms) or always goes first; the one loop last.
    const int kRounds = 21;
    Form kit{"kit peer", ThroughKit, {}, {}, {}};
    Form threaded{"ENet directly, a thread per host", ThroughEnetUncapped, {}, {}, {}};
    Form capped{"ENet directly, a thread per host, at most 1,024 unacknowledged", ThroughEnetCapped, {}, {}, {}};
    Form oneLoop{"ENet directly in one loop", ThroughEnetOneLoop, {}, {}, {}};
    Form* compared[3] = {&kit, &threaded, &capped};
    for (int round = 0; round <= kRounds; ++round)
    {
        const bool counted = round > 0;
        for (int i = 0; i < 3; ++i)
            compared[(round + i) % 3]->RunOnce(counted);
        oneLoop.RunOnce(counted);
    }
    bool allArrived = true;
    std::printf("10,000 reliable ordered messages of 5 bytes on 127.0.0.1, %d rounds after one not counted, "
                "ms from the first send to the last arrival:\n",
                kRounds);
    for (const Form* form : {&kit, &threaded, &capped, &oneLoop})
    {
        allArrived = allArrived && Lowest(form->seconds) > 0;
        std::printf("  %-64s median %6.1f  lowest %6.1f  highest %6.1f  processor %6.1f\n", form->name,
                    Median(form->seconds) * 1e3, Lowest(form->seconds) * 1e3, Highest(form->seconds) * 1e3,
                    Median(form->processorSeconds) * 1e3);
    }
    std::printf("messages resent for want of a timely acknowledgement, per round: kit peer %s; ENet with a thread per "
                "host %s; the same at most 1,024 unacknowledged %s; ENet in one loop %s\n",
                Listed(kit.resent).c_str(), Listed(threaded.resent).c_str(), Listed(capped.resent).c_str(),
                Listed(oneLoop.resent).c_str());
    if (!allArrived)
    {
        std::printf("not every message arrived in some round\n");
        return 1;
    }
    // Each round's own ratio shows how far one round's figure may stray from the medians'.
    std::vector<double> perRound;
    for (int round = 0; round < kRounds; ++round)
        perRound.push_back(kit.seconds[round] / threaded.seconds[round]);
    const double ratio = Median(kit.seconds) / Median(threaded.seconds);
    std::printf("kit / ENet directly with a thread per host %.2f (goal at most 1.2: %s), single rounds %.2f - %.2f, "
                "processor time %.2f\n",
                ratio, ratio <= 1.2 ? "met" : "missed", Lowest(perRound), Highest(perRound),
                Median(kit.processorSeconds) / Median(threaded.processorSeconds));
    // The kit sends no more than 1,024 messages ahead of the acknowledgements; ENet alone with the same
    // limit is what the kit's own queues and threads are measured against.
    std::printf("kit / ENet with the kit's limit of unacknowledged messages %.2f; that ENet / ENet unlimited %.2f; "
                "kit / ENet in one loop %.2f\n",
                Median(kit.seconds) / Median(capped.seconds), Median(capped.seconds) / Median(threaded.seconds),
                Median(kit.seconds) / Median(oneLoop.seconds));
    return 0;
}
