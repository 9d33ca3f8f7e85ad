/*
 * Records numbered frames into an AvatarPlayback and reads them back by time. The tests cover a
 * bounded ring that drops its oldest frames, unbounded recording, and the warnings for recording
 * before Init and for asking for too many slots.
 */
#include <gtest/gtest.h>

#include "Runtime/Animator/AvatarPlayback.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Null becomes -1, which cannot be mistaken for a frame because the numbering starts at 0.
int Value(const void* snapshot)
{
    return snapshot ? *static_cast<const int*>(snapshot) : -1;
}

// Records frames 0..count-1, each holding its number, 0.1 s apart.
void RecordNumbered(AvatarPlayback& playback, int count)
{
    // The loop variable is gone when the tests read the frames, so they rely on the recorder
    // copying its bytes.
    for (int i = 0; i < count; ++i)
        playback.RecordFrame(0.1f, &i, sizeof i);
}
} // namespace

TEST(AvatarPlayback, ARingKeepsTheNewestFramesAndTheFirstIsAtTimeZero)
{
    AvatarPlayback playback(kMemAnimation);
    // -1 stands for no recording, as 0 is the time of a real first frame.
    EXPECT_EQ(-1.0f, playback.GetStartTime());
    playback.Init(3);
    RecordNumbered(playback, 5);
    // Five frames lie at 0 to 0.4, and three slots keep the last three, so the start moves to 0.2.
    EXPECT_NEAR(0.2f, playback.GetStartTime(), 1e-6f);
    EXPECT_NEAR(0.4f, playback.GetStopTime(), 1e-6f);
    EXPECT_NEAR(0.4f, playback.GetCursorTime(), 1e-6f);
    EXPECT_EQ(3u, playback.GetSlotCount());
}

TEST(AvatarPlayback, PlayFrameShowsTheNewestFrameAtOrBeforeTheTime)
{
    AvatarPlayback playback(kMemAnimation);
    playback.Init(0); // unbounded
    float time = -2;
    EXPECT_EQ(nullptr, playback.PlayFrame(0, time));
    RecordNumbered(playback, 4); // frames at 0, 0.1, 0.2, 0.3
    struct Case
    {
        float asked;
        int frame;
    } cases[] = {{-1.0f, 0}, {0.0f, 0}, {0.15f, 1}, {0.2f, 2}, {0.29f, 2}, {5.0f, 3}};
    for (const Case& c : cases)
    {
        // The returned time is the frame's own, not the one asked for: 0.15 shows frame 1 and
        // gives 0.1. Times outside the recording land on its first or last frame.
        EXPECT_EQ(c.frame, Value(playback.PlayFrame(c.asked, time))) << c.asked;
        EXPECT_NEAR(0.1f * static_cast<float>(c.frame), time, 1e-6f) << c.asked;
        EXPECT_NEAR(time, playback.GetCursorTime(), 1e-6f);
    }
    EXPECT_EQ(4u, playback.GetSlotCount());
}

TEST(AvatarPlayback, PlayFrameWalksARingThatHasWrapped)
{
    AvatarPlayback playback(kMemAnimation);
    playback.Init(3);
    RecordNumbered(playback, 5); // kept: 2, 3, 4 at 0.2, 0.3, 0.4
    float time = 0;
    // Frame 0 is already overwritten, so time 0 gives the oldest frame kept.
    EXPECT_EQ(2, Value(playback.PlayFrame(0.0f, time)));
    EXPECT_EQ(3, Value(playback.PlayFrame(0.35f, time)));
    EXPECT_EQ(4, Value(playback.PlayFrame(1.0f, time)));
}

TEST(AvatarPlayback, TooManyFramesAreClampedWithOneWarningAndAnUnsetRecorderRefuses)
{
    AvatarPlayback playback(kMemAnimation);
    LogCapture log;
    int state = 1;
    // No Init has run, so there is no slot to record into.
    playback.RecordFrame(0.1f, &state, sizeof state);
    EXPECT_EQ(1u, log.CountContaining("Could not record Animator. Frame allocation has failed."));
    EXPECT_EQ(-1.0f, playback.GetStopTime());
    playback.Init(20000);
    EXPECT_EQ(10000u, playback.GetSlotCount());
    EXPECT_EQ(10000, playback.GetFrameCount());
    EXPECT_EQ(1u, log.CountContaining("Could not allocate requested frameCount for Animator Recording. 10000 frames "
                                      "where allocated."));
}
