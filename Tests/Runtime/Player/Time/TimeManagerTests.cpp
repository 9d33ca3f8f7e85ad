/*
 * Drives a time manager by hand, without a player loop, and checks the times it reports. The
 * fixture starts an object host, installs a fake clock and puts one manager into the context.
 * Frame then plays the part of the loop: it moves the clock, updates the manager and runs the
 * fixed steps that have become due. Many tests begin with two frames, because after a start or
 * reset the first adds no time and the second adds a set 0.02 s; only from the third does the
 * clock count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
double s_Clock = 0.0;

// A fresh registry and context, a manual clock and one time manager bound to slot 7.
class TimeManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineHostOptions hostOptions;
        hostOptions.messages = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterManagerClasses();
            NORVO_REGISTER_CLASS(TimeManager);
        };
        StartEngineHost(hostOptions);

        // Starting at 100 instead of 0 tells time since the manager's start from the raw clock
        // reading: the level-load test expects 36.6, not 136.6.
        s_Clock = 100.0;
        // The lambda reads the variable on each call, so changing s_Clock is enough to move time.
        SetTimeSinceStartupFunction([] { return s_Clock; });
        m_Time =
            static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    }

    void TearDown() override
    {
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        // Deletes the time manager too. This comes while the classes are registered and the host
        // is up; the services and the host go afterwards.
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        ResetPlayerServices();
        ResetObjectsServices();
        StopEngineHost();
    }

    // One frame that took `seconds` on the clock; answers the number of fixed steps run.
    int Frame(double seconds)
    {
        s_Clock += seconds;
        // Update must come before the steps, since it sets the frame time they catch up with.
        m_Time->Update();
        int steps = 0;
        // Must run until it answers false: while it answers true the manager reports fixed time,
        // and the last call switches it back to the frame's time.
        while (m_Time->StepFixedTime())
        {
            // A fixed step may reach the frame's time but not pass it; 1e-9 allows for rounding.
            EXPECT_LE(m_Time->GetFixedTime(), m_Time->GetDynamicTime().m_CurFrameTime + 1e-9);
            EXPECT_TRUE(m_Time->IsUsingFixedTimeStep());
            ++steps;
        }
        EXPECT_FALSE(m_Time->IsUsingFixedTimeStep());
        return steps;
    }

    TimeManager* m_Time = nullptr;
};

TEST_F(TimeManagerTest, FirstFramesSkipThenStepThenFollowTheClock)
{
    // Scale 0 is included: scaled time then stays at 0, while unscaled time and the frame counts
    // go on as usual.
    for (float scale : {1.0f, 0.5f, 2.0f, 0.0f})
    {
        m_Time->SetTimeScale(scale);
        // Starts the special first frames again for each scale, and brings the frame count back to
        // 0.
        m_Time->ResetTime();

        Frame(0.05);
        EXPECT_EQ(m_Time->GetFrameCount(), 1);
        EXPECT_EQ(m_Time->GetCurTime(), 0.0) << "scale " << scale;

        Frame(0.05);
        // The clock moved 0.05 s, but this frame takes the set 0.02 s step: at scale 0.5 the time
        // becomes 0.01.
        EXPECT_NEAR(m_Time->GetCurTime(), 0.02 * scale, 1e-7) << "scale " << scale;
        EXPECT_NEAR(m_Time->GetDeltaTime(), 0.02f * scale, 1e-7f);

        // From now on the clock drives the frames: 0.05 s each, scaled.
        const double before = m_Time->GetCurTime();
        Frame(0.05);
        Frame(0.05);
        EXPECT_NEAR(m_Time->GetCurTime() - before, 0.1 * scale, 1e-6) << "scale " << scale;
        // Unscaled time counts from the reset, whatever the first frames did.
        EXPECT_NEAR(m_Time->GetUnscaledTime(), 0.2, 1e-9);
        EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 0.05, 1e-9);
        EXPECT_EQ(m_Time->GetFrameCount(), 4);
        EXPECT_EQ(m_Time->GetRenderFrameCount(), 4);
    }
}

TEST_F(TimeManagerTest, FixedStepsFollowFrameTimeAndStopAtScaleZero)
{
    // After a reset exactly one step runs at fixed time 0.
    EXPECT_EQ(Frame(0.05), 1);
    EXPECT_EQ(m_Time->GetFixedTime(), 0.0);
    Frame(0.05);

    std::vector<int> steps;
    for (int i = 0; i < 6; ++i)
        steps.push_back(Frame(0.05));
    for (size_t i = 1; i < steps.size(); ++i)
    {
        // 0.05 s holds two and a half steps of 0.02 s, so the leftover half step gives every other
        // frame a third one.
        EXPECT_TRUE(steps[i] == 2 || steps[i] == 3) << steps[i];
        EXPECT_NE(steps[i], steps[i - 1]) << "frames alternate between 2 and 3 steps";
    }
    // The active time is the frame's again once the steps are done.
    EXPECT_EQ(m_Time->GetCurTime(), m_Time->GetDynamicTime().m_CurFrameTime);

    m_Time->SetTimeScale(0.0f);
    const double frozen = m_Time->GetCurTime();
    const double unscaled = m_Time->GetUnscaledTime();
    int stepsAtZero = 0;
    for (int i = 0; i < 5; ++i)
        stepsAtZero += Frame(0.05);
    // The step left over from before the freeze may still run once; after that fixed time has
    // caught up with a frame time that no longer moves.
    EXPECT_LE(stepsAtZero, 1);
    EXPECT_EQ(m_Time->GetCurTime(), frozen);
    EXPECT_EQ(m_Time->GetDeltaTime(), 0.0f);
    EXPECT_NEAR(m_Time->GetUnscaledTime() - unscaled, 0.25, 1e-9);
    EXPECT_EQ(Frame(0.05), 0);
}

TEST_F(TimeManagerTest, ClockDrivenFramesAreClampedAndNeverStandStill)
{
    // Uses up the two special frames, so that the clock drives the ones measured below.
    Frame(0.0);
    Frame(0.0);
    for (float scale : {1.0f, 0.5f})
    {
        m_Time->SetTimeScale(scale);
        // A stalled frame adds the maximum timestep, scaled; the lost real time is dropped.
        double before = m_Time->GetCurTime();
        Frame(2.0);
        // At scale 0.5 the 2 s stall adds about 0.1667, so the limit applies before the scale. The
        // next frame adds its plain 0.1 s, with nothing of the stall made up.
        EXPECT_NEAR(m_Time->GetCurTime() - before, 0.33333334 * scale, 1e-6);
        before = m_Time->GetCurTime();
        Frame(0.1);
        EXPECT_NEAR(m_Time->GetCurTime() - before, 0.1 * scale, 1e-6);

        // The same clock reading still moves time forward by 0.00001, scaled.
        before = m_Time->GetCurTime();
        Frame(0.0);
        EXPECT_NEAR(m_Time->GetCurTime() - before, 0.00001 * scale, 1e-9);
    }
}

TEST_F(TimeManagerTest, CaptureFramerateIgnoresTheClock)
{
    Frame(0.0);
    Frame(0.0);
    m_Time->SetTimeScale(0.5f);
    m_Time->SetCaptureFramerate(30);
    const double before = m_Time->GetCurTime();
    const double unscaled = m_Time->GetUnscaledTime();
    Frame(1.0);
    Frame(0.0);
    Frame(5.0);
    // Each frame lasts 1/30 s whether the clock moved 1, 0 or 5 s; three of them at scale 0.5 add
    // 0.05. Unscaled time stands still meanwhile.
    EXPECT_NEAR(m_Time->GetCurTime() - before, 3.0 / 30.0 * 0.5, 1e-6);
    EXPECT_EQ(m_Time->GetUnscaledTime(), unscaled);
}

TEST_F(TimeManagerTest, SettersClampTheFixedAndMaximumDelta)
{
    const struct
    {
        float fixed;
        float storedFixed;
        float storedMaximum;
    } cases[] = {
        {0.0f, 0.0001f, 0.33333334f},
        {20.0f, 10.0f, 10.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0001f, 10.0f},
    };
    for (const auto& c : cases)
    {
        m_Time->SetFixedDeltaTime(c.fixed);
        EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), c.storedFixed);
        EXPECT_FLOAT_EQ(m_Time->GetMaximumDeltaTime(), c.storedMaximum);
    }
    m_Time->SetFixedDeltaTime(0.02f);
    m_Time->SetMaximumDeltaTime(0.001f);
    // The maximum cannot drop below the fixed step, so 0.001 becomes 0.02, and NaN ends at the
    // same floor.
    EXPECT_FLOAT_EQ(m_Time->GetMaximumDeltaTime(), 0.02f);
    m_Time->SetMaximumDeltaTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m_Time->GetMaximumDeltaTime(), 0.02f);
}

TEST_F(TimeManagerTest, OutOfRangeTimeScaleIsRefusedAndNeverReachesFrameTimes)
{
    // A value other than the default 1, so a refused call that reset the scale would not go
    // unnoticed.
    m_Time->SetTimeScale(2.0f);
    for (float bad : {-1.0f, 100.5f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    {
        LogCapture log;
        m_Time->SetTimeScale(bad);
        EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0 and 100.")) << bad;
        EXPECT_EQ(m_Time->GetTimeScale(), 2.0f);
    }
    m_Time->SetTimeScale(100.0f);
    EXPECT_EQ(m_Time->GetTimeScale(), 100.0f);

    // A settings file is held to the same range.
    const struct
    {
        float read;
        float kept;
    } fileCases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f}, {-3.0f, 0.0f}, {250.0f, 100.0f}, {0.25f, 0.25f}};
    // Unlike the setter, which refuses a bad value and keeps the old one, loading corrects it: -3
    // becomes 0, 250 becomes 100 and NaN becomes 1.
    for (const auto& c : fileCases)
    {
        std::vector<uint8_t> bytes(12);
        // The stored layout is fixed step, maximum step, time scale, at 4 bytes each.
        const float values[3] = {0.02f, 0.33333334f, c.read};
        std::memcpy(bytes.data(), values, sizeof(values));
        ReadObjectFromVector(*m_Time, bytes);
        m_Time->AwakeFromLoad(kDidLoadFromDisk);
        m_Time->CheckConsistency();
        EXPECT_EQ(m_Time->GetTimeScale(), c.kept);
        m_Time->ResetTime();
        Frame(0.1);
        Frame(0.1);
        // The third frame is the first to use the clock, so the scale is tried on each kind of
        // frame.
        Frame(0.1);
        EXPECT_FALSE(std::isnan(m_Time->GetCurTime()));
        EXPECT_GE(m_Time->GetDeltaTime(), 0.0f);
    }
}

TEST_F(TimeManagerTest, SettingsTravelAsThreeFloatsAndApplyOnLoad)
{
    std::vector<uint8_t> bytes(12);
    const float values[3] = {0.0f, 0.01f, 0.5f};
    std::memcpy(bytes.data(), values, sizeof(values));
    ReadObjectFromVector(*m_Time, bytes);
    m_Time->AwakeFromLoad(kDidLoadFromDisk);
    m_Time->CheckConsistency();
    EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), 0.0001f);
    // 0.01 is kept because the fixed step, raised from 0 to 0.0001, is still below it.
    EXPECT_FLOAT_EQ(m_Time->GetMaximumDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(m_Time->GetTimeScale(), 0.5f);

    m_Time->SetFixedDeltaTime(0.04f);
    std::vector<uint8_t> written;
    WriteObjectToVector(*m_Time, written);
    ASSERT_EQ(written.size(), 12u);
    float back[3];
    std::memcpy(back, written.data(), sizeof(back));
    EXPECT_EQ(back[0], 0.04f);
    // Raising the fixed step to 0.04 lifted the maximum from 0.01 along with it, and the written
    // bytes show both.
    EXPECT_EQ(back[1], 0.04f);
    EXPECT_EQ(back[2], 0.5f);
}

TEST_F(TimeManagerTest, LevelLoadRestartsTimeSinceLevelLoadAndStepsOnce)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.5);
    m_Time->DidLoadLevel();
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    const double atLoad = m_Time->GetCurTime();
    Frame(3.0);
    // The first frame after a load adds nothing, however long the load took.
    EXPECT_EQ(m_Time->GetCurTime(), atLoad);
    Frame(3.0);
    EXPECT_NEAR(m_Time->GetTimeSinceLevelLoad(), 0.02, 1e-7);
    Frame(0.1);
    // The 0.02 s step plus one clock-driven frame of 0.1 s.
    EXPECT_NEAR(m_Time->GetTimeSinceLevelLoad(), 0.12, 1e-6);

    // A resume after a pause advances by one step instead of the time spent paused.
    m_Time->ResetStepAfterPause();
    const double beforeResume = m_Time->GetCurTime();
    Frame(30.0);
    EXPECT_NEAR(m_Time->GetCurTime() - beforeResume, 0.02, 1e-7);
    // Real time leaves nothing out: 0.5 + 3 + 3 + 0.1 + 30 = 36.6, the load and the pause
    // included.
    EXPECT_NEAR(m_Time->GetRealtimeSinceStartup(), 36.6, 1e-9);
}

void CountCall(Object*, void* userData)
{
    ++*static_cast<int*>(userData);
}

TEST_F(TimeManagerTest, DelayedCallsReadTheTimeManagersClock)
{
    // Connects delayed calls to the time manager, so their delay follows its time and not the
    // clock directly.
    InstallTimeManagerTimeSource();
    DelayedCallManager* delayed = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, delayed);
    Frame(0.0);
    Frame(0.0);

    int calls = 0;
    // The two frames above brought time to 0.02, so the call is due at 0.32. Two frames of 0.1
    // reach 0.22, too early; the 0.11 frame reaches 0.33, just past it and clear of rounding.
    CallDelayed(CountCall, m_Time->GetInstanceID(), 0.3f, &calls, 0.0f, nullptr, kRunDynamicFrameRate);
    for (int i = 0; i < 2; ++i)
    {
        Frame(0.1);
        delayed->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(calls, 0);
    Frame(0.11);
    delayed->Update(kRunDynamicFrameRate);
    EXPECT_EQ(calls, 1);
}
} // namespace
