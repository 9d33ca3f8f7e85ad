/*
 * Starts an engine host with a chosen set of services and classes, then creates the time and
 * physics managers by hand. StartPhysicsBenchEngine describes the start as callbacks for
 * StartEngineHost and calls the benchmark's own hooks from inside them. The managers are produced
 * after the host has started, and one static struct keeps them for later calls.
 */
#include "bench/Support/PhysicsBenchEngine.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Physics3D/Physics3DModule.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
void RegisterBenchClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterMeshRenderingClasses();
    RegisterRenderersClasses();
}

// T must be the type that its kClassID produces, since the cast is unchecked. The manager gets its
// defaults and its context slot before it awakes, so code run by the awake can already find it
// there.
template <class T> T* ProduceManager(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    SetManagerPtrInContext(slot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}
} // namespace

PhysicsBenchEngine& StartPhysicsBenchEngine(const PhysicsBenchHooks& hooks)
{
    static PhysicsBenchEngine engine;
    // physics is assigned last, so a non-null pointer means the whole start was done. The hooks of
    // a later call are ignored.
    if (engine.physics)
        return engine;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        InstallObjectsServices();
        InstallPlayerServices();
        // Time since startup is fixed at zero, so it does not follow the wall clock during a run.
        SetTimeSinceStartupFunction([] { return 0.0; });
    };
    // The callbacks capture by reference, so they are valid only while this function runs.
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics3DModuleDescriptor());
        // The current hooks are read, one field is changed and the set is written back, which
        // keeps the others; this comes before RegisterAllClasses so that the replacement is in
        // place when it runs.
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterBenchClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
        if (hooks.registerClasses)
            hooks.registerClasses();
    };
    hostOptions.registerMessages = [&]
    {
        if (hooks.registerMessages)
            hooks.registerMessages();
    };
    StartEngineHost(hostOptions);
    engine.time = ProduceManager<TimeManager>(ManagerContext::kTimeManager);
    engine.physics = ProduceManager<PhysicsManager>(ManagerContext::kPhysicsManager);
    return engine;
}
