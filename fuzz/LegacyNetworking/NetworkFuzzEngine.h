#pragma once
// The engine a network manager needs in a fuzz target: the player's classes and the networking
// classes registered, the message tables built and a time manager in its slot.
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace NetworkFuzzEngine
{
inline void RegisterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterLegacyNetworkingClasses();
}

inline NetworkManager* ProduceManager()
{
    NetworkManager* manager = static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    return manager;
}

// `registerClasses`: the classes the target needs, the player's and the networking ones by default.
inline void Start(void (*registerClasses)() = &RegisterClasses)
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
        registration.registerBuiltinClasses = registerClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
    };
    StartEngineHost(hostOptions);
    Object* time = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    time->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
}
} // namespace NetworkFuzzEngine
