// The event sweep of an animation state: which of its clip's events the time passed in this update,
// across a loop's wrap and a ping-pong's turn, and what a callback that changes the state does to it.
#include <cmath>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Animation/State/WrapMode.h"
#include "Runtime/Objects/Scene/Component.h"

namespace
{
int SpeedSign(float value)
{
    return value > 0.0f ? 1 : value < 0.0f ? -1 : 0;
}

// Whole half-cycles of a ping-pong, rounded toward minus infinity.
int HalfCycles(double time, float start, float length)
{
    // The cast truncates toward zero, so a negative value is first lowered by almost 1: a time of
    // -0.5 with length 2 gives -0.25, then about -1.25, and so -1. Without this, the half-cycles
    // on both sides of the start would both be 0 and a turn there would go unnoticed.
    float cycles = static_cast<float>(time - start) / length;
    if (cycles < 0.0f)
        cycles += -0.99999994f;
    return static_cast<int>(cycles);
}
} // namespace

// Fires events from m_EventIndex on until one lies beyond toTime, an event at toTime included. A
// result of false tells SweepEvents to drop the remaining leg. clipTime0 and unwrappedTime0 name
// the same moment in clip time and in unwrapped time, and mirror says that the two run in opposite
// directions.
bool AnimationState::FireEventsInRange(float toTime, bool forward, Norvo::Component& owner, float clipTime0,
                                       double unwrappedTime0, bool mirror)
{
    if (!m_Clip)
        return false;
    const AnimationClip::Events& events = m_Clip->GetEvents();
    const int count = static_cast<int>(events.size());
    // Finds the place again from the wrapped time, relying on events sorted by time. An event
    // exactly at that time counts as still to come, so it fires. With none left, the index is
    // parked outside the list.
    if (GetEventSync() == kEventsResyncNeeded)
    {
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[i].time >= m_WrappedTime)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= m_WrappedTime)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            SetEventSync(kEventsSynced);
        }
        else
        {
            m_EventIndex = forward ? count : -1;
            SetEventSync(kEventsExhausted);
        }
    }

    const int speedSign = SpeedSign(m_SyncedSpeed);
    const float wrappedAtEntry = m_WrappedTime;
    if (m_EventIndex < 0)
        return true;
    while (m_Clip && m_EventIndex < static_cast<int>(m_Clip->GetEvents().size()))
    {
        const AnimationEvent& event = m_Clip->GetEvents()[m_EventIndex];
        if (forward ? event.time > toTime : event.time < toTime)
            return true;
        // Copied before the dispatch, because the callback may change or destroy the clip and with
        // it the event; the loop condition rereads m_Clip for the same reason.
        const float eventTime = event.time;
        if (AnimationEventDispatcher dispatch = GetAnimationEventDispatcher())
            dispatch(event, this, owner);
        if (GetEventSync() != kEventsResyncNeeded)
        {
            m_EventIndex += forward ? 1 : -1;
            if (m_EventIndex < 0)
                return true;
            continue;
        }
        // The callback set the time, or turned the speed round: the rest of this sweep is dropped.
        if (SpeedSign(m_SyncedSpeed) == speedSign || m_WrappedTime != wrappedAtEntry)
            return false;
        // It only reversed or stopped the state at this event: resume from the event itself.
        const double offset = eventTime - clipTime0;
        // Puts the unwrapped time back to the event. With a range of 0 to 2, a loop that has
        // reached 4.5 passes clipTime0 0 and unwrappedTime0 4, so an event at 0.25 gives 4.25.
        m_Time = mirror ? unwrappedTime0 - offset : unwrappedTime0 + offset;
        m_WrappedTime = eventTime;
        if (m_SyncedSpeed != 0.0f)
        {
            // Steps to the neighbour on the way back, so the event just fired does not fire twice.
            // At speed 0 the index stays put, and SetSpeed takes the step once the direction is
            // known.
            m_EventIndex += forward ? -1 : 1;
            SetEventSync(kEventsSynced);
        }
        else
            SetEventSync(kEventsPausedAtEvent);
        return false;
    }
    // A callback that destroyed the clip ends the update's sweeps.
    return m_Clip != nullptr;
}

void AnimationState::SweepEvents(double newTime, double oldTime, float oldWrapped, float delta, float newWrapped,
                                 Norvo::Component& owner)
{
    const bool forward = m_SyncedSpeed >= 0.0f;
    const float start = m_ClipRange.first;
    const float stop = m_ClipRange.second;
    const float length = stop - start;
    const double t = newTime;
    const float w1 = newWrapped;
    switch (m_WrapMode)
    {
    case kWrapDefault:
        FireEventsInRange(w1, forward, owner, start, start, false);
        break;
    case kWrapOnce:
    case kWrapClampForever:
        FireEventsInRange(static_cast<float>(t), forward, owner, start, start, false);
        break;
    case kWrapLoop:
        if (oldWrapped + delta >= stop)
        {
            // A wrap is swept in two legs, to the stop and then on from the start, each with the
            // unwrapped time of its own cycle's start. With a range of 0 to 2 and a new time of
            // 2.5, w1 is 0.5 and the bases are 0 and 2.
            if (FireEventsInRange(stop, forward, owner, start, t - (w1 - start) - length, false))
            {
                m_EventIndex = 0;
                SetEventSync(kEventsSynced);
                FireEventsInRange(w1, forward, owner, start, t - (w1 - start), false);
            }
        }
        else if (oldWrapped + delta < start)
        {
            if (FireEventsInRange(start, forward, owner, start, t + (stop - w1), false))
            {
                // The second leg comes down from the stop, so it begins at the last event.
                m_EventIndex = static_cast<int>(m_Clip->GetEvents().size()) - 1;
                SetEventSync(kEventsSynced);
                FireEventsInRange(w1, forward, owner, start, t + start - w1, false);
            }
        }
        else
            FireEventsInRange(w1, forward, owner, start, t - (w1 - start), false);
        break;
    case kWrapPingPong:
    {
        if (!(length > 0.0f))
            break;
        const int c0 = HalfCycles(oldTime, start, length);
        const int c1 = HalfCycles(t, start, length);
        // Becomes the direction in which clip time runs at the new time, which is against the
        // speed in odd half-cycles.
        bool direction = forward;
        if (c1 % 2 != 0)
            direction = !direction;
        if (c0 == c1)
            FireEventsInRange(w1, direction, owner, start, t - (w1 - start), false);
        else if (direction)
        {
            // Turned at the start, now playing forward.
            const double b = m_SyncedSpeed < 0.0f ? t + (w1 - start) : t - (w1 - start);
            if (FireEventsInRange(start, false, owner, start, b, forward) && !m_Clip->GetEvents().empty())
            {
                // The first leg has already fired an event lying exactly on the turn, so the
                // second begins with the one after it.
                m_EventIndex = m_Clip->GetEvents().front().time == start ? 1 : 0;
                SetEventSync(kEventsSynced);
                FireEventsInRange(w1, true, owner, stop, b, !forward);
            }
        }
        else
        {
            // Turned at the stop, now playing backward.
            const double b = m_SyncedSpeed < 0.0f ? t + (stop - w1) : t - (stop - w1);
            // The first leg runs up to the turn, and b is the unwrapped time of that turn: with a
            // range of 0 to 2, going from 1.75 to 2.5 gives w1 = 1.5 and b = 2.5 - 0.5 = 2.
            if (FireEventsInRange(stop, true, owner, stop, b, !forward) && !m_Clip->GetEvents().empty())
            {
                const int count = static_cast<int>(m_Clip->GetEvents().size());
                m_EventIndex = m_Clip->GetEvents().back().time == stop ? count - 2 : count - 1;
                SetEventSync(kEventsSynced);
                FireEventsInRange(w1, false, owner, start, b, forward);
            }
        }
        break;
    }
    default:
        break;
    }
}
