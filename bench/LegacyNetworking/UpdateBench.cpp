// The network manager's frame step draining 10,000 waiting packets, each a named remote call that its
// handler counts, against ENet's own service loop receiving the same 10,000 calls waiting in its host's
// socket and counting its receive events. The manager's packets wait in its peer's receive queue (put
// there as the peer's service thread puts what arrives); ENet's wait in the receiving host's socket,
// sent unsequenced so that all of them are there before the loop starts. Seven rounds, both in turn;
// the medians are compared. Goal: NetworkUpdate at most 1.3 times ENet's loop, in one run.
// A game's manager handles at most a frame's bound of calls in one update and leaves the rest for the
// next frames; ENet's loop drains all that waits, so the manager here takes the whole 10,000 in its one
// update (its bound raised to them), and a round in which any call was left waiting counts as failed.
// A server takes calls only from its players, so the sender's client init is handled first, untimed (the
// init the server sends back has no connection to go by, which it logs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <enet/enet.h>
#include <thread>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const int kPackets = 10000;
typedef std::chrono::steady_clock Clock;
int s_Calls = 0;

void CountCall(const NetRpcCall&)
{
    ++s_Calls;
}

void RegisterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterLegacyNetworkingClasses();
}

NetworkManager* StartEngine()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        InstallObjectsServices();
        InstallPlayerServices();
    };
    hostOptions.registerClasses = [&]
    {
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
    };
    StartEngineHost(hostOptions);
    Object* time = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    time->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    NetworkManager* manager = static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    return manager;
}

std::vector<uint8_t> CallBytes()
{
    BitStream parameters;
    parameters.WriteUInt32(7);
    BitStream call;
    WriteRpcPacket(call, "Count", &parameters, nullptr);
    return std::vector<uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed());
}

NetAddress Sender()
{
    NetAddress sender;
    sender.FromString("127.0.0.1:40000");
    return sender;
}

// The sender's client init, handled as a server handles a connecting player's; false when the sender did
// not become a player.
bool AdmitSender(NetworkManager& manager)
{
    BitStream init;
    init.WriteUInt8(kNetworkClientInit);
    init.WriteUInt32(kNetworkProtocolVersion);
    manager.GetPeer().PushBackPacket(
        NetPeer::AllocatePacket(init.GetData(), init.GetNumberOfBytesUsed(), Sender(), NetGuid{5}));
    manager.NetworkUpdate();
    return manager.FindPlayerByAddress(Sender()) != nullptr;
}

// Seconds for one NetworkUpdate to drain the waiting calls; -1 when not all were handled.
double ThroughManager(NetworkManager& manager, const std::vector<uint8_t>& call)
{
    const NetAddress sender = Sender();
    for (int i = 0; i < kPackets; ++i)
        manager.GetPeer().PushBackPacket(
            NetPeer::AllocatePacket(call.data(), static_cast<uint32_t>(call.size()), sender, NetGuid{5}));
    s_Calls = 0;
    const Clock::time_point start = Clock::now();
    manager.NetworkUpdate();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Any call left in the queue would be handled by a later round's update and spoil its count.
    bool drained = true;
    while (NetPacket* left = manager.GetPeer().ReceiveRaw())
    {
        manager.GetPeer().DeallocatePacket(left);
        drained = false;
    }
    return s_Calls == kPackets && drained ? seconds : -1.0;
}

// Seconds for ENet's service loop to receive the calls waiting in the host's socket.
double ThroughEnet(const std::vector<uint8_t>& call)
{
    ENetAddress any;
    any.host = ENET_HOST_ANY;
    any.port = 0;
    ENetHost* server = enet_host_create(&any, 2, 2, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 2, 2, 0, 0);
    enet_socket_set_option(server->socket, ENET_SOCKOPT_RCVBUF, 8 * 1024 * 1024);
    ENetAddress to;
    enet_address_set_host(&to, "127.0.0.1");
    to.port = server->address.port;
    ENetPeer* peer = enet_host_connect(client, &to, 2, 0);
    ENetEvent event;
    bool connected = false;
    for (int i = 0; i < 5000 && !connected; ++i)
    {
        while (enet_host_service(server, &event, 0) > 0)
            ;
        while (enet_host_service(client, &event, 1) > 0)
            connected = connected || event.type == ENET_EVENT_TYPE_CONNECT;
    }
    double seconds = -1.0;
    if (connected)
    {
        for (int i = 0; i < kPackets; ++i)
            enet_peer_send(peer, 1, enet_packet_create(call.data(), call.size(), ENET_PACKET_FLAG_UNSEQUENCED));
        enet_host_flush(client);
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the datagrams settle in the socket
        int received = 0;
        const Clock::time_point start = Clock::now();
        while (received < kPackets && enet_host_service(server, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                ++received;
                enet_packet_destroy(event.packet);
            }
        if (received == kPackets)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
    return seconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main()
{
    NetworkManager* manager = StartEngine();
    if (manager->InitializeServer(4, 0, false) != 0)
        return 1;
    manager->GetPeer().RegisterRpc("Count", &CountCall);
    NetworkLimits limits = manager->GetLimits();
    limits.callsPerFrame = kPackets;
    manager->SetLimits(limits);
    if (!AdmitSender(*manager))
    {
        std::fprintf(stderr, "the server did not take the sender as a player\n");
        return 1;
    }
    const std::vector<uint8_t> call = CallBytes();
    const int kRounds = 7;
    std::vector<double> update, enet;
    for (int round = 0; round < kRounds; ++round)
    {
        enet.push_back(ThroughEnet(call));
        update.push_back(ThroughManager(*manager, call));
    }
    const bool allHandled =
        *std::min_element(update.begin(), update.end()) > 0 && *std::min_element(enet.begin(), enet.end()) > 0;
    const double ratio = allHandled ? Median(update) / Median(enet) : -1.0;
    if (!allHandled)
        std::printf("a round did not handle all 10,000 calls in its one pass: NetworkUpdate %d of %d rounds, "
                    "ENet's loop %d\n",
                    int(std::count_if(update.begin(), update.end(), [](double s) { return s > 0; })), kRounds,
                    int(std::count_if(enet.begin(), enet.end(), [](double s) { return s > 0; })));
    std::printf("10,000 waiting remote calls, median of %d: NetworkUpdate %.2f ms, ENet's service loop %.2f ms\n",
                kRounds, Median(update) * 1000.0, Median(enet) * 1000.0);
    std::printf("NetworkUpdate / ENet's loop %.2f (goal at most 1.3: %s)\n", ratio,
                allHandled && ratio <= 1.3 ? "met" : "missed");
    manager->Disconnect(0, true);
    return allHandled ? 0 : 1;
}
