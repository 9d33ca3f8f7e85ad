// The native side of NorvoEngine.Time: the time manager's clocks, counters and settings. Doubles are
// handed out as floats. Before a time manager exists every value reads 0 and setters do nothing, so
// damping steps taken then leave their values unchanged.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
template <class Value> float ReadTimeFloat(Value (TimeManager::*getter)() const)
{
    const TimeManager* manager = GetTimeManagerPtr();
    return manager ? static_cast<float>((manager->*getter)()) : 0.0f;
}

int ReadTimeInt(int (TimeManager::*getter)() const)
{
    const TimeManager* manager = GetTimeManagerPtr();
    return manager ? (manager->*getter)() : 0;
}

template <class Value> void WriteTime(void (TimeManager::*setter)(Value), Value value)
{
    if (TimeManager* manager = GetTimeManagerPtr())
        (manager->*setter)(value);
}

float Time_get_time()
{
    return ReadTimeFloat(&TimeManager::GetCurTime);
}
float Time_get_timeSinceLevelLoad()
{
    return ReadTimeFloat(&TimeManager::GetTimeSinceLevelLoad);
}
float Time_get_deltaTime()
{
    return ReadTimeFloat(&TimeManager::GetDeltaTime);
}
float Time_get_fixedTime()
{
    return ReadTimeFloat(&TimeManager::GetFixedTime);
}
float Time_get_unscaledTime()
{
    return ReadTimeFloat(&TimeManager::GetUnscaledTime);
}
float Time_get_unscaledDeltaTime()
{
    return ReadTimeFloat(&TimeManager::GetUnscaledDeltaTime);
}
float Time_get_fixedDeltaTime()
{
    return ReadTimeFloat(&TimeManager::GetFixedDeltaTime);
}
void Time_set_fixedDeltaTime(float value)
{
    WriteTime(&TimeManager::SetFixedDeltaTime, value);
}
float Time_get_maximumDeltaTime()
{
    return ReadTimeFloat(&TimeManager::GetMaximumDeltaTime);
}
void Time_set_maximumDeltaTime(float value)
{
    WriteTime(&TimeManager::SetMaximumDeltaTime, value);
}
float Time_get_smoothDeltaTime()
{
    return ReadTimeFloat(&TimeManager::GetSmoothDeltaTime);
}
float Time_get_timeScale()
{
    return ReadTimeFloat(&TimeManager::GetTimeScale);
}
void Time_set_timeScale(float value)
{
    WriteTime(&TimeManager::SetTimeScale, value);
}
int Time_get_frameCount()
{
    return ReadTimeInt(&TimeManager::GetFrameCount);
}
int Time_get_renderedFrameCount()
{
    return ReadTimeInt(&TimeManager::GetRenderFrameCount);
}
float Time_get_realtimeSinceStartup()
{
    return ReadTimeFloat(&TimeManager::GetRealtimeSinceStartup);
}
int Time_get_captureFramerate()
{
    return ReadTimeInt(&TimeManager::GetCaptureFramerate);
}
void Time_set_captureFramerate(int value)
{
    WriteTime(&TimeManager::SetCaptureFramerate, value);
}

const InternalCall kTimeCalls[] = {
    {"NorvoEngine.Time::get_time", NORVO_BINDING(Time_get_time)},
    {"NorvoEngine.Time::get_timeSinceLevelLoad", NORVO_BINDING(Time_get_timeSinceLevelLoad)},
    {"NorvoEngine.Time::get_deltaTime", NORVO_BINDING(Time_get_deltaTime)},
    {"NorvoEngine.Time::get_fixedTime", NORVO_BINDING(Time_get_fixedTime)},
    {"NorvoEngine.Time::get_unscaledTime", NORVO_BINDING(Time_get_unscaledTime)},
    {"NorvoEngine.Time::get_unscaledDeltaTime", NORVO_BINDING(Time_get_unscaledDeltaTime)},
    {"NorvoEngine.Time::get_fixedDeltaTime", NORVO_BINDING(Time_get_fixedDeltaTime)},
    {"NorvoEngine.Time::set_fixedDeltaTime", NORVO_BINDING(Time_set_fixedDeltaTime)},
    {"NorvoEngine.Time::get_maximumDeltaTime", NORVO_BINDING(Time_get_maximumDeltaTime)},
    {"NorvoEngine.Time::set_maximumDeltaTime", NORVO_BINDING(Time_set_maximumDeltaTime)},
    {"NorvoEngine.Time::get_smoothDeltaTime", NORVO_BINDING(Time_get_smoothDeltaTime)},
    {"NorvoEngine.Time::get_timeScale", NORVO_BINDING(Time_get_timeScale)},
    {"NorvoEngine.Time::set_timeScale", NORVO_BINDING(Time_set_timeScale)},
    {"NorvoEngine.Time::get_frameCount", NORVO_BINDING(Time_get_frameCount)},
    {"NorvoEngine.Time::get_renderedFrameCount", NORVO_BINDING(Time_get_renderedFrameCount)},
    {"NorvoEngine.Time::get_realtimeSinceStartup", NORVO_BINDING(Time_get_realtimeSinceStartup)},
    {"NorvoEngine.Time::get_captureFramerate", NORVO_BINDING(Time_get_captureFramerate)},
    {"NorvoEngine.Time::set_captureFramerate", NORVO_BINDING(Time_set_captureFramerate)},
};
} // namespace

void RegisterTimeBindings()
{
    RegisterInternalCalls(kTimeCalls);
}
