// The running half of the Animation component: the per-frame Tick, the queue start rule, layer
// synchronisation, and the rebuild of the curve targets that SampleNow blends into.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Animation/Binder/LegacyCurveBinder.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/Component/StateCurveRef.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Weights at or below this count as nothing: Contributes passes over such a state, and
// SyncLayerTiming leaves a layer alone when its weights add up to no more than this.
const float kContributionThreshold = 0.0001f;

bool Contributes(const AnimationState& state)
{
    return state.GetClip() && state.IsEnabled() && state.GetWeight() > kContributionThreshold;
}

// The sampler reads a target's curves by its kind: transform kinds from their own list, the rest as floats.
bool CurveListFitsKind(StateCurveList list, int kind)
{
    switch (kind)
    {
    case kCurveUnbound:
        return true;
    case kCurveLocalPosition:
        return list == kStateCurvePosition;
    case kCurveLocalRotation:
        return list == kStateCurveRotation;
    case kCurveLocalScale:
        return list == kStateCurveScale;
    default:
        return list == kStateCurveFloat;
    }
}

// ProcessQueue takes the time left only from these two modes; a state in any other mode counts as
// running without end.
bool IsFiniteWrapMode(int mode)
{
    return mode == 0 || mode == 1;
}

// Layer descending, then name descending (byte order, a prefix before the longer name).
bool StateOrderBefore(const AnimationState* a, const AnimationState* b)
{
    // Layer 1 comes before layer 0, and inside one layer "Walk" comes before "Idle". Two states
    // equal in both are neither before the other, as std::sort requires. ComputeBlendWeights
    // depends on the layers being in descending order.
    if (a->GetLayer() != b->GetLayer())
        return a->GetLayer() > b->GetLayer();
    return b->GetName() < a->GetName();
}
} // namespace

void Animation::UpdateAnimation(double globalTime)
{
    Tick(globalTime);
}

// One frame in a fixed order: synced layers are aligned, each state's time moves on and states
// marked for destruction go, queued fades start, and SampleNow is called at most once to pose the
// result. Queue decisions therefore see this frame's times.
void Animation::Tick(double globalTime)
{
    for (int layer : m_SyncedLayers)
        SyncLayerTiming(layer);

    bool needsSample = false;
    std::vector<AnimationState*> stopped;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState& state = *m_States[i];
        // Only states that outlive this loop may enter stopped: one already marked kDestroyPending
        // is destroyed a few lines below, and its pointer would dangle when the list is walked.
        if (state.IsEnabled() && state.UpdateAnimationTime(globalTime, *this) &&
            !state.HasFlag(AnimationState::kDestroyPending))
            stopped.push_back(&state);
        if (Contributes(state))
            needsSample = true;
        m_RebuildFlags |= state.GetDirtyMask();
        state.ClearDirtyMask();
        if (state.HasFlag(AnimationState::kDestroyPending))
        {
            // DestroyStateAt takes the entry out, so i is not advanced and the next pass looks at
            // the state that moved into its place.
            DestroyStateAt(i);
            m_RebuildFlags |= kRebuildSortStates;
            continue;
        }
        ++i;
    }
    if (ProcessQueue())
        needsSample = true;

    if (!stopped.empty())
    {
        // A state that ran out this frame still shows its last pose.
        for (AnimationState* state : stopped)
            state->BeginSampleAtStop();
        SampleNow();
        for (AnimationState* state : stopped)
            state->EndSampleAtStop();
    }
    else if (needsSample)
        SampleNow();
}

bool Animation::ProcessQueue()
{
    bool started = false;
    float allLayers = -1.0f;
    float oneLayer = -1.0f;
    int computedLayer = -1;
    for (size_t i = 0; i < m_PendingQueue.size();)
    {
        // Taken by value, because erase below removes the entry while its state, fade and mode are
        // still needed.
        const QueuedPlayback request = m_PendingQueue[i];
        const int layer = request.state->GetLayer();
        const bool stopAll = (request.playMode & kStopAll) != 0;
        // -1 marks a maximum not worked out yet. allLayers serves a request on whatever layer,
        // oneLayer only one on computedLayer, so a request on another layer runs the scan again.
        if ((stopAll && allLayers < 0.0f) || (!stopAll && (layer != computedLayer || oneLayer < 0.0f)))
        {
            allLayers = oneLayer = 0.0f;
            computedLayer = layer;
            for (const AnimationState* state : m_States)
            {
                if (!state->IsEnabled())
                    continue;
                float remaining = std::numeric_limits<float>::infinity();
                if (IsFiniteWrapMode(state->GetWrapMode()))
                    remaining = state->GetClipRange().second - static_cast<float>(state->GetTime());
                allLayers = std::max(allLayers, remaining);
                if (state->GetLayer() == layer)
                    oneLayer = std::max(oneLayer, remaining);
            }
        }
        const float remaining = stopAll ? allLayers : oneLayer;
        if (remaining > request.fadeLength)
        {
            ++i;
            continue;
        }
        m_PendingQueue.erase(m_PendingQueue.begin() + static_cast<std::ptrdiff_t>(i));
        CrossFadeState(*request.state, request.fadeLength, request.playMode, false);
        started = true;
        // CrossFadeState may have changed which states are enabled, so both maxima are thrown away
        // and the next request measures afresh.
        allLayers = oneLayer = -1.0f;
    }
    return started;
}

// Brings a layer's enabled states into step by averaging speed and time as fractions of the clip
// length, weighted by state weight. Equal weights, lengths 2 and 4 and speeds 1 and 1 average to
// (0.5 + 0.25) / 2 = 0.375 cycles per second; the states get speeds 0.75 and 1.5, so both take
// about 2.67 s a cycle.
void Animation::SyncLayerTiming(int layer)
{
    float weightSum = 0.0f, speedSum = 0.0f, timeSum = 0.0f;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || state->GetLayer() != layer)
            continue;
        const float length = state->GetClipRange().second;
        const float weight = std::max(0.0f, state->GetWeight());
        weightSum += weight;
        speedSum += weight * (state->GetSpeed() / length);
        timeSum += weight * static_cast<float>(state->GetTime() / length);
    }
    if (!(weightSum > kContributionThreshold))
        return;
    const float speed = speedSum / weightSum;
    const float time = timeSum / weightSum;
    for (AnimationState* state : m_States)
    {
        // States with weight 0 are aligned too, so one that fades in later is already in step.
        if (!state->IsEnabled() || state->GetLayer() != layer)
            continue;
        const float length = state->GetClipRange().second;
        state->SetSyncedSpeed(length * speed);
        state->SetTime(length * time);
    }
}

// Poses from the present times and weights: unlike Tick it moves no time, starts no queued
// playback and destroys no state. Dirty masks are taken from all states even once needsSample is
// true, because only the Contributes call is short-circuited.
void Animation::Sample()
{
    bool needsSample = false;
    for (AnimationState* state : m_States)
    {
        m_RebuildFlags |= state->GetDirtyMask();
        state->ClearDirtyMask();
        needsSample = needsSample || Contributes(*state);
    }
    if (needsSample)
        SampleNow();
}

// The order matters: rebuilding and sorting both reset m_ActiveStateCount, so they come before
// RefreshActiveStates, which works out the state masks. BlendAdditive runs on top of the base
// blend, and the transforms are told last, when their values are final.
void Animation::SampleNow()
{
    // An event fired during this frame's time update may have edited a clip whose states were already
    // looked at: their curve entries would name curves that are gone.
    for (AnimationState* state : m_States)
    {
        m_RebuildFlags |= state->GetDirtyMask();
        state->ClearDirtyMask();
    }
    if (!CheckTargetsAlive())
        ClearCurveTargets();
    if (m_RebuildFlags & kRebuildCurveTargets)
        RebuildCurveTargets();
    if (m_RebuildFlags & kRebuildSortStates)
        SortStates();
    if (m_CurveTargets.empty())
        return;
    if (!RefreshActiveStates())
        BlendAll();
    else if (m_ActiveStateCount > 0)
        BlendMasked();
    BlendAdditive();
    NotifyAnimatedTransforms();
}

bool Animation::CheckTargetsAlive()
{
    // Each distinct target once: the outcome is the same as target by target, at a lookup per object.
    // The map is read directly, as Object::IDToPointer does, without a call per lookup.
    const InstanceIDMap* map = GetInstanceIDMap();
    // Comparing the pointer, not just finding the id, catches both an object that was destroyed
    // and an id that now leads to another object. Without a map nothing is found.
    for (const TargetObject& target : m_TargetObjects)
        if ((map ? map->Lookup(target.instanceID) : nullptr) != target.object)
            return false;
    return true;
}

void Animation::CollectTargetObjects()
{
    m_TargetObjects.clear();
    for (const CurveTarget& target : m_CurveTargets)
        m_TargetObjects.push_back(TargetObject{target.targetInstanceID, target.targetObject});
    // std::unique drops only neighbours, so equal pairs are sorted together first. A transform
    // with position, rotation and scale targets gives three pairs and keeps one.
    std::sort(m_TargetObjects.begin(), m_TargetObjects.end(),
              [](const TargetObject& a, const TargetObject& b)
              { return a.instanceID != b.instanceID ? a.instanceID < b.instanceID : a.object < b.object; });
    m_TargetObjects.erase(std::unique(m_TargetObjects.begin(), m_TargetObjects.end(),
                                      [](const TargetObject& a, const TargetObject& b)
                                      { return a.instanceID == b.instanceID && a.object == b.object; }),
                          m_TargetObjects.end());
}

void Animation::RebuildCurveTargets()
{
    CurveIDMap ids(1024);
    for (AnimationState* state : m_States)
        if (state->GetClip())
            AddClipCurveIds(ids, *state->GetClip());

    Norvo::GameObject* gameObject = GetGameObject();
    auto* root = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (root)
        BindCurves(ids, *root, m_CurveTargets, m_AnimatedTransforms, m_AnimatedTransformMask);
    else
    {
        m_CurveTargets.clear();
        m_AnimatedTransforms.clear();
        m_AnimatedTransformMask = 0;
    }

    const int count = static_cast<int>(m_CurveTargets.size());
    for (AnimationState* state : m_States)
    {
        state->AllocateCurves(count);
        AnimationClip* clip = state->GetClip();
        if (!clip || count == 0)
            continue;
        uint32_t* curves = state->GetCurves();
        auto assign = [&](const CurveID& id, StateCurveList list, size_t index, int keyCount)
        {
            // A curve with fewer than two keys never changes its target.
            if (keyCount < 2)
                return;
            // The slot is the index into m_CurveTargets and into each state's curve array alike,
            // which is why the ids, the targets and the arrays have to come from the same rebuild.
            const int slot = ids.Find(id);
            if (slot < 0)
                return;
            const CurveTarget& target = m_CurveTargets[static_cast<size_t>(slot)];
            const int kind = CurveKindOf(target.kind);
            // A curve of another list than the one the target's kind reads (a float curve whose id equals
            // a transform curve's) would be read as the wrong type: it is never sampled.
            if (!CurveListFitsKind(list, kind))
                return;
            if (kind >= kCurveLocalPosition && kind <= kCurveLocalScale &&
                !state->ShouldMixTransform(*static_cast<Transform*>(target.targetObject)))
                return;
            // The index is packed one higher so that 0 keeps meaning no curve: the first float
            // curve becomes (4 << 28) | 1. If two curves of a clip reach this line with the same
            // id, the later one stays.
            curves[slot] = MakeStateCurveRef(list, index);
        };
        const AnimationClip::QuaternionCurves& rotations = clip->GetRotationCurves();
        for (size_t i = 0; i < rotations.size(); ++i)
            assign(RotationCurveID(rotations[i].path.c_str()), kStateCurveRotation, i,
                   rotations[i].curve.GetKeyCount());
        const AnimationClip::Vector3Curves& positions = clip->GetPositionCurves();
        for (size_t i = 0; i < positions.size(); ++i)
            assign(PositionCurveID(positions[i].path.c_str()), kStateCurvePosition, i,
                   positions[i].curve.GetKeyCount());
        const AnimationClip::Vector3Curves& scales = clip->GetScaleCurves();
        for (size_t i = 0; i < scales.size(); ++i)
            assign(ScaleCurveID(scales[i].path.c_str()), kStateCurveScale, i, scales[i].curve.GetKeyCount());
        const AnimationClip::FloatCurves& floats = clip->GetFloatCurves();
        for (size_t i = 0; i < floats.size(); ++i)
            assign(FloatCurveID(floats[i]), kStateCurveFloat, i, floats[i].curve.GetKeyCount());
    }
    CollectTargetObjects();
    // A count of 0 stops RefreshActiveStates from reusing masks built for the old targets as soon
    // as a state contributes.
    m_ActiveStateCount = 0;
    m_RebuildFlags &= ~kRebuildCurveTargets;
}

void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), &StateOrderBefore);
    m_ActiveStateCount = 0;
    m_RebuildFlags &= ~kRebuildSortStates;
}

bool Animation::RefreshActiveStates()
{
    int count = 0;
    bool changed = false;
    for (AnimationState* state : m_States)
    {
        if (!Contributes(*state) || state->GetBlendMode() != 0)
            continue;
        if (count == kMaxCachedStates)
            return false;
        if (m_ActiveStates[count] != state)
        {
            m_ActiveStates[count] = state;
            changed = true;
        }
        ++count;
    }
    if (!changed && count == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = count;
    for (size_t j = 0; j < m_CurveTargets.size(); ++j)
    {
        uint32_t mask = 0;
        // Bit k stands for m_ActiveStates[k]: curves in the states at 0 and 2 give mask 5.
        for (int k = 0; k < count; ++k)
            if (m_ActiveStates[k]->GetCurves() && m_ActiveStates[k]->GetCurves()[j] != 0)
                mask |= 1u << k;
        m_CurveTargets[j].stateMask = mask;
    }
    ResolveMaskedCurves();
    return true;
}

void Animation::NotifyAnimatedTransforms()
{
    const int mask = m_AnimatedTransformMask | (m_AnimatePhysics ? 16 : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}
