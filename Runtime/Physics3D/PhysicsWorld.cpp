/*
 * Holds the process-wide kit SDK and its scenes, and creates, hands out and releases those scenes.
 * The SDK has to be set before CreatePhysicsScenes and stay set until ReleasePhysicsScenes has
 * run, since both do nothing without it. Cloth scenes are made on demand: start-up only sizes a
 * pool of empty slots, and GetClothScene fills a slot when it reaches one.
 */
#include "Runtime/Physics3D/PhysicsWorld.h"

#include <algorithm>

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"

namespace
{
PhysicsKit::Sdk* s_SDK = nullptr;
PhysicsKit::Scene* s_MainScene = nullptr;
PhysicsKit::Scene* s_InactiveScene = nullptr;
std::vector<PhysicsKit::Scene*> s_ClothScenes;

// Contact-report flags of actor groups 0..2: nothing; start and end; start, end and persisting touch.
const uint32_t kGroupReportFlags[3] = {0, PhysicsKit::kNotifyOnStartTouch | PhysicsKit::kNotifyOnEndTouch,
                                       PhysicsKit::kNotifyOnStartTouch | PhysicsKit::kNotifyOnEndTouch |
                                           PhysicsKit::kNotifyOnTouch};

// The main scene and the cloth scenes get the same starting settings here. The SDK must be set;
// both callers check that first.
PhysicsKit::Scene* CreateSimulatedScene()
{
    PhysicsKit::SceneDescription description;
    PhysicsKit::Scene* scene = s_SDK->CreateScene(description);
    scene->SetGravity(Vector3f(0, -9.81f, 0));
    scene->SetTiming(1.0f, 8, PhysicsKit::kTimingVariable);
    return scene;
}
} // namespace

PhysicsKit::Sdk* GetPhysicsSDK()
{
    return s_SDK;
}

PhysicsKit::Scene* GetMainScene()
{
    return s_MainScene;
}

PhysicsKit::Scene* GetInactiveScene()
{
    return s_InactiveScene;
}

void SetPhysicsSDK(PhysicsKit::Sdk* sdk)
{
    s_SDK = sdk;
}

std::vector<PhysicsKit::Scene*>& GetClothScenes()
{
    return s_ClothScenes;
}

void CreatePhysicsScenes()
{
    if (!s_SDK)
        return;
    // After ReleasePhysicsScenes(false) the inactive scene is still there and is kept along with
    // its actors.
    if (!s_InactiveScene)
        s_InactiveScene = s_SDK->CreateScene(PhysicsKit::SceneDescription());
    s_MainScene = CreateSimulatedScene();

    const int processors = GetProcessorCount();
    // One slot on a single processor, otherwise four per processor up to 32: 2 processors give 8
    // slots, 8 give 32 and 16 still give 32. Every slot is reset to null, so earlier cloth scenes
    // must have been released before.
    s_ClothScenes.assign(processors <= 1 ? 1 : static_cast<size_t>(std::min(4 * processors, 32)), nullptr);

    // A pair reports whatever either of its groups asks for: group 0 with group 2 gives start, end
    // and persisting touch.
    for (uint16_t i = 0; i < 3; ++i)
        for (uint16_t j = 0; j < 3; ++j)
            s_MainScene->SetActorGroupPairFlags(i, j, kGroupReportFlags[i] | kGroupReportFlags[j]);
    s_MainScene->SetGroupCollisionFlag(3, 3, false);

    PhysicsKit::MaterialDescription still;
    s_MainScene->CreateMaterial(still);
    still.flags = PhysicsKit::kMaterialDisableFriction;
    s_MainScene->CreateMaterial(still);
}

void ReleasePhysicsScenes(bool inactiveToo)
{
    if (!s_SDK)
        return;
    // Iterates by reference so that the slots themselves become null; the pool keeps its size and
    // can be filled again.
    for (PhysicsKit::Scene*& scene : s_ClothScenes)
        if (scene)
        {
            s_SDK->ReleaseScene(*scene);
            scene = nullptr;
        }
    if (s_MainScene)
        s_SDK->ReleaseScene(*s_MainScene);
    s_MainScene = nullptr;
    if (inactiveToo && s_InactiveScene)
    {
        s_SDK->ReleaseScene(*s_InactiveScene);
        s_InactiveScene = nullptr;
    }
}

// The first empty or idle scene, else the one with the least cloth work (the earliest on ties).
PhysicsKit::Scene* GetClothScene()
{
    if (!s_SDK || s_ClothScenes.empty())
        return nullptr;
    PhysicsKit::Scene* lightest = nullptr;
    uint64_t lightestWork = 0;
    for (PhysicsKit::Scene*& scene : s_ClothScenes)
    {
        if (!scene)
            scene = CreateSimulatedScene();
        // Returning here leaves the later slots empty, so another scene is made only once all
        // earlier ones have work.
        if (scene->GetClothCount() == 0)
            return scene;
        uint64_t work = 0;
        for (int i = 0; i < scene->GetClothCount(); ++i)
            work += scene->GetCloth(i).GetWorkload();
        if (work == 0)
            return scene;
        // Only a smaller sum replaces the choice: in a full pool with workloads 50, 30 and 30, the
        // second scene is taken.
        if (!lightest || work < lightestWork)
        {
            lightest = scene;
            lightestWork = work;
        }
    }
    return lightest;
}
