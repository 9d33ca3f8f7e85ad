#pragma once
// The behaviour that plays a state-machine controller on its game object. It builds its run-time data
// from its Avatar and RuntimeAnimatorController (BuildBindings), joins the AnimatorManager while enabled,
// active and given a controller, and is evaluated there in batches (UpdateAnimators): the controllers on
// the job scheduler's workers, events and root motion on the main thread, then the IK messages and pose
// writes of the visible ones. It hears "OnDidModifyAnimatorController", "OnDidModifyMotion" and
// "OnDidModifyAvatar" through its two user nodes and drops its data; the next evaluation rebuilds it.
// Main thread only, except the evaluation jobs, which touch only their own animator's set.
//
//     animator->SetRuntimeAnimatorController(controller); // builds at once, joins the manager
//     Animator::UpdateAnimators(list, count, dt, true, false, unscaledDt); // what the manager does
#include <cstdint>
#include <vector>

#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/Animator/AnimatorEvaluationSet.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Player/Utility/UserList.h"

class Avatar;
class AnimatorManager;
class RuntimeAnimatorController;
class Transform;

class Animator : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Animator, ClassID::kAnimator, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum UpdateMode
    {
        kUpdateNormal = 0,
        kUpdateAnimatePhysics = 1, // the manager's physics list, fixed delta time
        kUpdateUnscaledTime = 2
    };
    enum CullingMode
    {
        kCullAlwaysAnimate = 0,
        kCullBasedOnRenderers = 1 // the second pass runs only while one of its renderers is visible
    };

    explicit Animator(MemLabel label);
    // Leaves the manager and frees its run-time data, even without an earlier deactivation.
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetAvatar(Avatar* avatar);
    Avatar* GetAvatar() const;
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    bool HasControllerReference() const { return m_Controller.GetInstanceID() != 0; }

    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode);
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode);
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetFireEvents() const { return m_FireEvents; }
    void SetFireEvents(bool fire) { m_FireEvents = fire; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool has);
    bool IsVisible() const { return m_Visible; }

    // Tears down and rebuilds the run-time data, re-collects the culling renderers, fixes membership.
    void Rebind();
    // Frees the run-time data and unlinks from avatar and controller; the handler of the three notices.
    void ClearBindings();
    // Initialized, building the data first when needed.
    bool EnsureBindings();
    bool IsInitialized() const;
    bool IsInManagerList() const { return m_UpdateListIndex != -1 || m_FixedUpdateListIndex != -1; }
    int GetLayerCount() const;
    const AnimatorEvaluationSet& GetEvaluationSet() const { return m_EvaluationSet; }
    // Root motion of the last first pass, world space.
    kinemo::float4 GetDeltaPosition() const { return m_DeltaPosition; }
    kinemo::float4 GetDeltaRotation() const { return m_DeltaRotation; }
    // The avatar root found by the root search; the game object's transform when there is none.
    Transform* GetAvatarRoot() const;

    // One evaluation of this animator alone with both passes; a delta of 0 writes without advancing.
    void Update(float deltaTime);
    // A batch: both passes in one call when both flags are set, the first pass first.
    static void UpdateAnimators(Animator* const* animators, int count, float deltaTime, bool firstPass, bool secondPass,
                                float unscaledDeltaTime);

  private:
    friend class AnimatorManager;

    void BuildBindings();
    void InitializeAvatar(const kinemo::AvatarConstant* avatarConstant);
    void InitializeController(const kinemo::ControllerConstant& controller, const kinemo::AnimationSet& bindings);
    void UpdateManagerMembership();
    void InitializeVisibilityCulling();
    void CollectRenderers(Transform& transform);
    bool IsInRightList() const;
    void CopyTransformToAvatarX();
    float TimeStep(float deltaTime, float unscaledDeltaTime) const;
    static void OnNotice(Object* receiver, int messageID, MessagePayload& payload);
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessagePayload& payload);
    static void OnDidAddComponent(Object* receiver, int messageID, MessagePayload& payload);
    // The pass steps (AnimatorEvaluation.cpp).
    void PrepareForUpdate(float timeStep);
    void EvaluateController();
    void ApplyRootMotion();
    void SendOnAnimatorIK(int layer);
    static int32_t EvaluateControllerJob(void* animator);

    int m_UpdateListIndex = -1;
    int m_FixedUpdateListIndex = -1;
    bool m_Visible = false;
    int m_CullingMode = kCullAlwaysAnimate;
    int m_UpdateMode = kUpdateNormal;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    kinemo::memory::KinemoAllocator m_Allocator;
    AnimatorEvaluationSet m_EvaluationSet;
    kinemo::float4 m_DeltaPosition{0, 0, 0, 0};
    kinemo::float4 m_DeltaRotation{0, 0, 0, 1};
    bool m_ApplyRootMotion = true;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    std::vector<int> m_Renderers; // instance ids of the renderers watched for culling
    UserNode m_AvatarUserNode;
    UserNode m_ControllerUserNode;
    bool m_AllowConstantClipSamplingOptimization = true;
    bool m_HasTransformHierarchy = true;
};
