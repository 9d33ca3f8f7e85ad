/*
 * Advances one clip's playback: UpdateAnimationTime turns the elapsed global time into an
 * unwrapped m_Time and a wrapped m_WrappedTime, has the events in between fired, then runs the end
 * fade-out and any running fade on the weight. A fade that finishes with kStopWhenFaded set calls
 * Stop, and the true result travels back up to the caller. Calls that move the time or turn the
 * speed round leave a sync state in m_Flags, from which the next sweep finds its place among the
 * events.
 */
#include "Runtime/Animation/State/AnimationState.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
int Sign(float value)
{
    return value > 0.0f ? 1 : value < 0.0f ? -1 : 0;
}
} // namespace

AnimationState::AnimationState()
{
    m_ClipUserNode.owner = this;
}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    FreeCurves();
    // The node is part of this object; left in the clip's list, it would dangle for the next
    // OnClipChanged walk.
    m_ClipUserNode.Unlink();
    ReleaseManagedWrapper();
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone)
{
    m_Flags &= static_cast<uint16_t>(~(kHasEvents | kIsClone));
    m_Clip = clip;
    SetFlag(kIsClone, isClone);
    if (clip)
    {
        m_ClipRange = clip->GetRange();
        clip->GetAnimationStates().PushBack(m_ClipUserNode);
        m_Name = name;
        SetFlag(kHasEvents, clip->HasEvents());
    }
    m_BlendMode = 0;
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_FadeOutLength = 0.0f;
    m_EventIndex = -1;
    m_Time = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = m_SyncedSpeed = 1.0f;
    // Keeps kOwnsCurves, kHasEvents and kIsClone and clears the other named flags, so an old fade,
    // enabled or destroy mark is dropped while the curve array still has a known owner.
    m_Flags &= 0xF990;
    SetEventSync(kEventsResyncNeeded);
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f, m_ClipRange, m_WrapMode);
    m_DirtyMask = kDirtyBindings | kDirtyLayer;
}

void AnimationState::SetTime(float time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(time, m_ClipRange, m_WrapMode);
    SetEventSync(kEventsResyncNeeded);
}

void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapTime(static_cast<float>(m_Time), m_ClipRange, m_WrapMode);
    UpdatePlayEndTime();
}

// Finds the unwrapped time at which UpdateEndFadeOut ends the state. In default and once mode it
// is the far side of the range in the playing direction: for a range of 0 to 2, that is 2 forward
// and 0 backward. The other modes get an infinity, which no time passes.
void AnimationState::UpdatePlayEndTime()
{
    const bool forward = m_Speed >= 0.0f;
    if (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce)
        m_PlayEndTime = forward ? m_ClipRange.second : m_ClipRange.first;
    else
        m_PlayEndTime = forward ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

void AnimationState::SetSpeed(float speed)
{
    // The event the sweep is paused at has already fired, so m_EventIndex must step past it in the
    // direction the clip will now run, or it would fire again.
    if (GetEventSync() == kEventsPausedAtEvent && speed != 0.0f)
    {
        int direction = speed > 0.0f ? 1 : -1;
        if (m_WrapMode == kWrapPingPong)
        {
            // Odd half-cycles play the clip against the sign of the speed. Adding almost -1 makes
            // the truncating cast round down: with a range of 0 to 2, a time of -0.5 gives -0.25,
            // then about -1.25, then -1, which is odd and flips the direction.
            float cycles = static_cast<float>((m_Time - m_ClipRange.first) / (m_ClipRange.second - m_ClipRange.first));
            if (cycles < 0.0f)
                cycles += -0.99999994f;
            if (static_cast<int>(cycles) % 2 != 0)
                direction = -direction;
        }
        SetEventSync(kEventsSynced);
        m_EventIndex += direction;
    }
    else if (Sign(speed) != Sign(m_Speed))
        SetEventSync(kEventsResyncNeeded);
    m_Speed = m_SyncedSpeed = speed;
    UpdatePlayEndTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Resetting the clock just on the change from disabled keeps the disabled time out of the next
    // dt, and a state that already runs loses none.
    if (enabled && !IsEnabled())
    {
        TimeManager* time = GetTimeManagerPtr();
        m_LastGlobalTime = time ? time->GetCurTime() : 0.0;
    }
    SetFlag(kEnabled, enabled);
}

void AnimationState::Stop()
{
    // Tested before kEnabled is cleared, because a state that was not running must not be marked.
    if (HasFlag(kEnabled) && HasFlag(kDestroyWhenStopped))
        SetFlag(kDestroyPending, true);
    SetFlag(kEnabled, false);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f, m_ClipRange, m_WrapMode);
    m_Flags &= static_cast<uint16_t>(~(kFading | kEnabled | kStopWhenFaded));
    SetEventSync(kEventsResyncNeeded);
}

void AnimationState::SetWeight(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    m_Flags &= static_cast<uint16_t>(~(kFading | kFadeOutStarted));
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

void AnimationState::SetWeightTarget(float target, float length, bool stopWhenFaded)
{
    const float speed =
        static_cast<double>(length) > 0.001 ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    const bool sameTarget = std::fabs(m_TargetWeight - target) < 0.0001f;
    if (!(IsFading() && sameTarget && std::fabs(m_FadeSpeed) > std::fabs(speed)))
        m_FadeSpeed = speed;
    // A fade that would never finish ends at the next update, clamped to the target.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_TargetWeight = target;
    m_Flags &= static_cast<uint16_t>(~(kFading | kStopWhenFaded | kFadeOutStarted));
    m_Flags |= kFading;
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

bool AnimationState::UpdateFading(float dt, bool forceFinish)
{
    m_Weight += m_FadeSpeed * dt;
    // Finished means beyond the target in the direction of the fade; the weight is then set to the
    // exact target. The result is true just when the finish also stopped the state.
    const bool finished = forceFinish || (m_FadeSpeed > 0.0f && m_Weight > m_TargetWeight) ||
                          (m_FadeSpeed <= 0.0f && m_Weight < m_TargetWeight);
    if (!finished)
        return false;
    m_Weight = m_TargetWeight;
    m_Flags &= static_cast<uint16_t>(~(kFading | kFadeOutStarted));
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Saved before Stop rewinds m_WrappedTime, so that BeginSampleAtStop can still sample where
    // the clip ended.
    m_StopWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

// Most frames of a state with events reach none: the sweep is synced and the next event lies beyond the
// time this update sweeps to, so the sweep would return at once.
inline bool AnimationState::NextEventIsBeyond(float sweepTo) const
{
    if (GetEventSync() != kEventsSynced)
        return false;
    const AnimationClip::Events& events = m_Clip->GetEvents();
    if (m_EventIndex < 0 || m_EventIndex >= static_cast<int>(events.size()))
        return false;
    const float eventTime = events[m_EventIndex].time;
    // An event exactly at sweepTo is not beyond it, because FireEventsInRange also fires events at
    // the end of its range.
    return m_SyncedSpeed >= 0.0f ? eventTime > sweepTo : eventTime < sweepTo;
}

bool AnimationState::UpdateAnimationTime(double globalTime, Norvo::Component& owner)
{
    const float dt = static_cast<float>(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float delta = m_SyncedSpeed * dt;
    if (delta != 0.0f)
    {
        const double oldTime = m_Time;
        // Stored before the sweep, so that a callback that calls SetTime, or a sweep halted at an
        // event, has the last word on m_Time.
        m_Time += delta;
        const double newTime = m_Time;
        const float oldWrapped = m_WrappedTime;
        float next = oldWrapped + delta;
        const double start = m_ClipRange.first;
        const double stop = m_ClipRange.second;
        const double length = stop - start;
        // A frame that neither wraps nor turns sweeps once, to sweepTo; the others always take the sweep.
        bool singleSweep = true;
        float sweepTo = next;
        switch (m_WrapMode)
        {
        case kWrapDefault:
            break;
        case kWrapOnce:
        case kWrapClampForever:
            next = static_cast<float>(newTime < start ? start : newTime > stop ? stop : newTime);
            sweepTo = static_cast<float>(newTime);
            break;
        case kWrapLoop:
            if (next >= m_ClipRange.second || next < m_ClipRange.first)
            {
                // Takes out whole cycles: with a range of 0 to 2, a new time of 4.5 gives 4.5 - 2
                // * 2 = 0.5, and -0.5 gives 1.5 because floor rounds down. An empty range has no
                // length to divide by and stays at its start.
                next = length > 0.0 ? static_cast<float>(start + (newTime - start) -
                                                         length * std::floor((newTime - start) / length))
                                    : m_ClipRange.first;
                singleSweep = false;
            }
            sweepTo = next;
            break;
        case kWrapPingPong:
            next = WrapTime(static_cast<float>(newTime), m_ClipRange, kWrapPingPong);
            singleSweep = false;
            break;
        default:
            NORVO_ERROR("Unknown wrapMode");
            singleSweep = false;
            break;
        }
        if (HasFlag(kHasEvents) && m_Clip && !(singleSweep && NextEventIsBeyond(sweepTo)))
            SweepEvents(newTime, oldTime, oldWrapped, delta, next, owner);
        // A wrapped time changed during the sweep, by a callback or by a halt at an event, must
        // not be overwritten with next.
        if (m_WrappedTime == oldWrapped)
            m_WrappedTime = next;
    }
    return UpdateEndFadeOut(dt);
}

bool AnimationState::UpdateEndFadeOut(float dt)
{
    bool stopped = false;
    if (!HasFlag(kFadeOutStarted) && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        // How far the time is past the start of the fade-out. With a play end of 2 and a fade-out
        // length of 0.5, a forward time of 1.75 gives 0.25, and the new fade is moved on by that
        // much.
        const double past =
            m_Speed >= 0.0f ? m_Time - (m_PlayEndTime - m_FadeOutLength) : (m_PlayEndTime + m_FadeOutLength) - m_Time;
        if (static_cast<float>(past) > 0.0f)
        {
            SetWeightTarget(0.0f, m_FadeOutLength, true);
            // SetWeightTarget clears this flag, so it is set afterwards; without it the fade-out
            // would start again on the next update.
            SetFlag(kFadeOutStarted, true);
            stopped = UpdateFading(static_cast<float>(past), m_FadeOutLength == 0.0f);
        }
    }
    if (IsFading())
        stopped = UpdateFading(dt, false);
    return stopped;
}

void AnimationState::AllocateCurves(int count)
{
    // Comes before the flag changes, because FreeCurves decides by kOwnsCurves whether the old
    // array is this state's to delete.
    FreeCurves();
    SetFlag(kOwnsCurves, true);
    if (count < 0 || count >= (1 << 30))
    {
        NORVO_ERROR("Animation state curve count out of range");
        count = 0;
    }
    m_Curves = new uint32_t[static_cast<size_t>(count)]();
}

void AnimationState::FreeCurves()
{
    if (HasFlag(kOwnsCurves))
        delete[] m_Curves;
    m_Curves = nullptr;
}

void AnimationState::ShareCurves(const AnimationState& other)
{
    FreeCurves();
    SetFlag(kOwnsCurves, false);
    // A borrowed pointer: it is good just until the other state frees or reallocates its array.
    m_Curves = other.m_Curves;
}

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    // insert leaves an existing entry as it is, so adding a transform again does not change its
    // recursive setting.
    m_MixingTransforms.insert(std::make_pair(transform.GetInstanceID(), recursive));
    m_DirtyMask |= kDirtyBindings;
}

void AnimationState::RemoveMixingTransform(Transform& transform)
{
    m_DirtyMask |= kDirtyBindings;
    if (m_MixingTransforms.erase(transform.GetInstanceID()) == 0)
    {
        std::string message = "RemoveMixingTransform couldn't find transform '";
        message += transform.GetName();
        message += "' in a list of mixing transforms. You can only remove transforms that have been added through "
                   "AddMixingTransform";
        NORVO_ERROR(message.c_str());
    }
}

bool AnimationState::ShouldMixTransform(Transform& transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    for (const auto& entry : m_MixingTransforms)
    {
        // A plain entry matches by id alone. A recursive one needs the live object for the parent
        // test and is passed over when its id no longer leads to a Transform.
        if (!entry.second)
        {
            if (transform.GetInstanceID() == entry.first)
                return true;
            continue;
        }
        Object* object = Object::IDToPointer(entry.first);
        if (!object || !Object::IsDerivedFromClassID(object->GetCachedClassID(), Transform::kClassID))
            continue;
        Transform& root = static_cast<Transform&>(*object);
        if (&root == &transform || transform.IsChildOf(root))
            return true;
    }
    return false;
}

void AnimationState::BeginSampleAtStop()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_SavedWeight = m_Weight;
    // Just above the 0.0001 at which the Animation counts a state as contributing.
    m_Weight = 0.0001001f;
    // Set as a bare flag, because SetEnabled would also reset m_LastGlobalTime. EndSampleAtStop
    // must follow to swap the times back, restore the weight and disable the state.
    SetFlag(kEnabled, true);
}

void AnimationState::EndSampleAtStop()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_Weight = m_SavedWeight;
    SetFlag(kEnabled, false);
}

void AnimationState::ReleaseManagedWrapper()
{
    if (!m_ManagedWrapper)
        return;
    // The managed object can outlive this state, so its m_Ptr is zeroed first. With no target
    // left, there is just the handle to free.
    if (ScriptingObject* wrapper = Scripting::GetGCHandleTarget(m_ManagedWrapper))
        if (ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(wrapper), "m_Ptr"))
        {
            void* none = nullptr;
            std::memcpy(reinterpret_cast<char*>(wrapper) + Scripting::GetFieldOffset(field), &none, sizeof(none));
        }
    Scripting::FreeGCHandle(m_ManagedWrapper);
    m_ManagedWrapper = 0;
}

void AnimationState::OnClipChanged(AnimationClip* clip, ClipStateList& states)
{
    for (ClipStateListNode* node = states.First(); node; node = states.Next(node))
    {
        AnimationState& state = *static_cast<AnimationStateClipNode*>(node)->owner;
        if (clip)
        {
            state.m_ClipRange = clip->GetRange();
            state.SetFlag(kHasEvents, clip->HasEvents());
        }
        else
        {
            state.m_Clip = nullptr;
            state.SetFlag(kHasEvents, false);
        }
        state.m_DirtyMask |= kDirtyBindings;
    }
    // Unlinked after the loop, since the walk itself follows the links.
    if (!clip)
        states.UnlinkAll();
}
