/*
 * Hosts a small engine around each 2D physics test and takes it down again afterwards. SetUp
 * registers the classes through callbacks handed to the engine host, then creates the time manager
 * and the settings and binds them to their slots. Tests build objects through MakeObject and
 * MakeBody, which record instance IDs, and advance the simulation with Steps. TearDown destroys
 * the recorded objects before the remaining ones, and stops the host only after that.
 */
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

#include "Tests/Runtime/Physics2D/Collision2DProbe.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DReset.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"

// Dereferences without a check, so it may be called only while the physics module is running, as
// between SetUp and TearDown. The same holds for World.
Physics2DManager& Manager()
{
    return *GetPhysics2DManager();
}

b2World& World()
{
    return *GetPhysics2DWorld();
}

void Physics2DTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics2DModuleDescriptor());
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        NORVO_REGISTER_CLASS(TimeManager);
        RegisterCollision2DProbeClass();
        // Virtual, so a derived fixture adds its classes here, after the common ones and in the
        // same callback.
        RegisterMoreClasses();
    };
    hostOptions.registerMessages = [&] { RegisterCollision2DProbeMessages(); };
    StartEngineHost(hostOptions);

    // Produced only after the host has started, because Produce needs the class to be registered.
    m_Time = static_cast<TimeManager*>(Object::Produce(ClassID::kTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
    // With this step of 0.02 s, Steps(50) simulates one second.
    m_Time->SetFixedDeltaTime(kStep);
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    m_Settings = static_cast<Physics2DSettings*>(
        Object::Produce(ClassID::kPhysics2DSettings, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, m_Settings);
}

void Physics2DTest::TearDown()
{
    // IDs are kept instead of pointers because a test may destroy its objects itself; such an ID
    // gives null and is skipped. Only roots are destroyed here, since a child goes with its
    // parent's hierarchy.
    for (int id : m_Objects)
        if (Norvo::GameObject* gameObject = static_cast<Norvo::GameObject*>(Object::IDToPointer(id)))
            if (!gameObject->GetTransform() || !TransformOf(*gameObject)->GetParent())
                Norvo::DestroyGameObjectHierarchy(*gameObject);
    // What is left includes the two managers from SetUp and any materials a test has produced.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
    ResetPhysics2DGlobals();
    // Puts default hooks back, so that none installed during one test run in the next.
    GetPlayerLoopHooks() = PlayerLoopHooks();
}

Norvo::GameObject* Physics2DTest::MakeObject(const char* name, const Vector3f& position, const Quaternionf& rotation,
                                             Norvo::GameObject* parent)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked(name, "Transform", nullptr);
    m_Objects.push_back(gameObject->GetInstanceID());
    Transform* transform = TransformOf(*gameObject);
    if (parent)
        transform->SetParent(TransformOf(*parent));
    // Set after the parent, so the pose is the world pose whatever the parent's own pose is.
    transform->SetPositionAndRotation(position, rotation);
    return gameObject;
}

Norvo::Component* Physics2DTest::AddComponent(Norvo::GameObject& gameObject, int classID)
{
    return Norvo::AddComponentUnchecked(gameObject, classID);
}

Rigidbody2D* Physics2DTest::MakeBody(const char* name, const Vector3f& position, const Quaternionf& rotation,
                                     Norvo::GameObject* parent)
{
    return Add<Rigidbody2D>(*MakeObject(name, position, rotation, parent));
}

void Physics2DTest::Steps(int count)
{
    // Calls the manager directly, without the player loop. A count of zero or less does nothing.
    for (int i = 0; i < count; ++i)
        Manager().Step();
}
