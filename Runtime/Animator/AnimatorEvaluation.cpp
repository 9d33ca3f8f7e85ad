// The batch evaluation of animators: the controllers in job groups on the workers, events and root
// motion on the main thread, then the IK messages and pose writes of the visible animators.
#include <algorithm>
#include <cstring>
#include <memory>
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
// Asks for the cache lines of `bytes` at `data` to be fetched for writing. The pass arrays are new each
// call, and the allocator hands back the memory of the last call's, whose lines the workers read or wrote
// since: the main thread's first store to each such line waits for the other cores to give it up. Asked
// for all at once, those hand-overs run side by side instead of one store after another.
void PrefetchForWrite(const void* data, size_t bytes)
{
#if defined(__x86_64__) || defined(__i386__)
    const char* bytesAt = static_cast<const char*>(data);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __asm__ volatile("prefetchw %0" : : "m"(bytesAt[offset]));
#else
    (void)data;
    (void)bytes;
#endif
}

// The first of bytes[from, count) with any bit of `mask` set; `count` when none is.
size_t NextMarked(const uint8_t* bytes, size_t from, size_t count, uint8_t mask)
{
    const uint64_t wordMask = 0x0101010101010101ull * mask;
    for (; from + 8 <= count; from += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes + from, sizeof word);
        if (word & wordMask)
            break;
    }
    while (from < count && !(bytes[from] & mask))
        ++from;
    return from;
}

// The animators given to one pass, by instance id: main-thread steps re-resolve them, so one destroyed
// or disabled by an event or "OnAnimatorMove" earlier in the pass is skipped for the rest of it. The
// findings are kept while no animator joined or left the manager since: one found live and added to the
// manager is still live then, one found gone stays gone; any other finding is made again. One given while
// added to the manager (so enabled and active) starts out found live. A byte per animator holds its
// finding and what the first pass found before its wave; the main thread's steps between the waves read
// these arrays rather than the animators. The ids, those bytes and a byte per animator for the waves'
// outcomes share one allocation.
class PassList
{
  public:
    enum Flags : uint8_t
    {
        kUnknown = 0,
        kLive = 1,
        kGone = 2,
        kFinding = 3,
        kBound = 4,  // initialized when the first pass began
        kSilent = 8, // none of its controller's clips had events when the first pass began
        kBoundSilent = kBound | kSilent,
    };

    // The non-null animators of the array, in its order.
    PassList(Animator* const* given, int count) : m_Changes(Animator::GetLiveChanges())
    {
        const size_t capacity = count > 0 ? static_cast<size_t>(count) : 0;
        animators.reserve(capacity);
        // The outcomes on lines of their own: the workers write them while the main thread reads the rest.
        const size_t bytes = capacity * (sizeof(int) + 2) + 64;
        m_Block.reset(new uint8_t[bytes]);
        m_IDs = reinterpret_cast<int*>(m_Block.get());
        m_Flags = m_Block.get() + capacity * sizeof(int);
        const uintptr_t flagsEnd = reinterpret_cast<uintptr_t>(m_Flags + capacity);
        m_Results = m_Flags + capacity + ((64 - flagsEnd % 64) % 64);
        PrefetchForWrite(animators.data(), capacity * sizeof(Animator*));
        PrefetchForWrite(m_Block.get(), bytes);
        // The animators are far apart in memory and were last touched a frame ago: the line the steps of
        // the pass read of each (see Animator.h) is asked for a few animators ahead, so that the misses
        // overlap.
        const int kPrefetchAhead = 8;
        int* ids = m_IDs;
        uint8_t* flags = m_Flags;
        for (int i = 0; i < count; ++i)
        {
            if (i + kPrefetchAhead < count && given[i + kPrefetchAhead])
                __builtin_prefetch(given[i + kPrefetchAhead]);
            Animator* animator = given[i];
            if (!animator)
                continue;
            animators.push_back(animator);
            *ids++ = animator->GetInstanceID();
            *flags++ = animator->IsAddedToManager() ? kLive : kUnknown;
        }
    }
    size_t size() const { return animators.size(); }
    void Set(size_t i, Flags flag) { m_Flags[i] |= flag; }
    bool Has(size_t i, Flags flag) const { return (m_Flags[i] & flag) != 0; }
    // A byte per animator for a wave's outcomes.
    uint8_t* Results() { return m_Results; }
    // Null when the animator went away or stopped being enabled and active since the pass began.
    Animator* Live(size_t i)
    {
        if (m_Changes != Animator::GetLiveChanges())
        {
            m_Changes = Animator::GetLiveChanges();
            for (size_t k = 0; k < animators.size(); ++k)
                m_Flags[k] &= static_cast<uint8_t>(~kFinding);
        }
        uint8_t& flags = m_Flags[i];
        if ((flags & kFinding) == kLive)
            return animators[i];
        if ((flags & kFinding) == kGone)
            return nullptr;
        Object* object = Object::IDToPointer(m_IDs[i]);
        if (object != animators[i])
        {
            flags |= kGone;
            return nullptr;
        }
        Animator* animator = animators[i];
        Norvo::GameObject* gameObject = animator->GetGameObject();
        if (!animator->GetEnabled() || !gameObject || !gameObject->IsActive())
            return nullptr;
        if (animator->IsAddedToManager())
            flags |= kLive;
        return animator;
    }

    std::vector<Animator*> animators;

  private:
    uint32_t m_Changes;
    std::unique_ptr<uint8_t[]> m_Block;
    int* m_IDs = nullptr;
    uint8_t* m_Flags = nullptr;
    uint8_t* m_Results = nullptr;
};

// Some animators of a pass list in its order, each with its index there. While they are the list's first
// ones it keeps no copy, and while they are all of them the waves take the list's own array.
class PassSubset
{
  public:
    explicit PassSubset(const std::vector<Animator*>& all) : m_All(all) {}
    void Add(size_t i)
    {
        if (!m_Copied && i == m_Count)
            ++m_Count;
        else
            AddCopied(i);
    }
    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    bool IsAll() const { return !m_Copied && m_Count == m_All.size(); }
    Animator* operator[](size_t k) const { return m_Copied ? m_Animators[k] : m_All[k]; }
    size_t Index(size_t k) const { return m_Copied ? m_Index[k] : k; }
    const std::vector<Animator*>& Animators()
    {
        if (IsAll())
            return m_All;
        if (m_Count > 0)
            Copy(m_Count);
        return m_Animators;
    }

  private:
    void AddCopied(size_t i)
    {
        Copy(m_All.size());
        m_Animators.push_back(m_All[i]);
        m_Index.push_back(static_cast<uint32_t>(i));
        ++m_Count;
    }
    void Copy(size_t capacity)
    {
        if (m_Copied)
            return;
        m_Copied = true;
        m_Animators.reserve(capacity);
        m_Index.reserve(capacity);
        m_Animators.assign(m_All.begin(), m_All.begin() + static_cast<std::ptrdiff_t>(m_Count));
        for (size_t k = 0; k < m_Count; ++k)
            m_Index.push_back(static_cast<uint32_t>(k));
    }

    const std::vector<Animator*>& m_All;
    size_t m_Count = 0;
    bool m_Copied = false;
    std::vector<Animator*> m_Animators;
    std::vector<uint32_t> m_Index;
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

float Animator::s_PassDeltaTime = 0;
float Animator::s_PassUnscaledDeltaTime = 0;

int32_t Animator::EvaluateControllerJob(void* object)
{
    Animator& animator = *static_cast<Animator*>(object);
    // Without the recorder the preparation touches only this animator: it is done here, off the main
    // thread, time step and all.
    if (animator.m_RecorderMode == kRecorderNone)
        animator.PrepareForUpdate(animator.TimeStep(s_PassDeltaTime, s_PassUnscaledDeltaTime));
    animator.EvaluateController();
    // "No receiver" as the main thread last found it, before the wave; it is asked again otherwise.
    return animator.m_NoAnimatorMoveReceiver && !animator.NeedsRootMotionStep() ? 0 : kRootMotionStep;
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
    PassList given(animators, count);
    // An animator found initialized stays so while no animator has freed its data since: the check,
    // which reads that data, is not made again then.
    PassSubset pass(given.animators);
    uint32_t boundCleared = 0;
    // The outcomes of the first wave's jobs, then of the last wave's; each is written by its wave.
    uint8_t* const results = given.Results();
    if (firstPass)
    {
        // Set once an event fired, a message was sent or a transform moved: scripts may have changed
        // anything the jobs and the steps before them saw.
        bool stepped = false;
        // The animators of a controller none of whose clips has events have nothing to fire: each run of
        // one controller's animators asks it once. Asked before the wave, which runs no script.
        int checkedController = 0;
        bool checkedSilent = false;
        bool allSilent = true;
        for (size_t i = 0; i < given.size(); ++i)
        {
            Animator* animator = given.animators[i];
            if (!animator->EnsureBindings())
                continue;
            pass.Add(i);
            // Without the recorder prepared by its job.
            if (animator->m_RecorderMode != kRecorderNone)
                animator->PrepareForUpdate(animator->TimeStep(deltaTime, unscaledDeltaTime));
            const int controllerID = animator->m_Controller.GetInstanceID();
            if (controllerID != 0 && controllerID != checkedController)
            {
                const RuntimeAnimatorController* controller = animator->m_Controller;
                checkedController = controllerID;
                checkedSilent = controller && !AnyClipHasEvents(*controller);
            }
            const bool silent = controllerID != 0 && checkedSilent;
            allSilent = allSilent && silent;
            given.Set(i, silent ? PassList::kBoundSilent : PassList::kBound);
        }
        boundCleared = GetBindingsCleared();
        s_PassDeltaTime = deltaTime;
        s_PassUnscaledDeltaTime = unscaledDeltaTime;
        RunAnimatorJobWave(pass.Animators(), &Animator::EvaluateControllerJob, results);
        // Events fire from the clip records first, all animators in order; root motion follows in order.
        // An animator of a silent controller is passed over while no event has run a script (which may
        // change clips). One whose job found nothing to do (no receiver of "OnAnimatorMove" either) is
        // left alone while no event fired, no message was sent and no transform moved since the wave, so
        // that what its job saw still holds.
        for (size_t p = 0; p < pass.size() && !allSilent; ++p)
        {
            if (!stepped && given.Has(pass.Index(p), PassList::kSilent))
                continue;
            if (Animator* animator = given.Live(pass.Index(p)))
                if (animator->FireAnimationEvents())
                    stepped = true;
        }
        for (size_t p = 0; p < pass.size(); ++p)
        {
            if (!stepped)
            {
                p = NextMarked(results, p, pass.size(), kRootMotionStep);
                if (p == pass.size())
                    break;
            }
            if (Animator* animator = given.Live(pass.Index(p)))
                if (GetBindingsCleared() == boundCleared || animator->IsInitialized())
                    if (animator->ApplyRootMotion())
                        stepped = true;
        }
    }
    if (!secondPass)
        return;
    PassSubset visible(given.animators);
    PassSubset human(given.animators);
    for (size_t i = 0; i < given.size(); ++i)
    {
        Animator* animator = firstPass ? given.Live(i) : given.animators[i];
        if (!animator)
            continue;
        if (!(given.Has(i, PassList::kBound) && GetBindingsCleared() == boundCleared) && !animator->EnsureBindings())
            continue;
        if (!animator->m_Visible)
            continue;
        visible.Add(i);
        if (animator->m_BoundState & kBoundHuman)
            human.Add(i);
    }
    const uint32_t visibleCleared = GetBindingsCleared();
    // The largest layer count among the visible animators' controllers: the IK steps go over that many
    // layers, for the humans.
    uint32_t layerCount = 0;
    if (!human.empty())
        for (size_t v = 0; v < visible.size(); ++v)
            layerCount = std::max<uint32_t>(layerCount, visible[v]->m_EvaluationSet.m_ControllerConstant->m_LayerCount);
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
    const uint32_t poseWritePass = s_PoseWritePass;
    const std::vector<Animator*>& humans = human.Animators();
    for (Animator* animator : humans)
        animator->SetPoseFlags(true, true);
    RunAnimatorJobWave(humans, &Animator::HumanPoseJob);
    RunAnimatorJobWave(humans, &Animator::IKJob);
    WritePoseWave(humans);
    // The IK messages, layer by layer, to the human animators whose layer runs an IK pass; the goals the
    // scripts set move the pose at once.
    for (uint32_t layer = 0; layer < layerCount; ++layer)
    {
        std::vector<Animator*> live;
        for (size_t h = 0; h < human.size(); ++h)
        {
            Animator* animator = given.Live(human.Index(h));
            if (!animator || !animator->IsInitialized())
                continue;
            const kinemo::ControllerConstant& controller = *animator->m_EvaluationSet.m_ControllerConstant;
            const bool ik = layer < controller.m_LayerCount && controller.m_LayerArray[layer].Get()->m_IKPass;
            if (ik)
                animator->SendOnAnimatorIK(static_cast<int>(layer));
            // The receiver may have destroyed this animator's data.
            if (given.Live(human.Index(h)) == animator && animator->IsInitialized())
            {
                animator->SetPoseFlags(ik, ik);
                live.push_back(animator);
            }
        }
        RunAnimatorJobWave(live, &Animator::IKJob);
        WritePoseWave(live);
    }
    // Without humans nothing ran since the visible animators were found: they are the writers. Otherwise
    // the writers are those the human steps left live and initialized.
    PassSubset remaining(given.animators);
    if (!humans.empty())
        for (size_t v = 0; v < visible.size(); ++v)
            if (Animator* animator = given.Live(visible.Index(v)))
                if (GetBindingsCleared() == visibleCleared || animator->IsInitialized())
                    remaining.Add(visible.Index(v));
    PassSubset& writers = humans.empty() ? visible : remaining;
    // Which writers the main thread still has work for; the others are not touched again in this pass.
    RunAnimatorJobWave(writers.Animators(), &Animator::WriteVisiblePoseJob, results);
    // Animator by animator, in order: a human's bones that kept their pose, the pose onto the exposed
    // transforms, the values, the recording.
    // Writing values may switch objects off or wake components, which may destroy this or later animators.
    for (size_t w = NextMarked(results, 0, writers.size(), 0xff); w < writers.size();
         w = NextMarked(results, w + 1, writers.size(), 0xff))
    {
        Animator* animator = given.Live(writers.Index(w));
        if (!animator || !animator->IsInitialized())
            continue;
        animator->WriteBonePose();
        if (!animator->m_HasTransformHierarchy)
            animator->WriteExposedTransforms();
        animator->WriteGenericValues(poseWritePass);
        if (given.Live(writers.Index(w)) != animator || !animator->IsInitialized())
            continue;
        animator->RecordFrame(animator->m_TimeStep);
        kinemo::AvatarMemory& memory = *animator->m_EvaluationSet.m_AvatarMemory;
        if (deltaTime != 0 && memory.m_FirstEval)
            memory.m_FirstEval = false;
    }
}
