/*
 * Keeps three sets of time values: the frame time, the fixed-step time and the active copy of
 * whichever applies now. Update advances the frame time once per frame from the clock, a capture
 * rate or a set step. StepFixedTime then lets the fixed time catch up in equal steps and switches
 * the active copy. Clock origins tie game time to real time, and SetTime moves the game origin
 * after each step that does not follow the clock directly.
 */
#include "Runtime/Player/Time/TimeManager.h"

#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TimeManager)

namespace
{
const float kStartupDeltaTime = 0.02f;
// Serves both as the smallest frame step and as the limit below which InverseOrOne does not
// divide.
const float kMinimumDeltaTime = 0.00001f;
const float kMinFixedDeltaTime = 0.0001f;
const float kMaxFixedDeltaTime = 10.0f;

double PlatformTimeSinceStartup()
{
    // The first call fixes the origin, so the time counts from then and not from process start.
    static const uint64_t start = GetAbsoluteTimeTicks();
    return static_cast<double>(TicksToNanoseconds(GetAbsoluteTimeTicks() - start)) * 1e-9;
}

TimeSinceStartupFunction s_Clock = PlatformTimeSinceStartup;

float ClampFixedDelta(float value)
{
    // NaN fails both tests; it must not reach the fixed step.
    if (!(value >= kMinFixedDeltaTime))
        return kMinFixedDeltaTime;
    return value > kMaxFixedDeltaTime ? kMaxFixedDeltaTime : value;
}

// Looks the manager up on each call, so the time source stays usable when the manager is replaced
// or absent.
double TimeManagerCurTime()
{
    TimeManager* manager = GetTimeManagerPtr();
    return manager ? manager->GetCurTime() : 0.0;
}

int TimeManagerFrameCount()
{
    TimeManager* manager = GetTimeManagerPtr();
    return manager ? manager->GetFrameCount() : 0;
}
} // namespace

void SetTimeSinceStartupFunction(TimeSinceStartupFunction clock)
{
    s_Clock = clock ? clock : PlatformTimeSinceStartup;
}

double GetTimeSinceStartup()
{
    return s_Clock();
}

// Gives 50 for 0.02, and 1 for zero, negative or tiny values, which avoids a division by zero.
float InverseOrOne(float value)
{
    return value > kMinimumDeltaTime ? 1.0f / value : 1.0f;
}

TimeManager::TimeManager(MemLabel label) : GlobalGameManager(label)
{
    // Must come before ResetTime, which divides by the fixed step.
    m_FixedTime.m_DeltaTime = kStartupDeltaTime;
    ResetTime();
}

TimeManager::~TimeManager() {}

template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kSimpleEditorMask);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kSimpleEditorMask);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(TimeManager)

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Only the step itself is stored in the file, so its inverse and smoothed value are rebuilt
    // here.
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    m_FixedTime.m_DeltaTime = ClampFixedDelta(m_FixedTime.m_DeltaTime);
    // A scale read from a file is held to the script setter's range (NaN falls back to the default), so
    // it never reaches the frame times.
    if (std::isnan(m_TimeScale))
        m_TimeScale = 1.0f;
    else if (m_TimeScale < 0.0f)
        m_TimeScale = 0.0f;
    else if (m_TimeScale > 100.0f)
        m_TimeScale = 100.0f;
    // Keeps the frame limit at or above one fixed step. The negated test also replaces NaN.
    if (!(m_MaximumTimestep >= m_FixedTime.m_DeltaTime))
        m_MaximumTimestep = m_FixedTime.m_DeltaTime;
}

// Restarts the clocks and counters and turns frame capture off. The fixed step, the frame limit
// and the time scale keep their values.
void TimeManager::ResetTime()
{
    m_DynamicTime.m_CurFrameTime = 0.0;
    m_DynamicTime.m_LastFrameTime = 0.0;
    if (IsPlayModeActive())
    {
        m_DynamicTime.m_DeltaTime = kStartupDeltaTime;
        m_DynamicTime.m_InvDeltaTime = 1.0f / kStartupDeltaTime;
    }
    else
    {
        m_DynamicTime.m_DeltaTime = 0.0f;
        m_DynamicTime.m_InvDeltaTime = 0.0f;
    }
    m_DynamicTime.m_SmoothDeltaTime = 0.0f;
    m_DynamicTime.m_SmoothingWeight = 0.0f;

    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;

    // Without capture, the first Update after this leaves time alone, the second advances by 0.02
    // times the scale, and the third is the first to read the clock.
    m_SkipNextUpdate = true;
    m_FixedStepNextUpdate = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_CaptureFramerate = 0;

    // Both origins start equal. SetTime later moves m_ZeroTime to follow game time, while
    // m_RealZeroTime stays put for the unscaled and real times.
    m_ZeroTime = m_RealZeroTime = GetTimeSinceStartup();
    m_LevelLoadOffset = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::UpdateDeltaDerived(TimeState& state)
{
    state.m_InvDeltaTime = InverseOrOne(state.m_DeltaTime);
    state.m_SmoothingWeight = state.m_SmoothingWeight * 0.8f + 0.2f;
    const float a = 0.2f / state.m_SmoothingWeight;
    state.m_SmoothDeltaTime = (1.0f - a) * state.m_SmoothDeltaTime + a * state.m_DeltaTime;
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_CurFrameTime = time;
    m_DynamicTime.m_DeltaTime = static_cast<float>(time - m_DynamicTime.m_LastFrameTime);
    UpdateDeltaDerived(m_DynamicTime);
    // With game time 5 and the clock at 12 the origin becomes 7, so the next frame measures only
    // the time passed since this call.
    m_ActiveTime = m_DynamicTime;
    // Keeps clock time and game time aligned after a jump, a clamp or a scaled step.
    m_ZeroTime = GetTimeSinceStartup() - time;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;

    if (m_CaptureFramerate >= 1)
    {
        // Ignores the clock: a capture rate of 25 at scale 2 moves each frame by 0.08. This
        // returns before the skip flags and unscaled times are touched, so they stay as they were.
        const float step = (1.0f / static_cast<float>(m_CaptureFramerate)) * m_TimeScale;
        SetTime(m_DynamicTime.m_CurFrameTime + step);
        return;
    }
    if (m_SkipNextUpdate)
    {
        m_SkipNextUpdate = false;
        return;
    }
    if (m_FixedStepNextUpdate)
    {
        m_FixedStepNextUpdate = false;
        SetTime(m_DynamicTime.m_CurFrameTime + m_TimeScale * kStartupDeltaTime);
        // Restarts the smoothing, so the next measured frame replaces the set step in the average.
        // SetTime has already made the active copy, so both weights are cleared.
        m_DynamicTime.m_SmoothingWeight = 0.0f;
        m_ActiveTime.m_SmoothingWeight = 0.0f;
        return;
    }

    const double now = GetTimeSinceStartup();
    // Free of scale and clamping. Frames that returned earlier did not update these fields, so the
    // next delta includes their time.
    m_UnscaledDeltaTime = (now - m_RealZeroTime) - m_UnscaledTime;
    m_UnscaledTime = now - m_RealZeroTime;

    const double elapsed = (now - m_ZeroTime) - m_DynamicTime.m_CurFrameTime;
    // Stall clamp: with a limit of 0.1 and scale 0.5, a two-second stall moves the game by 0.05.
    // SetTime shifts the origin, so the rest is not made up later.
    if (elapsed > m_MaximumTimestep)
    {
        SetTime(m_DynamicTime.m_CurFrameTime + m_MaximumTimestep * m_TimeScale);
        return;
    }
    // Also catches a clock that stands still or runs backwards.
    if (elapsed < static_cast<double>(kMinimumDeltaTime))
    {
        SetTime(m_DynamicTime.m_CurFrameTime + m_TimeScale * kMinimumDeltaTime);
        return;
    }
    // At normal speed the time is read straight from the clock and the origin stays, so rounding
    // errors of single steps do not add up.
    if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
        m_DynamicTime.m_CurFrameTime = now - m_ZeroTime;
        m_DynamicTime.m_DeltaTime = static_cast<float>(elapsed);
        UpdateDeltaDerived(m_DynamicTime);
        m_ActiveTime = m_DynamicTime;
        return;
    }
    SetTime(m_DynamicTime.m_CurFrameTime + m_TimeScale * static_cast<float>(elapsed));
}

// Returns true for each step that is due and false once the fixed time has caught up. With step
// 0.02 and frame time 0.05 it moves from 0 to 0.02 and 0.04, then stops, as 0.06 lies ahead. The
// first call after a reset returns true without advancing.
bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next > m_DynamicTime.m_CurFrameTime)
    {
        if (!m_FirstFixedFrameAfterReset)
        {
            // Hands the active time back to the frame values, so calls must go on until false is
            // returned.
            m_ActiveTime = m_DynamicTime;
            m_InFixedStep = false;
            return false;
        }
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    }
    else
    {
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
        if (!m_FirstFixedFrameAfterReset)
            m_FixedTime.m_CurFrameTime = next;
    }
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_FirstFixedFrameAfterReset = false;
    return true;
}

// Raises the frame limit when needed, keeping the rule from CheckConsistency.
void TimeManager::SetFixedDeltaTime(float fixedDelta)
{
    fixedDelta = ClampFixedDelta(fixedDelta);
    m_FixedTime.m_InvDeltaTime = 1.0f / fixedDelta;
    m_FixedTime.m_DeltaTime = fixedDelta;
    m_FixedTime.m_SmoothDeltaTime = fixedDelta;
    if (!(m_MaximumTimestep >= fixedDelta))
        m_MaximumTimestep = fixedDelta;
}

void TimeManager::SetMaximumDeltaTime(float maximumDelta)
{
    // NaN gives way to the fixed delta instead of disabling the stall clamp.
    m_MaximumTimestep = maximumDelta >= m_FixedTime.m_DeltaTime ? maximumDelta : m_FixedTime.m_DeltaTime;
}

void TimeManager::SetTimeScale(float scale)
{
    // NaN fails this test too; a rejected value leaves the old scale in place.
    if (scale >= 0.0f && scale <= 100.0f)
        m_TimeScale = scale;
    else
        NORVO_ERROR("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

void TimeManager::DidLoadLevel()
{
    // At frame time 30 the offset is -30, so their sum counts from the level load. The flags keep
    // the loading time out of the next frame delta.
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
    m_SkipNextUpdate = true;
    m_FixedStepNextUpdate = true;
}

// Reads the clock on each call, so the result can grow within a frame.
double TimeManager::GetRealtimeSinceStartup() const
{
    return GetTimeSinceStartup() - m_RealZeroTime;
}

TimeManager* GetDerivedTimeManagerPtr(Object* manager)
{
    if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), TimeManager::kClassID))
        return nullptr;
    return static_cast<TimeManager*>(manager);
}

TimeManager& GetTimeManager()
{
    // The slot must hold a manager: there is no null check here.
    return *static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
}

void InstallTimeManagerTimeSource()
{
    DelayedCallTimeSource source;
    source.getCurTime = TimeManagerCurTime;
    source.getFrameCount = TimeManagerFrameCount;
    SetDelayedCallTimeSource(source);
}
