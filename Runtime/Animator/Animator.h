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
#include <string>
#include <vector>

#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/Animator/AnimatorEvaluationSet.h"
#include "Runtime/Animator/AnimatorStateRecords.h"
#include "Runtime/Animator/AvatarPlayback.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Player/Utility/UserList.h"

class AnimationClip;
class Avatar;
class AnimatorManager;
struct AnimationSetBindings;
class RuntimeAnimatorController;
class Transform;
namespace kinemo
{
struct HumanPose;
struct StateMachineMemory;
struct ValueArray;
} // namespace kinemo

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
    // Forgets that no script receives "OnAnimatorMove".
    void OnMessageMaskChanged(uint32_t mask) override;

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
    // The culling state. Coming into view while playing evaluates the animator at once with the frame's
    // delta time (the second pass, and the first too when it had not been evaluated), so the pose shown
    // is the current one.
    void SetVisible(bool visible);

    // Tears down and rebuilds the run-time data, re-collects the culling renderers, fixes membership.
    void Rebind();
    // Frees the run-time data and unlinks from avatar and controller; the handler of the three notices.
    void ClearBindings();
    // Initialized, building the data first when needed.
    bool EnsureBindings()
    {
        if (IsInitialized())
            return true;
        BuildBindings();
        return IsInitialized();
    }
    // The avatar memory holds a controller memory: the run-time data is complete.
    bool IsInitialized() const { return (m_BoundState & kBoundInitialized) != 0; }
    bool IsInManagerList() const { return m_UpdateListIndex != -1 || m_FixedUpdateListIndex != -1; }
    int GetLayerCount() const;
    const AnimatorEvaluationSet& GetEvaluationSet() const { return m_EvaluationSet; }
    // The allocator of the animator's evaluation memory (its blocks, their count).
    const kinemo::memory::KinemoAllocator& GetAllocator() const { return m_Allocator; }
    // Root motion of the last first pass, world space.
    kinemo::float4 GetDeltaPosition() const { return m_DeltaPosition; }
    kinemo::float4 GetDeltaRotation() const { return m_DeltaRotation; }
    // The avatar root found by the root search; the game object's transform when there is none.
    Transform* GetAvatarRoot() const;

    // Parameters by id (AnimatorParameters.cpp): each answers an AnimatorParameterStatus; a failed read
    // gives 0. Writes take effect at the next evaluation.
    int GetFloat(uint32_t id, float& value) const;
    int SetFloat(uint32_t id, float value);
    int SetFloatDamp(uint32_t id, float value, float dampTime, float deltaTime);
    int GetInteger(uint32_t id, int& value) const;
    int SetInteger(uint32_t id, int value);
    int GetBool(uint32_t id, bool& value) const; // bools and triggers
    int SetBool(uint32_t id, bool value);
    int SetTrigger(uint32_t id) { return SetBool(id, true); }
    int ResetTrigger(uint32_t id) { return SetBool(id, false); }
    int IsParameterControlledByCurve(uint32_t id) const;

    // Layers and states (AnimatorStateControl.cpp). Misuse is logged as an error and changes nothing.
    bool ValidateLayerIndex(int layer) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // Layer -1: the first layer holding the state. A normalized time of -infinity keeps a state that is
    // already current playing. The request is carried out by the next evaluation.
    void GotoState(int layer, uint32_t stateID, float normalizedTime, float transitionDuration, float transitionTime);
    // current: the current state, else the next state of a running transition. False leaves `info` alone.
    bool GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& info) const;
    bool GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& info) const;
    bool GetAnimationClipState(int layer, bool current, AnimatorClipInfoList& clips) const;
    bool IsInTransition(int layer) const;

    // IK goals (0 left foot, 1 right foot, 2 left hand, 3 right hand) and look-at of a humanoid
    // (AnimatorIK.cpp), meant for "OnAnimatorIK". Another goal logs "Invalid Goal Index"; without a human
    // pose getters answer their neutral value and setters do nothing.
    kinemo::float4 GetGoalPosition(int goal) const;
    void SetGoalPosition(int goal, const kinemo::float4& position);
    kinemo::float4 GetGoalRotation(int goal) const;
    // Stored so that GetGoalRotation gives `rotation` back.
    void SetGoalRotation(int goal, const kinemo::float4& rotation);
    float GetGoalWeightPosition(int goal) const;
    void SetGoalWeightPosition(int goal, float weight);
    float GetGoalWeightRotation(int goal) const;
    void SetGoalWeightRotation(int goal, float weight);
    void SetLookAtPosition(const kinemo::float4& position);
    void SetLookAtClampWeight(float weight);
    void SetLookAtBodyWeight(float weight);
    void SetLookAtHeadWeight(float weight);
    void SetLookAtEyesWeight(float weight);
    // Body (humanoids) and root of the avatar; neutral values without them.
    kinemo::float4 GetBodyPosition() const;
    void SetBodyPosition(const kinemo::float4& position);
    kinemo::float4 GetBodyRotation() const;
    void SetBodyRotation(const kinemo::float4& rotation);
    kinemo::float4 GetRootPosition() const;
    void SetRootPosition(const kinemo::float4& position);
    kinemo::float4 GetRootRotation() const;
    void SetRootRotation(const kinemo::float4& rotation);
    kinemo::float4 GetPivotPosition() const { return m_PivotPosition; }
    float GetPivotWeight() const;
    float GetGravityWeight() const;
    float GetFeetPivotActive() const;
    void SetFeetPivotActive(float active);
    bool GetStabilizeFeet() const;
    void SetStabilizeFeet(bool stabilize);
    bool GetLayersAffectMassCenter() const;
    void SetLayersAffectMassCenter(bool affect);
    bool IsHuman() const;
    bool HasRootMotion() const;
    float GetHumanScale() const;

    // Target matching (AnimatorTargetMatching.cpp): bends the root motion of layer 0's current state
    // so that a body part (0 root, 1 body, 2..5 the goals) reaches a pose inside a normalized-time window.
    void MatchTarget(const kinemo::float4& position, const kinemo::float4& rotation, int targetBodyPart,
                     const kinemo::float4& positionWeight, float rotationWeight, float startNormalizedTime,
                     float targetNormalizedTime);
    void InterruptMatchTarget(bool complete);
    void SetTarget(int targetBodyPart, float targetNormalizedTime);
    bool IsMatchingTarget() const { return m_MatchStartTime >= 0; }
    float GetMatchStartTime() const { return m_MatchStartTime; }
    kinemo::float4 GetTargetPosition() const { return m_TargetPosition; }
    kinemo::float4 GetTargetRotation() const;
    // Bends the root-motion output toward the match; the first-pass job of a human animator runs it after
    // the clip step. A state of no length or a human scale of 0 gets no correction that step.
    void TargetMatching();

    // Statistics of the controller's clips (AnimatorStatistics.cpp); "Not initialized" before a build.
    std::string GetStats() const;

    bool GetLogWarnings() const { return m_LogWarnings; }
    void SetLogWarnings(bool log) { m_LogWarnings = log; }
    // True the first time a failed parameter call with this id asks while logWarnings is set.
    bool TakeParameterWarning(uint32_t id);
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    void SetAllowConstantClipSamplingOptimization(bool allow) { m_AllowConstantClipSamplingOptimization = allow; }

    // Shown states: 0 none, 1 playback, 2 recording; in playback parameter writes are refused.
    int GetRecorderMode() const { return m_RecorderMode; }
    void StartPlayback();
    void StopPlayback() { m_RecorderMode = kRecorderNone; }
    void StopRecording() { m_RecorderMode = kRecorderNone; }
    // Needs the run-time data; ignored while in playback. A count below 1 records without limit.
    void StartRecording(int frameCount);
    // -1 outside playback.
    float GetPlaybackTime() const { return m_RecorderMode == kRecorderPlayback ? m_PlaybackTime : -1.0f; }
    void SetPlaybackTime(float time);
    float GetRecorderStartTime() const { return m_Playback.GetStartTime(); }
    float GetRecorderStopTime() const { return m_Playback.GetStopTime(); }

    // Bones of a humanoid (AnimatorBoneTransforms.cpp). Once the hierarchy is optimised the exposed
    // transforms stand in for the bones they are named after.
    Transform* GetBoneTransform(int humanBoneId) const;
    bool IsBoneTransform(const Transform& transform) const;
    bool IsOptimizable() const;
    float GetLeftFeetBottomHeight() const;
    float GetRightFeetBottomHeight() const;

    // Poses the hierarchy from an animator clip (generic or humanoid type) at `time`, clip seconds: the
    // muscles onto a human's bones, then the generic curves; on an optimised hierarchy only the fields and
    // references. False for a legacy clip or one without its runtime data, so the caller samples it its
    // own way. The animator's state is untouched (AnimatorSampleClip.cpp).
    bool SampleClip(AnimationClip& clip, float time);
    // SampleClip in the form of the animation module's AnimatorClipSampler slot.
    static bool SampleClipOn(Norvo::Component& animator, AnimationClip& clip, float time);

    // One evaluation of this animator alone with both passes; a delta of 0 writes without advancing.
    void Update(float deltaTime);
    // A batch: both passes in one call when both flags are set, the first pass first.
    static void UpdateAnimators(Animator* const* animators, int count, float deltaTime, bool firstPass, bool secondPass,
                                float unscaledDeltaTime);
    // Goes up whenever an animator joins or leaves the manager, is deactivated or destroyed.
    static uint32_t GetLiveChanges() { return s_LiveChanges; }
    // Goes up whenever an animator frees its run-time data (ClearBindings), the only way one that was
    // initialized stops being so.
    static uint32_t GetBindingsCleared() { return s_BindingsCleared; }

  private:
    friend class AnimatorManager;
    enum RecorderMode
    {
        kRecorderNone = 0,
        kRecorderPlayback = 1,
        kRecorderRecording = 2
    };

    // The parameter entry and its value array; status kParameterOK when both were found.
    int FindParameter(uint32_t id, bool write, int& entry) const;
    kinemo::ValueArray* ParameterValues() const;
    kinemo::HumanPose* HumanPoseForIK() const;
    const kinemo::StateMachineMemory* LayerStateMachineMemory(int layer) const;

    // The recorder (AnimatorRecorder.cpp): a frame after each second pass while recording forward; a seek
    // shows the frame at `time` by restoring its state, which the next first pass evaluates from.
    void RecordFrame(float timeStep);
    void SeekPlayback(float time);
    // Replaces a tree-shaped avatar memory by one flat, relocatable copy of it (the recorder's snapshot form).
    void FlattenMemory();

    void BuildBindings();
    void InitializeAvatar(const kinemo::AvatarConstant* avatarConstant);
    void InitializeController(const kinemo::ControllerConstant& controller, const AnimationSetBindings& bindings);
    void UpdateManagerMembership();
    void InitializeVisibilityCulling();
    void CollectRenderers(Transform& transform);
    // Stops watching the renderers (their event lists no longer name this animator).
    void ClearCullingRenderers();
    bool AnyRendererVisible() const;
    // A watched renderer's event list: 0 became visible, 1 became invisible, 2 is being destroyed.
    static void OnRendererEvent(void* animator, Object* renderer, int eventCode);
    bool IsInRightList() const;
    // Brings m_BoundState in line with the evaluation set; called wherever the set's avatar constant,
    // avatar memory or controller memory is made, replaced or freed.
    void UpdateBoundState();
    void CopyTransformToAvatarX();
    float TimeStep(float deltaTime, float unscaledDeltaTime) const;
    static void OnNotice(Object* receiver, int messageID, MessagePayload& payload);
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessagePayload& payload);
    static void OnDidAddComponent(Object* receiver, int messageID, MessagePayload& payload);
    // The pass steps (AnimatorEvaluation.cpp).
    void PrepareForUpdate(float timeStep);
    void EvaluateController();
    // The events of the clips the last evaluation sampled, over the time each record passed, on this
    // animator's scripts. True when it fired any (the scripts may then have changed anything).
    bool FireAnimationEvents();
    // False when it sent no message and moved no transform (at most the avatar root took the pose).
    bool ApplyRootMotion();
    // "OnAnimatorMoveBuiltin" to the bodies on the game object; the transform goes to the avatar root when
    // none of them took the motion.
    void ApplyBuiltinRootMotion(Transform& transform);
    // Without built-in root motion the root's own curves place it, in this pass, even while culled.
    // False when no curve binds the root.
    bool WriteBoundRoot(Transform& transform);
    bool BindsRoot() const;
    void SendOnAnimatorIK(int layer);
    // What the first-pass job answers: kRootMotionStep unless ApplyRootMotion has nothing to do, no
    // receiver of "OnAnimatorMove" being known (see NeedsRootMotionStep).
    enum ControllerJobOutcome
    {
        kRootMotionStep = 1
    };
    static int32_t EvaluateControllerJob(void* animator);
    // After the controller step, on the worker: whether ApplyRootMotion has work whatever the scripts:
    // a recorded state shown, built-in root motion, or a root transform whose placement the avatar root
    // does not hold. Reads the root only when it has no parent (walking a parent may resolve it).
    bool NeedsRootMotionStep() const;
    // Whether the game object has a receiver of "OnAnimatorMove"; "none" is kept until a component is
    // added, the object's message mask changes or the animator is loaded or joins the manager.
    bool HasAnimatorMoveReceiver();
    // The second-pass jobs (AnimatorPoseJobs.cpp), steered by the two flags of the controller workspace.
    void SetPoseFlags(bool ikStep, bool write);
    static int32_t HumanPoseJob(void* animator);
    static int32_t IKJob(void* animator);
    static int32_t WritePoseJob(void* animator);
    // The last wave's job: a non-human's flags (write only) set, then WritePoseJob. Returns 0 when the
    // main thread has nothing left to do for the animator in this pass (see NeedsPoseStep).
    static int32_t WriteVisiblePoseJob(void* animator);
    // After the pose write: whether the main thread's last steps of the pass (bone pose, exposed
    // transforms, values, announcements, recording, the first-evaluation flag) have work for it.
    bool NeedsPoseStep(uint32_t pass) const;
    // The pose-write job's check that nobody below the root hears its changes, cached by the hierarchy
    // change count; and the announcement of the bound transforms' changes when so.
    bool AreChildrenQuiet(const Transform& root);
    bool NotifyBoundTransformsInJob(Transform& root);
    // Main thread, after the pose write: the exposed transforms of an optimised hierarchy take the world
    // placement of the nodes they are named after.
    void WriteExposedTransforms();
    // Main thread, after a pose write of a human with its hierarchy: the human's nodes onto their bone
    // transforms (local placement), found by path below the avatar root once per binding.
    void WriteBonePose();
    // Main thread, after the pose writes of second pass `pass`: the generic values onto the bound
    // transforms, fields and object references (the animator's own transform is left to root motion when
    // that moves it).
    void WriteGenericValues(uint32_t pass);
    // The bound transforms from the values, leaving the animator's own transform to root motion when
    // that moves it; raw writes, announced later by NotifyTransforms.
    void WriteGenericTransforms();
    bool HasNestedAnimator(Transform& transform) const;
    Transform* NodeTransform(Transform& avatarRoot, uint32_t node) const;

    // What the main thread's steps before the waves read of every animator sits from here to the end of
    // the object's first cache line, beside the instance id and the enabled and added flags: the pass lists
    // are built from that one line. The rest, down to the evaluation set's memory, is what the later steps
    // read, on the second line. The jobs only read both (the time step is stored only when it changed).
    bool m_Visible = false;
    // What the evaluation set was found to be when it last changed (UpdateBoundState): the lists are built
    // without reading each animator's avatar memory and avatar constant one after another.
    enum BoundState : uint8_t
    {
        kBoundInitialized = 1, // IsInitialized
        kBoundHuman = 2        // IsHuman
    };
    uint8_t m_BoundState = 0;
    PPtr<RuntimeAnimatorController> m_Controller;
    int m_RecorderMode = kRecorderNone;
    int m_UpdateListIndex = -1;
    int m_FixedUpdateListIndex = -1;
    int m_CullingMode = kCullAlwaysAnimate;
    int m_UpdateMode = kUpdateNormal;
    PPtr<Avatar> m_Avatar;
    float m_TimeStep = 0; // of the last first pass, recorded by the second
    AnimatorEvaluationSet m_EvaluationSet;
    kinemo::memory::KinemoAllocator m_Allocator;
    bool m_ApplyRootMotion = true;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    std::vector<int> m_Renderers; // instance ids of the renderers watched for culling
    UserNode m_AvatarUserNode;
    UserNode m_ControllerUserNode;
    bool m_AllowConstantClipSamplingOptimization = true;
    bool m_HasTransformHierarchy = true;
    float m_PlaybackTime = -1.0f;
    float m_PlaybackDeltaTime = 0; // the time step of the next first pass while showing recorded states
    AvatarPlayback m_Playback;
    bool m_LogWarnings = true;
    std::vector<uint32_t> m_WarnedParameters; // ids already warned about
    float m_MatchStartTime = -1.0f;           // absolute normalized time; negative while no match runs
    int m_MatchStateID = -1;                  // name id of the layer-0 state the match started in
    kinemo::float4 m_MatchPosition{0, 0, 0, 0};
    kinemo::float4 m_MatchRotation{0, 0, 0, 1};
    kinemo::float4 m_MatchPositionWeight{0, 0, 0, 0};
    float m_MatchRotationWeight = 0;
    // No other Animator below this one, so no other job writes its bound transforms: the pose-write job
    // writes them. Set by BuildBindings.
    bool m_WritesTransformsInJob = false;
    std::vector<PPtr<Transform>> m_BoneNodes; // per avatar node; empty until the first bone write
    bool m_NoAnimatorMoveReceiver = false;    // HasAnimatorMoveReceiver's kept "none"

    // Written by this animator's evaluation jobs, on cache lines of their own: the main thread's steps
    // between the waves read the fields above without taking these lines from the worker that wrote
    // them, and write nothing here that a job reads, so the lines stay in one core's cache.
    alignas(64) kinemo::float4 m_DeltaPosition{0, 0, 0, 0};
    kinemo::float4 m_DeltaRotation{0, 0, 0, 1};
    kinemo::float4 m_PivotPosition{0, 0, 0, 0};
    kinemo::float4 m_TargetPosition{0, 0, 0, 0};
    kinemo::float4 m_TargetRotation{0, 0, 0, 1};
    bool m_CompleteMatch = false;
    bool m_BonePosePending = false; // set by the pose-write job, taken by WriteBonePose
    // By the pose-write job of second pass m_PoseWritePass (s_PoseWritePass then): the bound transforms
    // written, and their changes announced there, no listener being below. Stale in any other pass.
    bool m_TransformsWritten = false;
    bool m_TransformsNotified = false;
    uint32_t m_PoseWritePass = 0;
    // By the pose-write job: no transform below the root listened for changes, watched or waited for an
    // unresolved child when Transform::GetHierarchyChangeCount() was m_QuietChildrenCount.
    bool m_ChildrenQuiet = false;
    uint32_t m_QuietChildrenCount = 0;
    static uint32_t s_PoseWritePass; // the running second pass; 0 never is one
    static int s_PassDepth;          // UpdateAnimators calls running; SetVisible evaluates at none
    // The delta times given to the running first pass, from which its jobs take their animators' time
    // steps.
    static float s_PassDeltaTime;
    static float s_PassUnscaledDeltaTime;
    static uint32_t s_LiveChanges;
    static uint32_t s_BindingsCleared;
};
