// The batch evaluation of animators: the controllers in job groups on the workers, events and root
// motion on the main thread, then the IK messages and pose writes of the visible animators.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/LayerEvaluation.h"
#include "Runtime/AnimationCore/Math/Simd.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorJobWave.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The animators given to one pass, by instance id: main-thread steps re-resolve them, so one destroyed
// or disabled by an event or "OnAnimatorMove" earlier in the pass is skipped for the rest of it. A check
// is kept while no animator joined or left the manager since: one found live and added to the manager
// is still live then, one found gone stays gone; any other finding is made again. One given while added
// to the manager (so enabled and active) starts out found live.
class PassList
{
  public:
    explicit PassList(size_t capacity)
    {
        animators.reserve(capacity);
        m_IDs.reserve(capacity);
        m_Checks.reserve(capacity);
    }
    void Add(Animator* animator)
    {
        animators.push_back(animator);
        m_IDs.push_back(animator->GetInstanceID());
        Check check;
        if (animator->IsAddedToManager())
        {
            check.changes = Animator::GetLiveChanges();
            check.state = kLive;
        }
        m_Checks.push_back(check);
    }
    // Null when the animator went away or stopped being enabled and active since the pass began.
    Animator* Live(size_t i) const
    {
        Check& check = m_Checks[i];
        if (check.state != kUnknown && check.changes == Animator::GetLiveChanges())
            return check.state == kLive ? animators[i] : nullptr;
        check.changes = Animator::GetLiveChanges();
        check.state = kUnknown;
        Object* object = Object::IDToPointer(m_IDs[i]);
        if (object != animators[i])
        {
            check.state = kGone;
            return nullptr;
        }
        Animator* animator = animators[i];
        Norvo::GameObject* gameObject = animator->GetGameObject();
        if (!animator->GetEnabled() || !gameObject || !gameObject->IsActive())
            return nullptr;
        if (animator->IsAddedToManager())
            check.state = kLive;
        return animator;
    }

    std::vector<Animator*> animators;

  private:
    enum State : uint8_t
    {
        kUnknown,
        kLive,
        kGone
    };
    struct Check
    {
        uint32_t changes = 0;
        State state = kUnknown;
    };
    std::vector<int> m_IDs;
    mutable std::vector<Check> m_Checks;
};

// Some animators of a pass list, each with its index there.
struct PassSubset
{
    explicit PassSubset(size_t capacity)
    {
        animators.reserve(capacity);
        index.reserve(capacity);
    }
    void Add(Animator* animator, size_t i)
    {
        animators.push_back(animator);
        index.push_back(i);
    }
    std::vector<Animator*> animators;
    std::vector<size_t> index;
};
} // namespace

namespace
{
// x applied to the point p: t + q (s p), w = 0.
kinemo::float4 ApplyXform(const kinemo::xform& x, const kinemo::float4& p)
{
    const kinemo::float4 scaled(p.x * x.s.x, p.y * x.s.y, p.z * x.s.z, 0);
    kinemo::float4 r(kinemo::simd::quatRotate(x.q.v(), scaled.v()));
    return kinemo::float4(x.t.x + r.x, x.t.y + r.y, x.t.z + r.z, 0);
}

bool AnyClipHasEvents(const RuntimeAnimatorController& controller)
{
    for (const PPtr<AnimationClip>& clip : controller.GetAnimationClips())
    {
        const AnimationClip* resolved = clip;
        if (resolved && resolved->HasEvents())
            return true;
    }
    return false;
}
} // namespace

float Animator::TimeStep(float deltaTime, float unscaledDeltaTime) const
{
    return m_UpdateMode == kUpdateUnscaledTime ? unscaledDeltaTime : deltaTime;
}

void Animator::PrepareForUpdate(float timeStep)
{
    if (std::memcmp(&m_TimeStep, &timeStep, sizeof timeStep) != 0)
        m_TimeStep = timeStep;
    // Stored only when it changed: the input shares cache lines with the avatar records the main thread
    // reads between the waves (the evaluation's memory and constant), and a store of the same bits from the
    // worker would take those lines from the main thread's cache every frame.
    const float deltaTime = timeStep * m_Speed;
    float& inputDeltaTime = m_EvaluationSet.m_AvatarInput->m_DeltaTime;
    if (std::memcmp(&inputDeltaTime, &deltaTime, sizeof deltaTime) != 0)
        inputDeltaTime = deltaTime;
    // Recording backwards scrubs through what was recorded.
    if (m_RecorderMode == kRecorderRecording && m_Speed < 0)
        SeekPlayback(m_Playback.GetCursorTime() + timeStep * m_Speed);
    // Showing a recorded state: only a seek moves time on.
    if (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_Speed < 0))
    {
        m_EvaluationSet.m_AvatarInput->m_DeltaTime = m_PlaybackDeltaTime;
        m_PlaybackDeltaTime = 0;
    }
}

int32_t Animator::EvaluateControllerJob(void* object)
{
    Animator& animator = *static_cast<Animator*>(object);
    // Without the recorder the preparation touches only this animator: it is done here, off the main
    // thread, from the time step the main thread stored.
    if (animator.m_RecorderMode == kRecorderNone)
        animator.PrepareForUpdate(animator.m_TimeStep);
    animator.EvaluateController();
    // "No receiver" as the main thread last found it, before the wave; it is asked again otherwise.
    return animator.m_NoAnimatorMoveReceiver && !animator.NeedsRootMotionStep() ? 0 : 1;
}

bool Animator::NeedsRootMotionStep() const
{
    if (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_Speed < 0))
        return true;
    if (m_ApplyRootMotion && (IsHuman() || HasRootMotion()))
        return true;
    // The root's own curves place it.
    if (BindsRoot())
        return true;
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    if (!transform)
        return false;
    if (transform->GetParentInstanceID() != 0)
        return true;
    // Without a parent the world placement is the local one, which ApplyRootMotion would copy back.
    const kinemo::xform& x = m_EvaluationSet.m_AvatarMemory->m_AvatarX;
    const Vector3f& p = transform->GetLocalPosition();
    const Quaternionf& r = transform->GetLocalRotation();
    const kinemo::float4 t(p.x, p.y, p.z, 0);
    const kinemo::float4 q(r.x, r.y, r.z, r.w);
    return std::memcmp(&x.t, &t, sizeof t) != 0 || std::memcmp(&x.q, &q, sizeof q) != 0;
}

bool Animator::HasAnimatorMoveReceiver()
{
    if (m_NoAnimatorMoveReceiver)
        return false;
    Norvo::GameObject* gameObject = GetGameObject();
    const bool receiver = gameObject && gameObject->WillHandleMessage(Messages::kAnimatorMove);
    m_NoAnimatorMoveReceiver = !receiver;
    return receiver;
}

void Animator::EvaluateController()
{
    m_DeltaPosition = kinemo::float4(0, 0, 0, 0);
    m_DeltaRotation = kinemo::float4(0, 0, 0, 1);
    AnimatorEvaluationSet& set = m_EvaluationSet;
    kinemo::AvatarMemory& memory = *set.m_AvatarMemory;
    kinemo::ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    kinemo::EvaluateStateMachines(*set.m_AvatarConstant, *set.m_AvatarInput, *set.m_AvatarOutput, controllerMemory,
                                  *set.m_AvatarWorkspace, set.m_ControllerConstant, *set.m_AnimationSetBindings);
    kinemo::EvaluateLayers(set.m_GenericBindings, *set.m_AvatarInput, *set.m_AvatarOutput, memory,
                           *set.m_AvatarWorkspace, *set.m_ClipEvaluationMemory);
    const bool human = IsHuman();
    kinemo::MotionOutput* motion = set.m_AvatarOutput->m_MotionOutput;
    // Clips move a humanoid in units of its own size: the root motion is scaled by the human scale.
    const float humanScale = human ? set.m_AvatarConstant->m_Human->m_Scale : 1.0f;
    if (human)
    {
        if (motion)
            motion->m_TargetX.t = kinemo::float4(motion->m_TargetX.t.x * humanScale, motion->m_TargetX.t.y * humanScale,
                                                 motion->m_TargetX.t.z * humanScale, motion->m_TargetX.t.w);
        TargetMatching();
        m_CompleteMatch = false;
    }
    if (!human && !HasRootMotion())
        return;
    if (motion)
    {
        // Taken from the avatar root as it was before this step's root motion.
        const kinemo::xform& x = memory.m_AvatarX;
        kinemo::float4 scaled(motion->m_DX.t.x * x.s.x * humanScale, motion->m_DX.t.y * x.s.y * humanScale,
                              motion->m_DX.t.z * x.s.z * humanScale, 0);
        m_DeltaPosition = kinemo::float4(kinemo::simd::quatRotate(kinemo::quatNormalize(x.q).v(), scaled.v()));
        m_DeltaPosition.w = 0;
        m_DeltaRotation = kinemo::quatNormalize(motion->m_DX.q);
    }
    kinemo::EvaluateRootMotion(*set.m_AvatarConstant, *set.m_AvatarInput, *set.m_AvatarOutput, memory,
                               *set.m_AvatarWorkspace);
    if (!human)
        return;
    // World placements of the feet pivot and of the target-matching target, from the moved avatar root.
    const kinemo::xform& x = memory.m_AvatarX;
    m_PivotPosition = ApplyXform(x, memory.m_Pivot);
    if (motion)
    {
        m_TargetPosition = ApplyXform(x, motion->m_TargetX.t);
        m_TargetRotation = kinemo::quatNormalize(kinemo::quatMul(x.q, motion->m_TargetX.q));
    }
}

bool Animator::FireAnimationEvents()
{
    if (!m_FireEvents || !IsInitialized())
        return false;
    const kinemo::ControllerWorkspace* workspace = m_EvaluationSet.m_AvatarWorkspace->m_ControllerWorkspace;
    RuntimeAnimatorController* controller = m_Controller;
    if (!workspace || workspace->m_ClipRecordCount == 0 || !controller)
        return false;
    const AnimationClipVector clips = controller->GetAnimationClips();
    const int id = GetInstanceID();
    bool fired = false;
    // A script called by an event may destroy this animator or its data: checked before every record.
    for (uint32_t r = 0; r < workspace->m_ClipRecordCount; ++r)
    {
        if (Object::IDToPointer(id) != this || !IsInitialized())
            break;
        const kinemo::ClipEvaluationRecord record = workspace->m_ClipRecords[r];
        if (record.m_ClipIndex >= clips.size())
            continue;
        const AnimationClip* clip = clips[record.m_ClipIndex];
        if (!clip || !clip->HasEvents())
            continue;
        fired = true;
        if (record.m_Reverse)
            clip->FireAnimationEvents(record.m_Time, record.m_PreviousTime, *this);
        else
            clip->FireAnimationEvents(record.m_PreviousTime, record.m_Time, *this);
        workspace = IsInitialized() ? m_EvaluationSet.m_AvatarWorkspace->m_ControllerWorkspace : nullptr;
        if (!workspace)
            break;
    }
    return fired;
}

bool Animator::ApplyRootMotion()
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
    if (!transform)
        return false;
    const bool rootMotion = IsHuman() || HasRootMotion();
    if (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_Speed < 0))
    {
        // The root stands where the shown state put it; no script moves it.
        if (m_ApplyRootMotion && rootMotion)
        {
            const kinemo::xform& x = m_EvaluationSet.m_AvatarMemory->m_AvatarX;
            const kinemo::float4 q = kinemo::quatNormalize(x.q);
            transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w));
            return true;
        }
        return WriteBoundRoot(*transform);
    }
    bool acted = false;
    if (HasAnimatorMoveReceiver())
    {
        MessagePayload payload;
        gameObject->SendMessage(Messages::kAnimatorMove, payload);
        acted = true;
    }
    else if (m_ApplyRootMotion && rootMotion)
    {
        acted = true;
        ApplyBuiltinRootMotion(*transform);
    }
    else
        acted = WriteBoundRoot(*transform);
    // The receivers above may have destroyed this animator's data.
    if (!IsInitialized())
        return acted;
    const Vector3f p = transform->GetPosition();
    const Quaternionf r = transform->GetRotation();
    kinemo::xform& x = m_EvaluationSet.m_AvatarMemory->m_AvatarX;
    // Stored only when it moved: the record shares its cache line with what the next job reads first,
    // and a store of the same bits would take that line from the worker's cache every frame.
    const kinemo::float4 t(p.x, p.y, p.z, 0);
    const kinemo::float4 q(r.x, r.y, r.z, r.w);
    if (std::memcmp(&x.t, &t, sizeof t) != 0)
        x.t = t;
    if (std::memcmp(&x.q, &q, sizeof q) != 0)
        x.q = q;
    return acted;
}

bool Animator::BindsRoot() const
{
    const BindingSet* set = m_EvaluationSet.m_BindingSet;
    return set && (set->rootPositionIndex >= 0 || set->rootRotationIndex >= 0 || set->rootScaleIndex >= 0);
}

bool Animator::WriteBoundRoot(Transform& transform)
{
    const kinemo::ValueArray* values =
        m_EvaluationSet.m_AvatarOutput ? m_EvaluationSet.m_AvatarOutput->m_Values : nullptr;
    if (!BindsRoot() || !values || !m_HasTransformHierarchy)
        return false;
    WriteRootTransformValues(*m_EvaluationSet.m_BindingSet, *values, transform);
    return true;
}

void Animator::ApplyBuiltinRootMotion(Transform& transform)
{
    const kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory;
    AnimatorMoveRecord record;
    record.deltaPosition = Vector3f(m_DeltaPosition.x, m_DeltaPosition.y, m_DeltaPosition.z);
    const kinemo::float4 q = memory ? kinemo::quatNormalize(memory->m_AvatarX.q) : kinemo::float4(0, 0, 0, 1);
    record.rotation = Quaternionf(q.x, q.y, q.z, q.w);
    const kinemo::AvatarOutput* output = m_EvaluationSet.m_AvatarOutput;
    const kinemo::MotionOutput* motion = output ? output->m_MotionOutput : nullptr;
    record.gravityWeight = motion ? motion->m_GravityWeight : 0.0f;
    record.handled = false;
    // Read before the message: a receiver may free the run-time data.
    const Vector3f position =
        memory ? Vector3f(memory->m_AvatarX.t.x, memory->m_AvatarX.t.y, memory->m_AvatarX.t.z) : Vector3f(0, 0, 0);
    const int transformID = transform.GetInstanceID();
    MessagePayload payload;
    payload.type = kMessageParamAnimatorMove;
    payload.data = reinterpret_cast<uintptr_t>(&record);
    GetGameObject()->SendMessage(Messages::kAnimatorMoveBuiltin, payload);
    // No body took the motion: the transform goes where the root motion integrated the avatar root.
    if (!record.handled && Object::IDToPointer(transformID) == &transform)
        transform.SetPositionAndRotation(position, record.rotation);
}

void Animator::SendOnAnimatorIK(int layer)
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !gameObject->WillHandleMessage(Messages::kAnimatorIK))
        return;
    MessagePayload payload = MessagePayload::FromInt(layer);
    gameObject->SendMessage(Messages::kAnimatorIK, payload);
}

void Animator::Update(float deltaTime)
{
    Animator* self = this;
    UpdateAnimators(&self, 1, deltaTime, true, true, 0);
}

void Animator::UpdateAnimators(Animator* const* animators, int count, float deltaTime, bool firstPass, bool secondPass,
                               float unscaledDeltaTime)
{
    struct PassDepth
    {
        PassDepth() { ++s_PassDepth; }
        ~PassDepth() { --s_PassDepth; }
    } depth;
    // Taken before anything runs: the callbacks of the first pass may destroy animators of the array.
    const size_t capacity = count > 0 ? static_cast<size_t>(count) : 0;
    PassList given(capacity);
    for (int i = 0; i < count; ++i)
        if (animators[i])
            given.Add(animators[i]);
    // An animator found initialized stays so while no animator has freed its data since: the check,
    // which reads that data, is not made again then.
    std::vector<uint8_t> bound(given.animators.size());
    uint32_t boundCleared = 0;
    if (firstPass)
    {
        PassSubset pass(capacity);
        for (size_t i = 0; i < given.animators.size(); ++i)
            if (given.animators[i]->EnsureBindings())
            {
                pass.Add(given.animators[i], i);
                bound[i] = 1;
            }
        boundCleared = GetBindingsCleared();
        for (Animator* animator : pass.animators)
        {
            const float timeStep = animator->TimeStep(deltaTime, unscaledDeltaTime);
            if (animator->m_RecorderMode == kRecorderNone)
            {
                // Prepared by its job; stored only when it changed, for the same reason as the root.
                if (std::memcmp(&animator->m_TimeStep, &timeStep, sizeof timeStep) != 0)
                    animator->m_TimeStep = timeStep;
            }
            else
                animator->PrepareForUpdate(timeStep);
        }
        std::vector<uint8_t> rootStep(pass.animators.size());
        RunAnimatorJobWave(pass.animators, &Animator::EvaluateControllerJob, rootStep.data());
        // Events fire from the clip records first, all animators in order; root motion follows in order.
        // An animator whose job found nothing to do (no receiver of "OnAnimatorMove" either) is left
        // alone while no event fired, no message was sent and no transform moved since the wave, so that
        // what its job saw still holds.
        bool stepped = false;
        // The animators of a controller none of whose clips has events have nothing to fire: each run of
        // one controller's animators asks it once, while no event has run a script (which may change clips).
        int checkedController = 0;
        bool checkedSilent = false;
        for (size_t p = 0; p < pass.animators.size(); ++p)
            if (Animator* animator = given.Live(pass.index[p]))
            {
                const int controllerID = animator->m_Controller.GetInstanceID();
                if (!stepped && controllerID != 0)
                {
                    if (controllerID != checkedController)
                    {
                        const RuntimeAnimatorController* controller = animator->m_Controller;
                        checkedController = controllerID;
                        checkedSilent = controller && !AnyClipHasEvents(*controller);
                    }
                    if (checkedSilent)
                        continue;
                }
                if (animator->FireAnimationEvents())
                    stepped = true;
            }
        for (size_t p = 0; p < pass.animators.size(); ++p)
            if (Animator* animator = given.Live(pass.index[p]))
                if (GetBindingsCleared() == boundCleared || animator->IsInitialized())
                {
                    if (!rootStep[p] && !stepped)
                        continue;
                    if (animator->ApplyRootMotion())
                        stepped = true;
                }
    }
    if (!secondPass)
        return;
    PassSubset visible(capacity);
    PassSubset human(0);
    uint32_t layerCount = 0;
    for (size_t i = 0; i < given.animators.size(); ++i)
    {
        Animator* animator = firstPass ? given.Live(i) : given.animators[i];
        if (!animator)
            continue;
        if (!(bound[i] && GetBindingsCleared() == boundCleared) && !animator->EnsureBindings())
            continue;
        if (!animator->m_Visible)
            continue;
        visible.Add(animator, i);
        layerCount = std::max<uint32_t>(layerCount, animator->m_EvaluationSet.m_ControllerConstant->m_LayerCount);
        if (animator->IsHuman())
            human.Add(animator, i);
    }
    const uint32_t visibleCleared = GetBindingsCleared();
    // The pose-write jobs, then on the main thread the bone transforms of the humans that kept theirs.
    auto WritePoseWave = [](const std::vector<Animator*>& list)
    {
        RunAnimatorJobWave(list, &Animator::WritePoseJob);
        for (Animator* animator : list)
            animator->WriteBonePose();
    };
    // The humans' flags are set here; the others' by their pose-write job in the last wave, which is the
    // first to read them. The pose-write jobs stamp what they did with this pass.
    if (++s_PoseWritePass == 0)
        s_PoseWritePass = 1;
    const uint32_t pass = s_PoseWritePass;
    for (Animator* animator : human.animators)
        animator->SetPoseFlags(true, true);
    RunAnimatorJobWave(human.animators, &Animator::HumanPoseJob);
    RunAnimatorJobWave(human.animators, &Animator::IKJob);
    WritePoseWave(human.animators);
    // The IK messages, layer by layer, to the human animators whose layer runs an IK pass; the goals the
    // scripts set move the pose at once.
    for (uint32_t layer = 0; layer < layerCount; ++layer)
    {
        std::vector<Animator*> live;
        for (size_t h = 0; h < human.animators.size(); ++h)
        {
            Animator* animator = given.Live(human.index[h]);
            if (!animator || !animator->IsInitialized())
                continue;
            const kinemo::ControllerConstant& controller = *animator->m_EvaluationSet.m_ControllerConstant;
            const bool ik = layer < controller.m_LayerCount && controller.m_LayerArray[layer].Get()->m_IKPass;
            if (ik)
                animator->SendOnAnimatorIK(static_cast<int>(layer));
            // The receiver may have destroyed this animator's data.
            if (given.Live(human.index[h]) == animator && animator->IsInitialized())
            {
                animator->SetPoseFlags(ik, ik);
                live.push_back(animator);
            }
        }
        RunAnimatorJobWave(live, &Animator::IKJob);
        WritePoseWave(live);
    }
    PassSubset writers(visible.animators.size());
    for (size_t v = 0; v < visible.animators.size(); ++v)
        if (Animator* animator = given.Live(visible.index[v]))
            if (GetBindingsCleared() == visibleCleared || animator->IsInitialized())
                writers.Add(animator, visible.index[v]);
    // Which writers the main thread still has work for; the others are not touched again in this pass.
    std::vector<uint8_t> needsStep(writers.animators.size());
    RunAnimatorJobWave(writers.animators, &Animator::WriteVisiblePoseJob, needsStep.data());
    // Animator by animator, in order: a human's bones that kept their pose, the pose onto the exposed
    // transforms, the values, the recording.
    // Writing values may switch objects off or wake components, which may destroy this or later animators.
    for (size_t w = 0; w < writers.animators.size(); ++w)
    {
        if (!needsStep[w])
            continue;
        Animator* animator = given.Live(writers.index[w]);
        if (!animator || !animator->IsInitialized())
            continue;
        animator->WriteBonePose();
        if (!animator->m_HasTransformHierarchy)
            animator->WriteExposedTransforms();
        animator->WriteGenericValues(pass);
        if (given.Live(writers.index[w]) != animator || !animator->IsInitialized())
            continue;
        animator->RecordFrame(animator->m_TimeStep);
        kinemo::AvatarMemory& memory = *animator->m_EvaluationSet.m_AvatarMemory;
        if (deltaTime != 0 && memory.m_FirstEval)
            memory.m_FirstEval = false;
    }
}
