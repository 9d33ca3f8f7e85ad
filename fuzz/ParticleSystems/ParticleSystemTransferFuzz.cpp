// Reads arbitrary bytes into a particle system through its transfer (truncated streams, NaN and
// extreme settings), then restarts, emits and steps it: nothing may crash, hang or read out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Memory, not logic: a stored maximum of two billion particles is legal data.
const int kFuzzMaxParticles = 4096;

// Builds the engine host and one game object on the first call and returns the same particle
// system afterwards. Starting the host for every input would be slow, so state outlives an input
// and the fuzz entry point has to clean up after itself.
ParticleSystem* StartOnce()
{
    static ParticleSystem* system = nullptr;
    if (system)
        return system;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    // TimeManager has to be registered here, because it is produced by its class ID once the host
    // has started.
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS(TimeManager);
        RegisterParticleSystemsClasses();
        InstallObjectsServices();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
    Object* time = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // The host is started with managerContext off, so the time manager is put into the context by
    // hand before the particle system exists.
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Fuzz", "Transform", "ParticleSystem", nullptr);
    system = gameObject->QueryComponent<ParticleSystem>();
    return system;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParticleSystem* system = StartOnce();
    const std::vector<uint8_t> bytes(data, data + size);
    ReadObjectFromVector(*system, bytes, 0x4000);
    InitialModule& initial = system->GetInitialModule();
    // Must follow the read, which overwrites the setting, and precede the first simulation. A
    // stored 2000000000 becomes 4096, while smaller and negative values stay as read.
    initial.maxNumParticles = std::min(initial.maxNumParticles, kFuzzMaxParticles);

    system->Simulate(1.0f, true);
    system->EmitCount(100);
    system->Play(true);
    // Three frames of 0.033 seconds cover about a tenth of a second. Each runs prepare, update and
    // finish in that order.
    for (int frame = 0; frame < 3; ++frame)
    {
        system->PrepareUpdate(0.033f, false);
        system->Update(system->GetParticles(), 0.033f, false, false, 0);
        system->FinishUpdate();
    }
    // Stops emission and drops the particles so they do not carry over into the next input.
    system->Stop();
    system->Clear(true);
    return 0;
}
