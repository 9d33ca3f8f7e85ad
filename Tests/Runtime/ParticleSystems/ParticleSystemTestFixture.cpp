/*
 * Builds and tears down a small engine for a particle test and supplies the helpers its tests use
 * to make a system and move the clock. SetUp starts the host with the class registrations, then
 * creates the time manager and quality settings and puts them in their context slots. TearDown
 * runs the other way: jobs are finished first, then gravity and objects go, then classes, globals
 * and the host. Time lives in m_Now and is pushed to the time manager, so Frame moves the clock
 * before it runs the particle update.
 */
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#include "Runtime/ParticleSystems/ParticleSystemsInstall.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Time/TimeManager.h"

class GravityPhysics : public IPhysics
{
  public:
    explicit GravityPhysics(const Vector3f& gravity) : m_Gravity(gravity) {}
    void SetCapsuleColliderHeight(Norvo::Component&, float) override {}
    Vector3f GetGravity() const override { return m_Gravity; }

  private:
    Vector3f m_Gravity;
};

namespace
{
// Owns the installed double, while SetIPhysics holds the same pointer; both are changed together
// by the two functions below.
GravityPhysics* s_Physics = nullptr;
}

void InstallGravity(const Vector3f& gravity)
{
    // Frees an earlier double first, so a second install in one test does not leak it.
    RemoveGravity();
    s_Physics = new GravityPhysics(gravity);
    SetIPhysics(s_Physics);
}

void RemoveGravity()
{
    // Unregistered before the delete, so the interface does not point at freed memory. With
    // nothing installed the delete acts on null and does nothing, which lets TearDown call this
    // for tests without gravity.
    SetIPhysics(nullptr);
    delete s_Physics;
    s_Physics = nullptr;
}

void ParticleSystemTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        ResetPlayerServices();
        ResetParticleSystemsGlobals();
    };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS(TimeManager);
        RegisterPlayerAndQualitySettingsClasses();
        RegisterMeshRenderingClasses(); // particle meshes
        NORVO_REGISTER_CLASS(WindZone); // the external forces module
        NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshFilter, &MeshFilter::InitializeClass, nullptr,
                                            nullptr); // mesh emitters
        RegisterParticleSystemsClasses();
        InstallObjectsServices();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);

    // Produced after the host has started, because the class registrations above run through its
    // options.
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    m_Quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kQualitySettings, m_Quality);
    // Matches the initial m_Now of 0, so the first AdvanceTime(0.1f) moves the clock from 0 to
    // 0.1.
    m_Time->SetTime(0.0);
}

void ParticleSystemTest::TearDown()
{
    // Jobs must end before the physics double and the objects they may still be using are deleted.
    ParticleSystem::SyncJobs();
    RemoveGravity();
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Objects go while their classes are still registered; CleanupAllClasses follows.
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetParticleSystemsGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    StopEngineHost();
}

ParticleSystem* ParticleSystemTest::MakeSystem(const char* name)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(name, "Transform", "ParticleSystem", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    system->Stop();
    // Stop alone lets live particles play on, so the clear is needed to reach the stopped state.
    system->Clear(false);
    return system;
}

void ParticleSystemTest::AdvanceTime(float dt)
{
    // SetTime takes an absolute time, so the steps are summed here, in double to keep rounding
    // small over many frames.
    m_Now += dt;
    m_Time->SetTime(m_Now);
}

void ParticleSystemTest::Frame(float dt)
{
    // The update calls take no step, so the clock has to move before them.
    AdvanceTime(dt);
    ParticleSystem::StartFrameUpdates();
    ParticleSystem::FinishFrameUpdates();
}
