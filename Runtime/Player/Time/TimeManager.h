#pragma once
// The time manager (class id 5, "TimeManager", slot 7): game time of the current frame and of the
// fixed steps, scaled by the time scale and bounded by the maximum timestep, plus unscaled time and
// frame counters. The player loop calls Update once per frame, then StepFixedTime until it answers
// false. Main thread only.
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

// Seconds since start-up; the platform's clock unless a test sets its own.
typedef double (*TimeSinceStartupFunction)();
void SetTimeSinceStartupFunction(TimeSinceStartupFunction clock);
double GetTimeSinceStartup();

// 1 / value when value > 0.00001, else 1.
float InverseOrOne(float value);

class TimeManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(TimeManager, ClassID::kTimeManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    struct TimeState
    {
        double m_CurFrameTime = 0.0;  // seconds
        double m_LastFrameTime = 0.0; // seconds
        float m_DeltaTime = 0.0f;
        float m_SmoothDeltaTime = 0.0f;
        float m_SmoothingWeight = 0.0f;
        float m_InvDeltaTime = 0.0f;
    };

    explicit TimeManager(MemLabel label);
    ~TimeManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void ResetTime();
    void Update();
    bool StepFixedTime();
    void SetTime(double time);
    void SetFixedDeltaTime(float fixedDelta);
    void SetMaximumDeltaTime(float maximumDelta);
    // Refuses (with an error) anything outside 0 to 100, NaN included; the scale is then unchanged.
    void SetTimeScale(float scale);
    void ResetStepAfterPause() { m_FixedStepNextUpdate = true; }
    void DidLoadLevel();
    double GetRealtimeSinceStartup() const;

    // What the scripting time API shows.
    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurFrameTime + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    double GetFixedTime() const { return m_FixedTime.m_CurFrameTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    int GetCaptureFramerate() const { return m_CaptureFramerate; }
    void SetCaptureFramerate(int rate) { m_CaptureFramerate = rate; }
    bool IsUsingFixedTimeStep() const { return m_InFixedStep; }
    const TimeState& GetDynamicTime() const { return m_DynamicTime; }
    const TimeState& GetFixedTimeState() const { return m_FixedTime; }

  private:
    // Steps 2 and 3 of a time change: inverse delta and the running average.
    static void UpdateDeltaDerived(TimeState& state);

    TimeState m_FixedTime;
    TimeState m_DynamicTime;
    TimeState m_ActiveTime;
    bool m_SkipNextUpdate = true;
    bool m_FixedStepNextUpdate = true;
    bool m_FirstFixedFrameAfterReset = true;
    int m_FrameCount = 0;
    int m_RenderFrameCount = 0;
    int m_CaptureFramerate = 0;
    double m_ZeroTime = 0.0;
    double m_RealZeroTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_UnscaledTime = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = 1.0f / 3.0f;
};

// The rest of GetTimeManagerPtr: the bound object when its class derives from the time manager's.
TimeManager* GetDerivedTimeManagerPtr(Object* manager);

// The manager of slot 7, or null. Every managed read of Time comes through here, so the common case,
// a bound manager of exactly this class, is answered inline.
inline TimeManager* GetTimeManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    if (manager && manager->GetCachedClassID() == TimeManager::kClassID)
        return static_cast<TimeManager*>(manager);
    return GetDerivedTimeManagerPtr(manager);
}
TimeManager& GetTimeManager();

// Points the delayed-call manager at the time manager of slot 7 for game time and frame count.
void InstallTimeManagerTimeSource();
