// A clip's events, its time range and its length.
#include <algorithm>
#include <limits>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

// The sorted insert keeps m_Events in time order, which GetRange relies on when it takes the first
// and last event as the extremes. lower_bound stops at the first event not earlier than the new
// one, so among equal times the newest comes first.
void AnimationClip::AddEvent(const AnimationEvent& event)
{
    Events::iterator at = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                                           [](const AnimationEvent& e, float time) { return e.time < time; });
    m_Events.insert(at, event);
    NotifyUsers(Messages::kDidModifyMotion);
    // Infinity paired with minus infinity marks the range as not computed. The new event may lie
    // outside the old range, so the next GetRange has to measure again.
    m_CachedRange = std::make_pair(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    CallClipModifiedCallback(this);
}

void AnimationClip::FireAnimationEvents(float from, float to, Object& receiver) const
{
    // Reading the slot once means one dispatcher serves the whole sweep, even if a called function
    // replaces the hook.
    AnimationEventDispatcher dispatch = GetAnimationEventDispatcher();
    if (from == to || m_Events.empty() || !dispatch)
        return;
    if (from < to)
    {
        if (from == 0.0f && m_Events.front().time == 0.0f)
            dispatch(m_Events.front(), nullptr, receiver);
        // The window is open at from and closed at to, so adjoining windows share no event: with
        // (0.2, 0.5] and then (0.5, 0.8], an event at 0.5 fires in the first only.
        for (const AnimationEvent& event : m_Events)
            if (event.time > from && event.time <= to)
                dispatch(event, nullptr, receiver);
        return;
    }
    // A to below from is always taken as a wrap. Going from 0.9 to 0.1 fires an event at 0.95
    // here, then one at 0.05 in the second loop.
    for (const AnimationEvent& event : m_Events)
        if (event.time > from)
            dispatch(event, nullptr, receiver);
    // The window wrapped: (from, end] then [start, to]. An event at 0 that a wrap lands on is left to the
    // next window, which starts at 0 and fires it then.
    for (const AnimationEvent& event : m_Events)
        if (event.time < to || (event.time == to && to != 0.0f))
            dispatch(event, nullptr, receiver);
}

namespace
{
void Widen(std::pair<float, float>& range, float start, float stop)
{
    range.first = std::min(range.first, start);
    range.second = std::max(range.second, stop);
}

template <class Curves> void WidenByCurves(std::pair<float, float>& range, const Curves& curves)
{
    for (const auto& curve : curves)
    {
        std::pair<float, float> own = curve.curve.GetRange();
        // A curve without keys has no times of its own and must not widen the range.
        if (curve.curve.GetKeyCount() > 0)
            Widen(range, own.first, own.second);
    }
}
} // namespace

std::pair<float, float> AnimationClip::GetRange()
{
    const float inf = std::numeric_limits<float>::infinity();
    if (!(m_CachedRange.first == inf && m_CachedRange.second == -inf))
        return m_CachedRange;
    std::pair<float, float> range(inf, -inf);
    WidenByCurves(range, m_RotationCurves);
    WidenByCurves(range, m_PositionCurves);
    WidenByCurves(range, m_ScaleCurves);
    WidenByCurves(range, m_FloatCurves);
    // An object-reference key holds for one frame; a clip without a positive rate gives it no length.
    const float frame = m_SampleRate > 0.0f ? 1.0f / m_SampleRate : 0.0f;
    // With a rate of 10, object keys at 0 and 1 give the range 0 to 1.1.
    for (const PPtrCurve& curve : m_PPtrCurves)
        if (!curve.curve.empty())
            Widen(range, curve.curve.front().time, curve.curve.back().time + frame);
    if (!m_Events.empty())
        Widen(range, m_Events.front().time, m_Events.back().time);
    // Nothing widened the range, so the clip counts as one second long. This also keeps the marker
    // for an uncomputed range out of the cache.
    if (range.first == inf && range.second == -inf)
        range = std::make_pair(0.0f, 1.0f);
    m_CachedRange = range;
    return range;
}

float AnimationClip::GetLength()
{
    // Here the length comes from the runtime clip's own times; curves and events count only in the
    // fallback below.
    if (m_AnimationType != kLegacyClip && m_MuscleClip)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    std::pair<float, float> range = GetRange();
    return range.second - range.first;
}
