/*
 * Exercises the acceleration event list, the turning of sensor vectors to the content orientation,
 * and the path from a sensor source into that list. Most tests push samples with explicit times
 * and read them back by index, while InputFrameStep marks the frame change after which the next
 * sample starts a new list. Input, orientation and sensor source are shared by the whole process,
 * so the fixture sets them before a test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/CoreMotion/FakeMotionSensorSource.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
class Acceleration : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Orientation 1 passes vectors through unchanged even with compensation on, so a test has
        // to pick another orientation to see a turn.
        ResetAccelerationInput();
        InitializeInput();
        SetSensorContentOrientation(1);
        SetCompensateSensors(true);
    }
    void TearDown() override
    {
        ResetMotionSensors();
        SetMotionSensorSource(nullptr);
        ShutdownInput();
        ResetAccelerationInput();
        SetSensorContentOrientation(0);
        SetCompensateSensors(true);
    }
};

std::vector<AccelerationEvent> Events()
{
    // The count is read once and the events are then fetched by index, so this suits only tests
    // where no other thread adds samples in between.
    std::vector<AccelerationEvent> events(GetAccelerationEventCount());
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(GetAccelerationEvent(i, events[i]));
    return events;
}

TEST_F(Acceleration, EventsOfAFrameCarryTheTimeSinceThePreviousSampleAcrossFrames)
{
    AddAccelerationEvent(0, 0, -1, 10.0);
    AddAccelerationEvent(0, 0.5f, -1, 10.25);
    std::vector<AccelerationEvent> events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].deltaTime, 0.0f); // the first sample ever
    EXPECT_FLOAT_EQ(events[1].deltaTime, 0.25f);
    EXPECT_EQ(GetCurrentAcceleration(), Vector3f(0, 0.5f, -1));

    // The first sample after the frame changed drops the earlier frame's events.
    InputFrameStep();
    // 10.5 - 10.25 = 0.25: the delta reaches back to the last sample of the frame before, although
    // that event is no longer in the list.
    AddAccelerationEvent(1, 0, 0, 10.5);
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].deltaTime, 0.25f);
    EXPECT_EQ(events[0].acceleration, Vector3f(1, 0, 0));

    // Index 1 equals the count and is refused; the marker 7 shows that a refused read leaves the
    // caller's event as it was.
    AccelerationEvent untouched;
    untouched.deltaTime = 7.0f;
    EXPECT_FALSE(GetAccelerationEvent(1, untouched));
    EXPECT_EQ(untouched.deltaTime, 7.0f);
}

TEST_F(Acceleration, ClearingKeepsTheLastSampleTime)
{
    AddAccelerationEvent(0, 0, 1, 2.0);
    // Clearing also zeroes the current acceleration, but the time 2.0 survives, so the next delta
    // is 2.5 - 2.0 = 0.5 and not the 0 of a first sample.
    ClearAccelerationEvents();
    EXPECT_EQ(GetAccelerationEventCount(), 0u);
    EXPECT_EQ(GetCurrentAcceleration(), Vector3f(0, 0, 0));
    AddAccelerationEvent(0, 0, 1, 2.5);
    AccelerationEvent event;
    ASSERT_TRUE(GetAccelerationEvent(0, event));
    EXPECT_FLOAT_EQ(event.deltaTime, 0.5f);
}

TEST(SensorCompensation, TurnsVectorsWithTheContentOrientation)
{
    struct Case
    {
        int orientation;
        bool compensate;
        Vector3f expected;
    };
    // The input is (0.5, -1, 0.25) in each case. Orientation 2 negates x and y, 3 gives (-y, x)
    // and 4 gives (y, -x), with z kept; 0 or disabled compensation changes nothing.
    const Case cases[] = {
        {1, true, Vector3f(0.5f, -1, 0.25f)},  {2, true, Vector3f(-0.5f, 1, 0.25f)},
        {3, true, Vector3f(1, 0.5f, 0.25f)},   {4, true, Vector3f(-1, -0.5f, 0.25f)},
        {4, false, Vector3f(0.5f, -1, 0.25f)}, {0, true, Vector3f(0.5f, -1, 0.25f)},
    };
    for (const Case& c : cases)
    {
        SetSensorContentOrientation(c.orientation);
        SetCompensateSensors(c.compensate);
        EXPECT_EQ(CompensateSensorVector(Vector3f(0.5f, -1, 0.25f)), c.expected)
            << "orientation " << c.orientation << " compensate " << c.compensate;
    }
    // No fixture cleans up after this test, so the shared settings are restored by hand.
    SetSensorContentOrientation(0);
    SetCompensateSensors(true);
}

TEST_F(Acceleration, AccelerometerSamplesArriveFromTheQueueCompensated)
{
    FakeMotionSensorSource source;
    source.SetAcceleration({0.5, -1, 0});
    SetMotionSensorSource(&source);
    SetSensorContentOrientation(4);
    StartMotionSensors();
    // Samples arrive from another thread, so the test polls; the time limit turns a missing sample
    // into a failed assertion instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetAccelerationEventCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(GetAccelerationEventCount(), 0u);
    AccelerationEvent event;
    ASSERT_TRUE(GetAccelerationEvent(0, event));
    EXPECT_EQ(event.acceleration, Vector3f(-1, -0.5f, 0));
    // Done here and not left to TearDown, because source is a local that is already destroyed when
    // TearDown runs.
    DestroyMotionSensors();
}

// The queue thread adds samples and empties the list at each frame change while the main thread
// steps frames and reads every event it was told exists.
TEST_F(Acceleration, ProducerAndReaderRaceCleanly)
{
    std::atomic<bool> stop{false};
    std::thread producer(
        [&]
        {
            double t = 1.0;
            // Far faster than any sensor, yet paced: an unpaced loop fills a frame's list without bound
            // whenever the reading thread is descheduled for long on a loaded machine.
            while (!stop.load())
            {
                AddAccelerationEvent(1, 2, 3, t);
                t += 0.001;
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });
    size_t read = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // At least 2000 frames run, and more follow until 1000 events were read or the deadline
    // passes, so a producer that starts late does not fail the final check.
    for (int frame = 0; frame < 2000 || (read < 1000 && std::chrono::steady_clock::now() < deadline); ++frame)
    {
        const size_t count = GetAccelerationEventCount();
        for (size_t i = 0; i < count; ++i)
        {
            AccelerationEvent event;
            // The producer may have started a new list since the count was taken, so a refused
            // index is normal here and is skipped.
            if (GetAccelerationEvent(i, event))
            {
                EXPECT_EQ(event.acceleration, Vector3f(1, 2, 3));
                ++read;
            }
        }
        const Vector3f current = GetCurrentAcceleration();
        // Zero is what a reader gets while there is no sample; a mix such as (1, 0, 0) would mean
        // a vector read half written.
        EXPECT_TRUE(current == Vector3f(1, 2, 3) || current == Vector3f(0, 0, 0));
        InputFrameStep();
    }
    stop = true;
    // The lambda holds stop by reference and a joinable std::thread must not be destroyed, so the
    // loop uses only EXPECT checks, which cannot return before this join.
    producer.join();
    EXPECT_GE(read, 1000u);
}
} // namespace
