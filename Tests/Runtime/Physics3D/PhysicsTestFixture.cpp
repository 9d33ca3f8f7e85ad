/*
 * Brings the engine up and down around each physics test. SetUp resets the globals, installs the
 * services and puts time on a settable clock, but leaves the engine host stopped. StartClasses
 * then starts the host with the physics module registered and creates the time and physics
 * managers. TearDown deletes the objects before their classes and ends with the same reset.
 */
#include "PhysicsTestFixture.h"

#include <vector>

#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Physics3D/Physics3DModule.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Kept at file level so the time function can be a lambda without captures.
double s_Clock = 0.0;

void RegisterTestClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterMeshRenderingClasses();
}

// The slot is filled before AwakeFromLoad, so a lookup through the context during awake already
// finds this manager. The slot must be the one meant for T.
template <class T> T* ProduceManager(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    SetManagerPtrInContext(slot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}

void ResetState()
{
    ResetPhysics3DGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}
} // namespace

void PhysicsTest::SetClock(double seconds)
{
    s_Clock = seconds;
}

double PhysicsTest::Clock()
{
    return s_Clock;
}

void PhysicsTest::SetUp()
{
    SetMainThreadID();
    s_Clock = 0.0;
    ResetState();
    InstallObjectsServices();
    InstallPlayerServices();
    SetTimeSinceStartupFunction([] { return s_Clock; });
    StopEngineHost();
}

void PhysicsTest::StartClasses()
{
    EngineHostOptions hostOptions;
    // SetUp has already reset and installed the services, so the host is told not to reset them
    // again.
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    // Read when the host runs this callback, so a test must change kitAvailable before it calls
    // StartClasses.
    hostOptions.prepare = [&] { PhysicsKit::Sdk::SetCreationEnabled(kitAvailable); };
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics3DModuleDescriptor());
        // Fetches the current hooks and replaces one, which leaves the others as they were.
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterTestClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
        RegisterExtraClasses();
    };
    hostOptions.registerMessages = [&] { RegisterExtraMessageHandlers(); };
    StartEngineHost(hostOptions);
    // Produce looks classes up by ID, so the managers can be created only after the host has
    // registered them.
    time = ProduceManager<TimeManager>(ManagerContext::kTimeManager);
    manager = ProduceManager<PhysicsManager>(ManagerContext::kPhysicsManager);
}

void PhysicsTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Objects go first, while their classes are still registered.
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    StopEngineHost();
    ClearFieldRenames();
    ResetState();
    SetTimeSinceStartupFunction(nullptr);
}
