/*
 * Starts, shuts down and resets the physics module. Start-up publishes the two engine-facing
 * interfaces, creates the kit SDK and its scenes, then points the player loop's hooks at small
 * functions that forward to the current physics manager. Shutdown takes these down again, the
 * interfaces first and the SDK last. After a level unload, a callback swaps an empty main scene
 * for a new one. A non-null module pointer marks the module as started.
 */
#include <vector>

#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Physics3D/Colliders/ControllerManagerHolder.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Colliders/SharedKitMeshes.h"
#include "Runtime/Physics3D/ErrorStream.h"
#include "Runtime/Physics3D/KitAllocator.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsModule.h"
#include "Runtime/Physics3D/PhysicsRaycast.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"

namespace
{
PhysicsRaycast* s_Raycast = nullptr;
PhysicsModule* s_Module = nullptr;

// The hooks run whenever the player loop calls them; a missing manager (not loaded yet) skips.
void StepWithZeroTimeHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->StepWithZeroTime();
}
void RestoreBodyPosesHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RestoreBodyPoses();
}
void StepSimulationHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->StepSimulation();
}
void InterpolateBodyPosesHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->InterpolateBodyPoses();
}
void ClothScenesHook()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        manager->StepClothScenes();
        manager->FinishClothScenes();
    }
}

// Each interface is withdrawn before its object is deleted, so the engine can't fetch a pointer to
// a deleted object. Nulling s_Module also tells StartModule that the module is stopped.
void ReleaseModuleInterfaces()
{
    SetIRaycast(nullptr);
    NORVO_DELETE(s_Raycast, kMemPhysics);
    s_Raycast = nullptr;
    SetIPhysics(nullptr);
    NORVO_DELETE(s_Module, kMemPhysics);
    s_Module = nullptr;
}
} // namespace

void PhysicsManager::StartModule()
{
    // A second class registry started without a clean-up of the first (as test fixtures may) restarts
    // the module rather than leaking its world.
    if (s_Module)
        ShutdownModule();
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");

    s_Raycast = NORVO_NEW(PhysicsRaycast, kMemPhysics);
    SetIRaycast(s_Raycast);
    s_Module = NORVO_NEW(PhysicsModule, kMemPhysics);
    SetIPhysics(s_Module);

    // The SDK and the cooking library share one allocator and one error stream. A failed creation
    // is logged and start-up goes on without a kit.
    PhysicsKit::Sdk* sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, &GetKitAllocator(), &GetErrorStream());
    if (!sdk)
        ReportLogMessage("Couldn't load physics", 0, "", __LINE__, kLogModeOutOfMemory);
    // Has to come before CreatePhysicsScenes, which takes the SDK from here and returns at once
    // while it is null.
    SetPhysicsSDK(sdk);
    if (!PhysicsKit::InitCooking(&GetKitAllocator(), &GetErrorStream()))
        ReportLogMessage("Couldn't load physics ", 0, "", __LINE__, kLogModeOutOfMemory);
    if (sdk)
        sdk->SetParameter(98, 0.0f);
    CreatePhysicsScenes();
    CreateControllerManager();

    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physicsIdleUpdate = &StepWithZeroTimeHook;
    hooks.physicsBeforeFixedSteps = &RestoreBodyPosesHook;
    hooks.physicsFixedStep = &StepSimulationHook;
    hooks.physicsAfterFixedSteps = &InterpolateBodyPosesHook;
    hooks.physicsClothUpdate = &ClothScenesHook;
    // ShutdownModule unregisters this same function. A second start passes through ShutdownModule
    // first, so the callback is not registered twice.
    GetGlobalCallbacks()[GlobalCallbacks::kAfterLevelUnloadCallbacks].Register(&PhysicsManager::RecreateScene);
}

void PhysicsManager::ShutdownModule()
{
    ReleaseModuleInterfaces();
    // The hooks and the callback are detached before the scenes go, so the player loop can't step
    // a released world through them.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physicsIdleUpdate = nullptr;
    hooks.physicsBeforeFixedSteps = nullptr;
    hooks.physicsFixedStep = nullptr;
    hooks.physicsAfterFixedSteps = nullptr;
    hooks.physicsClothUpdate = nullptr;
    GetGlobalCallbacks()[GlobalCallbacks::kAfterLevelUnloadCallbacks].Unregister(&PhysicsManager::RecreateScene);
    PhysicsKit::CloseCooking();
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    if (!sdk)
        return;
    DestroyControllerManager();
    // The scenes go while the SDK pointer is still set, because ReleasePhysicsScenes does nothing
    // without it.
    ReleasePhysicsScenes(true);
    ForgetSharedKitMeshes();
    SetPhysicsSDK(nullptr);
    sdk->Release();
}

void PhysicsManager::RecreateScene()
{
    // A single actor, static shape or joint left in the main scene keeps that scene, since
    // releasing it would pull the kit object from under its owner.
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene || scene->GetActorCount() != 0 || scene->GetStaticShapeCount() != 0 || scene->GetJointCount() != 0)
        return;
    // Live physic materials lose their kit materials with the scene and make them again in the new one.
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ClassID::kPhysicMaterial, &materials, false);
    for (Object* material : materials)
        static_cast<PhysicMaterial*>(material)->ForgetKitMaterial();
    // Passing false keeps the inactive scene and its actors; CreatePhysicsScenes finds it and does
    // not make another.
    ReleasePhysicsScenes(false);
    CreatePhysicsScenes();
    for (Object* material : materials)
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The new scene has only the defaults of CreatePhysicsScenes, so the manager attaches its
    // reports and runs its load step again.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
    {
        manager->AttachEventReports();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
}
