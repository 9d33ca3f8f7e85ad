// The network manager's state tick (NetworkUpdate's send step, without its receive loop and its yield) with 200
// transform views, each moved a little before every tick, sent to 8 connected clients, against the same work written
// plainly on the kit: per view one state message (time stamp, id, view id, the ten transform values packed with delta
// compression against the last sent state) sent to each client through the same peer. Seven rounds of ten ticks, both
// in turn; the medians are compared. Goal: the state tick at most 1.5 times the plain form, in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const int kViews = 200;
const int kClients = 8;
const int kTicks = 10;
const int kRounds = 7;
const uint32_t kSettleMs = 50;
typedef std::chrono::steady_clock Clock;
double s_Time = 0.0;

void RegisterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterLegacyNetworkingClasses();
}

NetworkManager* ProduceManager()
{
    NetworkManager* manager = static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    return manager;
}

NetworkManager* StartEngine()
{
    SetMainThreadID();
    InstallObjectsServices();
    InstallPlayerServices();
    SetTimeSinceStartupFunction([] { return s_Time; });
    Object::StaticInitialize();
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterClasses;
    SetClassRegistrationHooks(registration);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();
    ManagerContext::Initialize();
    Object::CallPostInitializeCallbacks();
    Object* time = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    time->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    NetworkManager* server = ProduceManager();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, server);
    return server;
}

// What the clients received waits in their peers; it is dropped between rounds, untimed (the clients know
// none of the views, so they would only log each message).
void Drain(const std::vector<NetworkManager*>& clients)
{
    for (NetworkManager* client : clients)
        while (NetPacket* packet = client->GetPeer().ReceiveRaw())
            client->GetPeer().DeallocatePacket(packet);
}

void Move(const std::vector<Transform*>& transforms, float step)
{
    for (Transform* transform : transforms)
    {
        Vector3f position = transform->GetLocalPosition();
        position.x += step;
        transform->SetLocalPosition(position);
    }
}

// Seconds of kTicks state ticks of the manager.
double ThroughStateTick(NetworkManager& server, const std::vector<Transform*>& transforms)
{
    double seconds = 0.0;
    for (int tick = 0; tick < kTicks; ++tick)
    {
        Move(transforms, 0.01f);
        s_Time += 1.0;
        NetPeer::Sleep(kSettleMs / 10);
        const Clock::time_point start = Clock::now();
        server.StateTick();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

// The same messages written plainly: one delta-packed state per view, sent to every client.
double ThroughPlainSends(NetworkManager& server, const std::vector<Transform*>& transforms,
                         std::vector<std::vector<uint8_t>>& previous)
{
    std::vector<NetAddress> clients;
    for (const NetworkPlayerRecord& record : server.GetPlayers())
        clients.push_back(record.address);
    double seconds = 0.0;
    BitStream message;
    std::vector<uint8_t> next;
    for (int tick = 0; tick < kTicks; ++tick)
    {
        Move(transforms, 0.01f);
        NetPeer::Sleep(kSettleMs / 10);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kViews; ++i)
        {
            message.Reset();
            message.WriteUInt8(kNetTimestamp);
            message.WriteUInt64(NetPeer::GetTime());
            message.WriteUInt8(kNetworkStateUpdate);
            NetworkViewID::SceneID(static_cast<uint32_t>(kViews + 1 + i)).Write(message);
            next.clear();
            BitstreamPacker packer(&message, &next, previous[i].data(), previous[i].size(), false);
            Vector3f position = transforms[i]->GetLocalPosition(), scale = transforms[i]->GetLocalScale();
            Quaternionf rotation = transforms[i]->GetLocalRotation();
            packer.PackVector3(position, 0.00001f);
            packer.PackQuaternion(rotation, 0.0001f);
            packer.PackVector3(scale, 0.00001f);
            if (packer.HasChanged())
                for (const NetAddress& client : clients)
                    server.GetPeer().Send(message, kNetHighPriority, kNetReliableOrdered, 0, client);
            previous[i].swap(next);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool Pump(NetworkManager& server, const std::vector<NetworkManager*>& clients, size_t players)
{
    for (int i = 0; i < 10000 && server.GetPlayers().size() < players; ++i)
    {
        server.NetworkUpdate();
        for (NetworkManager* client : clients)
            client->NetworkUpdate();
        NetPeer::Sleep(1);
    }
    return server.GetPlayers().size() == players;
}
} // namespace

int main()
{
    NetworkManager* server = StartEngine();
    if (server->InitializeServer(kClients, 0, false) != 0)
        return 1;
    std::vector<NetworkManager*> clients;
    for (int i = 0; i < kClients; ++i)
    {
        clients.push_back(ProduceManager());
        if (clients.back()->ConnectToSingleIP("127.0.0.1", server->GetLocalPort(), 0, "") != 0)
            return 1;
    }
    if (!Pump(*server, clients, kClients))
        return 1;
    std::vector<Transform*> transforms;
    for (int i = 0; i < kViews; ++i)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("View", "Transform", "NetworkView", nullptr);
        go->QueryComponent<NetworkView>()->SetViewID(NetworkViewID::SceneID(static_cast<uint32_t>(i + 1)));
        transforms.push_back(static_cast<Transform*>(go->GetTransform()));
    }
    ThroughStateTick(*server, transforms); // the initial states go out once
    std::vector<std::vector<uint8_t>> previous(kViews);
    ThroughPlainSends(*server, transforms, previous);
    Drain(clients);
    std::vector<double> tick, plain;
    // Each pass starts once the peer's service thread has sent the last one's messages, and the order
    // alternates, so that neither side pays for the other's sends.
    for (int round = 0; round < kRounds; ++round)
        for (int pass = 0; pass < 2; ++pass)
        {
            NetPeer::Sleep(kSettleMs);
            Drain(clients);
            if ((round + pass) % 2 == 0)
                plain.push_back(ThroughPlainSends(*server, transforms, previous));
            else
                tick.push_back(ThroughStateTick(*server, transforms));
        }
    const double ratio = Median(tick) / Median(plain);
    std::printf("%d transform views to %d clients, %d ticks, median of %d: state tick %.2f ms, plain sends %.2f ms\n",
                kViews, kClients, kTicks, kRounds, Median(tick) * 1000.0, Median(plain) * 1000.0);
    std::printf("state tick / plain sends %.2f (goal at most 1.5: %s)\n", ratio, ratio <= 1.5 ? "met" : "missed");
    for (NetworkManager* client : clients)
        client->Disconnect(0, true);
    server->Disconnect(0, true);
    return 0;
}
