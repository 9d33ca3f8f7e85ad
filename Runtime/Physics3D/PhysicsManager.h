#pragma once
// The project's 3D physics settings and world: a global manager (class id 55, manager slot 9) read
// from "mainData". It steps the main scene in the fixed-time loop, writes body poses back to
// transforms parent first, interpolates them between fixed steps, and keeps the layer collision
// matrix. The kit SDK and the scenes are process-wide (PhysicsWorld.h); without an SDK the settings
// keep their fallbacks and the steps do nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"
#include "Runtime/Physics3D/Messages/PhysicsEventRecords.h"
#include "Runtime/Physics3D/PhysicMaterialClassName.h"
#include "Runtime/Physics3D/PhysicsBody.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"

namespace PhysicsKit
{
class Scene;
}
class Collider;
class EventReports;
class SkinnedMeshRenderer;
struct Ray;

class PhysicsManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(PhysicsManager, ClassID::kPhysicsManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    enum
    {
        kLayerCount = 32,
        kDepthListCount = 64,
    };

    explicit PhysicsManager(MemLabel label);
    ~PhysicsManager() override;

    // Module start-up and shutdown, run at the class's initialisation and clean-up.
    static void StartModule();
    static void ShutdownModule();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;

    const Vector3f& GetGravity() const { return m_Gravity; }
    // Does nothing for the stored value (nor for a value that is not finite, which is logged);
    // otherwise stores it, sets it on the main scene and wakes every dynamic actor there.
    void SetGravity(const Vector3f& gravity);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count);

    // Settings held by the kit SDK (see the transfer); setters do nothing without an SDK.
    void SetBounceThreshold(float value);
    float GetBounceThreshold() const;
    void SetSleepVelocity(float value);
    float GetSleepVelocity() const;
    void SetSleepAngularVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetMaxAngularVelocity(float value);
    float GetMaxAngularVelocity() const;
    void SetMinPenetrationForPenalty(float value);
    float GetMinPenetrationForPenalty() const;

    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    // False while the manager writes poses to transforms; rigid bodies then ignore the change.
    bool AcceptsTransformChanges() const { return m_AcceptTransformChanges; }

    // Layers are 0..31; others log "layer numbers must be between 0 and 31" and change nothing.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    void ApplyLayerCollisionMatrix();
    void ApplyDefaultMaterial();
    int GetDefaultMaterialInstanceID() const { return m_DefaultMaterial.GetInstanceID(); }

    // Bodies are written back list by list, depth 0 first; deeper than 62 goes to list 63 with an error.
    void AddRigidbodyByDepth(int depth, PhysicsBodyLink& link);
    IntrusiveList<InterpolationRecord>& GetInterpolationList() { return m_InterpolationList; }

    // The five player-loop steps (each fetches the manager from its slot in the hook wrappers).
    void StepSimulation();
    void StepWithZeroTime();
    void RestoreBodyPoses();
    void InterpolateBodyPoses();
    void StepClothScenes();
    void FinishClothScenes();
    // After a level unload: rebuilds the empty main scene with the same materials and settings.
    static void RecreateScene();

    void SetTransformMessagesEnabled(bool enabled);
    // The cloth scene a new skinned cloth is created in; null without a kit.
    PhysicsKit::Scene* GetClothScene();

    float GetSmoothedDeltaTime() const { return m_SmoothedDeltaTime; }

    // --- scene queries (PhysicsQueries.cpp): the main scene only, main thread. Directions are unit
    // vectors; +infinity reaches the kit as the largest finite float (sweeps travel 1e6). The list
    // queries answer a buffer that the next call of the same query empties: copy it at once.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHitRecord& hit, uint32_t layerMask);
    bool RaycastTest(const Ray& ray, float maxDistance, uint32_t layerMask);
    const std::vector<RaycastHitRecord>& RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask);
    bool CapsuleCast(const Vector3f& p1, const Vector3f& p2, float radius, const Vector3f& direction, float maxDistance,
                     RaycastHitRecord& hit, uint32_t layerMask);
    const std::vector<RaycastHitRecord>& CapsuleCastAll(const Vector3f& p1, const Vector3f& p2, float radius,
                                                        const Vector3f& direction, float maxDistance,
                                                        uint32_t layerMask);
    const std::vector<Collider*>& OverlapSphere(const Vector3f& center, float radius, uint32_t layerMask);
    bool CheckSphere(const Vector3f& center, float radius, uint32_t layerMask);
    bool CheckCapsule(const Vector3f& start, const Vector3f& end, float radius, uint32_t layerMask);
    // Both colliders need shapes; otherwise logs and changes nothing.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

    // --- collision and trigger messages (Messages/). The reports record during a step; the dispatch
    // at the end of each step sends "OnTrigger...", "OnCollision..." and "OnJointBreak" and empties the
    // queues. Game objects cannot be destroyed immediately while it runs.
    void AttachEventReports();
    void DispatchRecordedEvents();
    PhysicsEventQueues& GetEventQueues() { return m_Events; }

  private:
    void DispatchTriggerEvents();
    void DispatchContactEvents();
    void DispatchJointBreakEvents();
    void SilenceTransformChangedHandlers(bool includeRigidbody);
    void RestoreTransformChangedHandlers();

    Vector3f m_Gravity;
    bool m_RaycastsHitTriggers;
    bool m_AcceptTransformChanges;
    PPtr<PhysicMaterialClassName> m_DefaultMaterial;
    std::vector<int> m_SilencedHandlerClasses; // classes whose "OnTransformChanged" bit is off for now
    int m_SolverIterationCount;
    std::vector<int> m_ColliderClassIDs;
    IntrusiveList<InterpolationRecord> m_InterpolationList;
    float m_SmoothedDeltaTime;
    // The cloth step of the frame: the job group, one job record per stepped scene, and the renderers
    // skinned for their cloth (uploaded after the wait).
    struct ClothSceneJob
    {
        PhysicsKit::Scene* scene;
        Vector3f gravity;
        float ratio;
        float deltaTime;
    };
    int m_ClothJobGroup = -1;
    std::vector<ClothSceneJob> m_ClothSceneJobs;
    std::vector<SkinnedMeshRenderer*> m_SkinningJobs;
    static int32_t SimulateClothSceneJob(void* job);
    IntrusiveList<PhysicsBodyLink> m_DepthLists[kDepthListCount];
    std::vector<uint32_t> m_LayerCollisionMatrix;
    std::vector<RaycastHitRecord> m_HitResults;
    std::vector<Collider*> m_OverlapResults;
    PhysicsEventQueues m_Events;
    std::unique_ptr<EventReports> m_EventReports;
};

PhysicsManager& GetPhysicsManager();
PhysicsManager* GetPhysicsManagerPtr();
