/*
 * Builds playback states from the component's clip list and turns requests to play, fade, blend or
 * queue into enabled flags and weight targets on those states. EnsureStates makes the states on
 * first need, and lookups by name or index go through it. Code that adds or destroys states also
 * resets the active-state count and sets rebuild flags, because the cached pointers and resolved
 * curves no longer match the list. Queued playback uses clones that live in the same list and
 * share their source's curves, while the queue merely points at them.
 */
#include "Runtime/Animation/Component/Animation.h"

#include <algorithm>
#include <climits>

#include "Runtime/Animation/Binder/LegacyCurveBinder.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/Component/CopyClipRange.h"
#include "Runtime/Animation/Manager/LegacyAnimationManager.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Animation)

namespace
{
const char kQueuedCloneSuffix[] = " - Queued Clone";

// Gives 0 when there is no time manager, so states can be created without one.
double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetCurTime() : 0.0;
}

// Used when a weight is set at once, so that an earlier fade doesn't stay flagged on the state.
void ClearFading(AnimationState& state)
{
    state.SetFlag(AnimationState::kFading, false);
    state.SetFlag(AnimationState::kStopWhenFaded, false);
}
} // namespace

Animation::Animation(MemLabel label) : Behaviour(label), m_ManagerLink(this) {}

Animation::~Animation()
{
    UnregisterWatchedRenderers();
    // m_States owns clones too. The queue holds plain pointers to some of them, so it is cleared
    // without deleting anything.
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    ClearCurveTargets();
    m_PendingQueue.clear();
    m_ManagerLink.Unlink();
}

void Animation::InitializeClass()
{
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    CreateLegacyCurveBinder();
    CreateAnimationStateNetworkProvider();
}

void Animation::CleanupClass()
{
    DestroyLegacyCurveBinder();
    DestroyAnimationStateNetworkProvider();
}

template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER_WITH_FLAGS(m_Animation, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Animations, kSimpleEditorMask);
    TRANSFER(m_WrapMode);
    TRANSFER_WITH_FLAGS(m_PlayAutomatically, kSimpleEditorMask);
    TRANSFER(m_AnimatePhysics);
    // The order of the fields and this alignment after the two bools are part of the stored
    // layout; changing either would misread existing data.
    transfer.Align();
    TRANSFER(m_CullingType);
    // Folding 2 and 3 into 1 lets the rest of the code test for a single renderer-based type.
    if (transfer.IsReading() && (m_CullingType == 2 || m_CullingType == 3))
        m_CullingType = kCullBasedOnRenderers;
}

NORVO_IMPLEMENT_TRANSFER(Animation)

void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The load may have changed the culling type, so the watched renderers are dropped and found
    // anew. Without states that waits for EnsureStates, which refreshes visibility itself.
    UnregisterWatchedRenderers();
    if (m_CullingType == kCullBasedOnRenderers && !m_States.empty())
        RefreshVisibility();
    Norvo::GameObject* gameObject = GetGameObject();
    const int wakeBits = kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | 8;
    // Automatic play needs one of the wake bits, an active game object and play mode, so other
    // awakes leave playback as it is.
    if (m_PlayAutomatically && (mode & wakeBits) && gameObject && gameObject->IsActive() && IsPlayModeActive())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(int mode)
{
    Super::Deactivate(mode);
    // Mode 1 leaves the states, the queue and the resolved targets in place; other modes stop
    // playback and drop the targets.
    if (mode == 1)
        return;
    Stop();
    if (!m_CurveTargets.empty())
        ClearCurveTargets();
}

// Empties the targets together with what is derived from them: the masked curves are grouped by
// target index and would be meaningless without the targets. The flag asks for a rebuild before
// they are used again.
void Animation::ClearCurveTargets()
{
    m_CurveTargets.clear();
    m_TargetObjects.clear();
    m_MaskedCurves.clear();
    m_MaskedCurveStarts.clear();
    m_MaskedValues.clear();
    m_RebuildFlags |= kRebuildCurveTargets;
    m_ActiveStateCount = 0;
}

void Animation::AddToManager()
{
    // Unlinking first makes repeated calls harmless: the component moves to the list that fits now
    // or, when a condition below fails, ends up in neither.
    m_ManagerLink.Unlink();
    LegacyAnimationManager* manager = GetLegacyAnimationManager();
    Norvo::GameObject* gameObject = GetGameObject();
    if (!manager || !gameObject)
        return;
    if (!IsPlayModeActive())
    {
        // Outside play mode an active object joins the frame list whatever its enabled flag,
        // culling type or states.
        if (gameObject->IsActive())
            manager->GetFrameList().PushBack(m_ManagerLink);
        return;
    }
    const bool culled = !m_IsVisible && m_CullingType != kCullAlwaysAnimate;
    // A component without states is not linked here; EnsureStates calls this method again once it
    // has built them.
    if (!GetEnabled() || culled || !gameObject->IsActive() || m_States.empty())
        return;
    (m_AnimatePhysics ? manager->GetPhysicsList() : manager->GetFrameList()).PushBack(m_ManagerLink);
}

void Animation::RemoveFromManager()
{
    m_ManagerLink.Unlink();
}

// --- states ---

bool Animation::LegacyCheck(AnimationClip& clip)
{
    if (clip.GetAnimationType() == kLegacyClip)
        return true;
    NORVO_WARNING_OBJECT(Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.",
                                clip.GetName(), GetName()),
                         clip.GetInstanceID());
    return false;
}

// The caller becomes the owner and must put the state into m_States, whose entries the destructor
// and DestroyStateAt delete.
AnimationState* Animation::NewState(const std::string& name, AnimationClip& clip, bool isClone, int wrapMode)
{
    auto* state = new AnimationState();
    state->Init(name, &clip, CurrentTime(), wrapMode, isClone);
    return state;
}

void Animation::EnsureStates()
{
    // States are built once. If no clip qualifies, the list stays empty and the next call tries
    // again.
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        // Skipped clips get no state, so an index into m_States need not match one into
        // m_Animations.
        if (!clip || !LegacyCheck(*clip))
            continue;
        // A clip's own non-zero wrap mode wins; 0 takes the component's.
        const int wrapMode = clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode;
        m_States.push_back(NewState(clip->GetName(), *clip, false, wrapMode));
    }
    // Must come before AddToManager, which leaves out a component that is culled while m_IsVisible
    // is false.
    if (m_CullingType == kCullBasedOnRenderers)
        RefreshVisibility();
    m_RebuildFlags |= kRebuildCurveTargets;
    m_ActiveStateCount = 0;
    AddToManager();
}

AnimationState* Animation::GetState(const std::string& name)
{
    EnsureStates();
    // The first match wins. A clone of "Walk" is called "Walk - Queued Clone" and so isn't found
    // under "Walk".
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    EnsureStates();
    if (index < 0 || index >= static_cast<int>(m_States.size()))
        return nullptr;
    return m_States[static_cast<size_t>(index)];
}

int Animation::GetStateCount()
{
    EnsureStates();
    return static_cast<int>(m_States.size());
}

// Removes the references to a state before deleting it: its queue requests, the curves that other
// states share with it and its place in the list. The active-state count is reset because that
// cache may hold the pointer. Later states move down by one, so a caller that loops over indices
// must run backwards or stop after the call.
void Animation::DestroyStateAt(size_t index)
{
    AnimationState* state = m_States[index];
    for (size_t i = 0; i < m_PendingQueue.size();)
    {
        if (m_PendingQueue[i].state == state)
            m_PendingQueue.erase(m_PendingQueue.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Clones share their source's curve entries: they must not outlive them.
    for (AnimationState* other : m_States)
        if (other != state && other->GetCurves() && other->GetCurves() == state->GetCurves() &&
            state->HasFlag(AnimationState::kOwnsCurves))
        {
            other->AllocateCurves(0);
            m_RebuildFlags |= kRebuildCurveTargets;
        }
    m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(index));
    delete state;
    m_ActiveStateCount = 0;
    m_RebuildFlags |= kRebuildSortStates;
}

AnimationState* Animation::FindStateOrReport(const std::string& name)
{
    AnimationState* state = GetState(name);
    if (!state)
        NORVO_ERROR_OBJECT(Format("The animation state %s could not be played because it couldn't be found!\nPlease "
                                  "attach an animation clip with the name '%s' or call this function only for "
                                  "existing animations.",
                                  name.c_str(), name.c_str()),
                           GetInstanceID());
    return state;
}

void Animation::ReportNotAttached(const AnimationState& state)
{
    NORVO_ERROR_OBJECT(Format("The animation state %s could not be played because it is not attached to the animation "
                              "component!\nYou have to provide an animation state that is attached to the same "
                              "animation component.",
                              state.GetName().c_str()),
                       GetInstanceID());
}

// --- playback ---

void Animation::CrossFadeState(AnimationState& target, float fadeLength, int mode, bool clearQueue)
{
    // Without kStopAll only states on the target's layer are touched. With a fade of 0.3 the
    // target heads for weight 1 and the others for 0; with 0.001 or less the switch is immediate.
    const bool stopAll = (mode & kStopAll) != 0;
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!stopAll && state->GetLayer() != target.GetLayer())
            continue;
        if (state == &target)
        {
            state->SetEnabled(true);
            if (fadeLength > 0.001f)
                state->SetWeightTarget(1.0f, fadeLength, false);
            else
            {
                state->SetWeight(1.0f);
                ClearFading(*state);
            }
            state->SetFadeOutLength(fadeLength);
            found = true;
        }
        else if (fadeLength > 0.001f)
            state->SetWeightTarget(0.0f, fadeLength, true);
        else
        {
            // Stopping alone is not relied on for the weight, which is zeroed as well so that no
            // part of an old fade remains in it.
            state->Stop();
            state->SetWeight(0.0f);
        }
    }
    if (clearQueue)
    {
        for (size_t i = 0; i < m_PendingQueue.size();)
        {
            AnimationState* clone = m_PendingQueue[i].state;
            if (!stopAll && clone->GetLayer() != target.GetLayer())
            {
                ++i;
                continue;
            }
            // i stays where it is, because the next request moves into this slot.
            m_PendingQueue.erase(m_PendingQueue.begin() + static_cast<std::ptrdiff_t>(i));
            clone->Stop();
            // The clone is still in m_States and perhaps in the active-state cache, so it is
            // flagged for destruction instead of being deleted here.
            clone->SetFlag(AnimationState::kDestroyWhenStopped, true);
            clone->SetFlag(AnimationState::kDestroyPending, true);
        }
    }
    if (!found)
        ReportNotAttached(target);
}

void Animation::BlendState(AnimationState& target, float targetWeight, float fadeLength)
{
    // The pointer is compared, not the name, so a state of another component is refused even if it
    // has the same name. Unlike CrossFadeState, this changes no other state and leaves the queue
    // alone.
    if (std::find(m_States.begin(), m_States.end(), &target) == m_States.end())
    {
        ReportNotAttached(target);
        return;
    }
    target.SetEnabled(true);
    target.SetWeightTarget(targetWeight, fadeLength, false);
    target.SetFadeOutLength(fadeLength);
}

// Gives a queued request a state of its own, so that the source can go on playing while its copy
// waits. The clone takes over the layer and wrap mode and shares the curves. Null when the source
// isn't in the list or has no clip.
AnimationState* Animation::CloneForQueue(AnimationState& source)
{
    EnsureStates();
    if (std::find(m_States.begin(), m_States.end(), &source) == m_States.end() || !source.GetClip())
        return nullptr;
    AnimationState* clone =
        NewState(source.GetName() + kQueuedCloneSuffix, *source.GetClip(), true, source.GetWrapMode());
    // StopByName and IsPlaying use the parent name to treat the clone as its source.
    clone->SetParentName(source.GetName());
    clone->SetLayer(source.GetLayer());
    clone->ShareCurves(source);
    m_States.push_back(clone);
    // The clone was appended at the end, outside the order by layer and name that m_States is
    // meant to have.
    m_RebuildFlags |= kRebuildSortStates;
    m_ActiveStateCount = 0;
    return clone;
}

AnimationState* Animation::QueueState(AnimationState& state, float fadeLength, int queueMode, int mode)
{
    AnimationState* clone = CloneForQueue(state);
    if (!clone)
    {
        ReportNotAttached(state);
        return nullptr;
    }
    // Marks the clone as temporary, so that finished clones need not pile up in m_States.
    clone->SetFlag(AnimationState::kDestroyWhenStopped, true);
    // A clone that plays now is not put into m_PendingQueue, so clearing the queue in
    // CrossFadeState can't hit the very clone being started.
    if (queueMode != kQueueCompleteOthers)
        CrossFadeState(*clone, fadeLength, mode, true);
    else
    {
        QueuedPlayback request;
        request.playMode = mode;
        request.fadeLength = fadeLength;
        request.state = clone;
        m_PendingQueue.push_back(request);
    }
    return clone;
}

// True means that the state was found, not that it has started: with kQueueOnPlay a clone is
// queued and has to wait its turn. That mode is handled here and is not passed on to
// CrossFadeState.
bool Animation::Play(const std::string& name, int mode)
{
    AnimationState* state = FindStateOrReport(name);
    if (!state)
        return false;
    if (mode == kQueueOnPlay)
        QueueState(*state, 0.0f, kQueueCompleteOthers, kPlaySameLayer);
    else
        CrossFadeState(*state, 0.0f, mode, true);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int mode)
{
    if (AnimationState* state = FindStateOrReport(name))
        CrossFadeState(*state, fadeLength, mode, true);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    if (AnimationState* state = FindStateOrReport(name))
        BlendState(*state, targetWeight, fadeLength);
}

AnimationState* Animation::PlayQueued(const std::string& name, int queueMode, int mode)
{
    AnimationState* state = FindStateOrReport(name);
    return state ? QueueState(*state, 0.0f, queueMode, mode) : nullptr;
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int mode)
{
    AnimationState* state = FindStateOrReport(name);
    return state ? QueueState(*state, fadeLength, queueMode, mode) : nullptr;
}

bool Animation::PlayDefaultAnimation(int mode)
{
    AnimationClip* clip = m_Animation.Get();
    if (!clip)
        return false;
    EnsureStates();
    // Matched by clip, not by name. The default clip has a state only if it is also listed in
    // m_Animations; otherwise the message below is logged.
    for (AnimationState* state : m_States)
    {
        if (state->GetClip() != clip)
            continue;
        if (mode == kQueueOnPlay)
            QueueState(*state, 0.0f, kQueueCompleteOthers, kPlaySameLayer);
        else
            CrossFadeState(*state, 0.0f, mode, true);
        return true;
    }
    ReportLogMessage("Default clip could not be found in attached animations list.", 0, "", __LINE__, kLogModeLog,
                     GetInstanceID());
    return false;
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // Only the requests go; their clones remain in m_States, which owns them.
    m_PendingQueue.clear();
}

void Animation::StopByName(const std::string& name)
{
    for (AnimationState* state : m_States)
    {
        // A clone answers to its parent's name, so stopping "Walk" also stops "Walk - Queued
        // Clone".
        const std::string& own = state->HasFlag(AnimationState::kIsClone) ? state->GetParentName() : state->GetName();
        if (own == name)
            state->Stop();
    }
    // The clones stay in the list, disabled; only the requests go.
    m_PendingQueue.erase(std::remove_if(m_PendingQueue.begin(), m_PendingQueue.end(),
                                        [&](const QueuedPlayback& request)
                                        { return request.state->GetParentName() == name; }),
                         m_PendingQueue.end());
}

void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0.0f);
}

void Animation::RewindByName(const std::string& name)
{
    // With no states there is nothing to rewind, and returning here keeps GetState from building
    // them.
    if (m_States.empty())
        return;
    if (AnimationState* state = GetState(name))
        state->SetTime(0.0f);
}

bool Animation::IsPlaying() const
{
    for (const AnimationState* state : m_States)
        if (state->IsEnabled())
            return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name)
{
    AnimationState* named = GetState(name);
    if (named && named->IsEnabled())
        return true;
    // The name counts as playing while an enabled clone of it exists, even if the named state
    // itself is off.
    for (const AnimationState* state : m_States)
        if (state->HasFlag(AnimationState::kIsClone) && state->IsEnabled() && state->GetParentName() == name)
            return true;
    return false;
}

void Animation::SyncLayer(int layer)
{
    // Inserting at the lower bound keeps the list ascending and distinct: adding 1 to {0, 2} gives
    // {0, 1, 2}, and adding it again changes nothing.
    auto at = std::lower_bound(m_SyncedLayers.begin(), m_SyncedLayers.end(), layer);
    if (at == m_SyncedLayers.end() || *at != layer)
        m_SyncedLayers.insert(at, layer);
}

// --- clips ---

AnimationClip* Animation::GetClip() const
{
    return m_Animation.Get();
}

void Animation::SetClip(AnimationClip* clip)
{
    m_Animation = clip;
}

// Lists a clip under `newName`. A new name or a requested range leads to a copy, so that `source`
// is neither renamed nor cut; otherwise `source` itself is listed. An entry that already has the
// name is replaced in place. If states exist, the one with that name is replaced too, which ends
// its playback.
void Animation::AddClip(AnimationClip& source, const std::string& newName, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    if (!LegacyCheck(source))
        return;
    const bool rangeRequested = firstFrame != INT_MIN || lastFrame != INT_MAX || addLoopFrame;
    AnimationClip* clip = &source;
    if (rangeRequested || newName != source.GetName())
    {
        clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        CopySerialized(source, *clip);
        clip->SetName(newName.c_str());
        if (rangeRequested)
        {
            // Frames become seconds through the sample rate, with 60 standing in for a rate that
            // isn't positive. At 30 frames per second, frames 30 to 60 cut the range from 1 to 2
            // seconds.
            const float rate = source.GetSampleRate() > 0.0f ? source.GetSampleRate() : 60.0f;
            // CopySerialized brought the full curves along; they are dropped so that only the cut
            // range is left.
            clip->ClearCurves();
            CopyClipRange(source, *clip, static_cast<float>(firstFrame) / rate, static_cast<float>(lastFrame) / rate,
                          addLoopFrame);
        }
    }
    bool replaced = false;
    for (PPtr<AnimationClip>& entry : m_Animations)
    {
        AnimationClip* existing = entry.Get();
        if (existing && newName == existing->GetName())
        {
            entry = clip;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Animations.push_back(PPtr<AnimationClip>(clip));
    // Without states nothing needs replacing: EnsureStates will read the new entry from
    // m_Animations.
    if (m_States.empty())
        return;
    m_RebuildFlags |= kRebuildCurveTargets;
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i]->GetName() == newName)
        {
            // The old state still refers to the clip that was replaced. The loop ends here because
            // the indices have shifted.
            DestroyStateAt(i);
            break;
        }
    const int wrapMode = clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode;
    m_States.push_back(NewState(newName, *clip, false, wrapMode));
    m_RebuildFlags |= kRebuildSortStates;
    m_ActiveStateCount = 0;
}

void Animation::RemoveClip(AnimationClip& clip)
{
    bool removed = false;
    // Running backwards lets entries be erased without shifting those still to be visited; the
    // same clip may be listed more than once.
    for (size_t i = m_Animations.size(); i-- > 0;)
        if (m_Animations[i].Get() == &clip)
        {
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    if (!removed)
        return;
    // Matching by clip also takes the queued clones, since they play the same clip as their
    // source.
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetClip() == &clip)
            DestroyStateAt(i);
    m_RebuildFlags |= kRebuildCurveTargets;
}

void Animation::RemoveClip(const std::string& name)
{
    bool removed = false;
    for (size_t i = m_Animations.size(); i-- > 0;)
    {
        AnimationClip* clip = m_Animations[i].Get();
        if (clip && name == clip->GetName())
        {
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (!removed)
        return;
    // States are matched by their own name here, not by clip, so clones with the queued suffix are
    // not matched.
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetName() == name)
            DestroyStateAt(i);
    m_RebuildFlags |= kRebuildCurveTargets;
}

// --- settings ---

void Animation::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(mode);
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // Linking again moves the component between the frame and physics lists. One that isn't linked
    // stays so, and the new setting counts at its next AddToManager.
    if (m_ManagerLink.IsLinked())
        AddToManager();
}

// First undoes what the old type had set up: the manager link for kCullAlwaysAnimate, the watched
// renderers for kCullBasedOnRenderers. Then the new type takes hold, even if it equals the old
// one. kCullAlwaysAnimate links at once, while other types go by visibility, which is refreshed
// only if states exist.
void Animation::SetCullingType(int type)
{
    if (m_CullingType == kCullAlwaysAnimate)
        RemoveFromManager();
    else if (m_CullingType == kCullBasedOnRenderers)
        UnregisterWatchedRenderers();
    m_CullingType = (type == 2 || type == 3) ? kCullBasedOnRenderers : type;
    if (m_CullingType == kCullAlwaysAnimate)
    {
        if (!m_ManagerLink.IsLinked())
            AddToManager();
    }
    else if (!m_States.empty())
        RefreshVisibility();
}
