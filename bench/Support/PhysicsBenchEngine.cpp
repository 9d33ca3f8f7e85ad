#include "bench/Support/PhysicsBenchEngine.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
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
    if (engine.physics)
        return engine;
    SetMainThreadID();
    InstallObjectsServices();
    InstallPlayerServices();
    SetTimeSinceStartupFunction([] { return 0.0; });
    Object::StaticInitialize();
    RegisterStaticModule(GetPhysics3DModuleDescriptor());
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterBenchClasses;
    SetClassRegistrationHooks(registration);
    RegisterAllClasses();
    if (hooks.registerClasses)
        hooks.registerClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    if (hooks.registerMessages)
        hooks.registerMessages();
    BuildMessageHandlerTables();
    ResetManagerContext();
    ManagerContext::Initialize();
    Object::CallPostInitializeCallbacks();
    engine.time = ProduceManager<TimeManager>(ManagerContext::kTimeManager);
    engine.physics = ProduceManager<PhysicsManager>(ManagerContext::kPhysicsManager);
    return engine;
}
