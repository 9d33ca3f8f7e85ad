#include "NetworkManagerFixture.h"

#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

double NetworkManagerTest::s_Time = 0.0;
long NetworkManagerTest::s_WallClock = 0;

namespace
{
std::vector<RecordedMessage> s_Messages;

void RecordMessage(Object& sender, const MessageDescriptor& message, bool hasArgument, int argument)
{
    bool marked = false;
    NetworkManager* manager = dynamic_cast<NetworkManager*>(&sender);
    if (manager && std::string(message.name) == "OnPlayerDisconnected")
        if (NetworkPlayerRecord* record = manager->FindPlayerByIndex(argument))
            marked = record->disconnected;
    s_Messages.push_back({&sender, message.name, hasArgument, argument, marked});
}

void RegisterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterLegacyNetworkingClasses();
    RegisterLegacyAnimationClasses();
}

template <class T> T* Produce(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    if (slot >= 0)
        SetManagerPtrInContext(slot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}

void ResetState()
{
    ResetAnimationGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}
} // namespace

void NetworkManagerTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        ResetState();
        InstallObjectsServices();
        InstallPlayerServices();
        s_Time = 0.0;
        s_WallClock = 1000;
        SetTimeSinceStartupFunction([] { return s_Time; });
        SetNetworkWallClock([] { return s_WallClock; });
        s_Messages.clear();
        SetNetworkMessageSink(&RecordMessage);
    };
    hostOptions.registerClasses = [&]
    {
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
    };
    StartEngineHost(hostOptions);
    Produce<TimeManager>(ManagerContext::kTimeManager);
    master = Produce<MasterServerInterface>(ManagerContext::kMasterServerInterface);
    server = Produce<NetworkManager>(ManagerContext::kNetworkManager);
    client = Produce<NetworkManager>(-1);
}

void NetworkManagerTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    StopEngineHost();
    ClearFieldRenames();
    SetNetworkMessageSink(nullptr);
    SetNetworkWallClock(nullptr);
    ResetState();
}

bool NetworkManagerTest::Pump(const std::function<bool()>& condition, int timeoutMs)
{
    const uint64_t until = NetPeer::GetTime() + static_cast<uint64_t>(timeoutMs);
    while (!condition())
    {
        if (NetPeer::GetTime() > until)
            return false;
        server->NetworkUpdate();
        client->NetworkUpdate();
        master->NetworkUpdate();
        NetPeer::Sleep(1);
    }
    return true;
}

std::vector<RecordedMessage> NetworkManagerTest::MessagesOf(const Object* manager) const
{
    std::vector<RecordedMessage> found;
    for (const RecordedMessage& message : s_Messages)
        if (message.manager == manager)
            found.push_back(message);
    return found;
}

bool NetworkManagerTest::Received(const Object* manager, const std::string& name, int argument) const
{
    for (const RecordedMessage& message : s_Messages)
        if (message.manager == manager && message.name == name && message.argument == argument)
            return true;
    return false;
}

int NetworkManagerTest::StartServer(int connections)
{
    EXPECT_EQ(server->InitializeServer(connections, 0, false), 0);
    return server->GetLocalPort();
}

void NetworkManagerTest::Join()
{
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient() && server->FindPlayerByIndex(1); }));
}

void NetworkManagerTest::Tick()
{
    s_Time += 0.1;
    server->NetworkUpdate();
    client->NetworkUpdate();
    Pump([] { return false; }, 100);
}
