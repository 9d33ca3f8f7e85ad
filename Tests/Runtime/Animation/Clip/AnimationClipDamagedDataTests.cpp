/*
 * Reads animation clips from streams that are cut short or carry impossible counts and sizes, and
 * checks that the damage is logged and contained. The bytes come either from BuildClipBytes with
 * one odd fixture value, or from writing a compressed clip and patching the result at a computed
 * offset. Where the stream goes on after the damaged field, later fields such as the events show
 * that reading stayed in step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Tests/Runtime/Animation/Clip/AnimationClipTestFixture.h"
#include "Tests/Runtime/Animation/Clip/ClipBytes.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Copies the bytes out instead of casting the pointer, so the offset need not be aligned. Four
// bytes must follow it, as nothing here checks the range.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}
} // namespace

TEST_F(AnimationClipTest, TruncatedClipsFailWithAMessage)
{
    ClipFixture fixture;
    fixture.muscleClipSize = 3000;
    fixture.eventTimes = {0.5f, 1.0f};
    const std::vector<uint8_t> whole = BuildClipBytes(fixture);
    // The cuts fall inside the name's length (2), one byte into the compressed curve count at
    // offset 16 (17), in the middle, and near or just before the end.
    for (size_t keep : {size_t(2), size_t(17), whole.size() / 2, whole.size() - 40, whole.size() - 1})
    {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        LogCapture log;
        AnimationClip& clip = Read(cut);
        EXPECT_GT(log.Count(), 0u) << keep;
        // The whole stream holds two events, so a larger number could come only from a misread
        // count.
        EXPECT_LE(clip.GetEvents().size(), 2u) << keep;
    }
}

TEST_F(AnimationClipTest, HugeCurveCountIsRefusedAgainstTheBytesLeft)
{
    for (int32_t count : {0x7fffffff, 0x10000000, -5})
    {
        ClipFixture fixture;
        fixture.floatCurveCount = count;
        LogCapture log;
        AnimationClip& clip = Read(BuildClipBytes(fixture));
        EXPECT_GT(log.Count(), 0u) << count;
        EXPECT_TRUE(clip.GetFloatCurves().empty()) << count;
    }
}

TEST_F(AnimationClipTest, OverCapacityStaticVectorKeepsItsCapacityAndTheStreamInStep)
{
    ClipFixture fixture;
    fixture.muscleClipSize = 3000;
    // One goal more than the capacity of 4 is stored. The fifth has to be read and dropped: left
    // in the stream, it would shift the stop time and the event checked below.
    fixture.goalCount = 5;
    fixture.eventTimes = {0.75f};
    LogCapture log;
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    EXPECT_TRUE(log.Contains("more than its capacity of 4"));
    const ClipMuscleConstant* muscle = clip.GetRuntimeMuscleClip();
    ASSERT_NE(nullptr, muscle);
    EXPECT_EQ(kClipGoalCount, muscle->m_DeltaPose.m_GoalArray.size);
    EXPECT_EQ(1.0f, muscle->m_StopTime);
    ASSERT_EQ(1u, clip.GetEvents().size());
    EXPECT_EQ(0.75f, clip.GetEvents()[0].time);
}

TEST_F(AnimationClipTest, CompressedCurveWithBitSizeOver32IsCutBack)
{
    AnimationClip& clip = NewClip();
    clip.SetCompressed(true);
    clip.GetRotationCurves().resize(1);
    clip.GetRotationCurves()[0].path = "A";
    clip.GetRotationCurves()[0].curve.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    clip.GetRotationCurves()[0].curve.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 0, 1)));
    std::vector<uint8_t> bytes = Write(clip);
    // name 4, type 4, flags 4, rotations 4, compressed count 4, path "A" 8, then m_Times.
    const size_t timesData = 28 + 4;
    // m_Times starts at 28 with its item count, so its byte count is at 32 and its bytes at 36.
    // They are padded to a multiple of four: 5 bytes would take 8 and put the bit size at 44.
    const size_t bitSize = timesData + 4 + ((static_cast<size_t>(IntAt(bytes, timesData)) + 3) & ~size_t(3));
    bytes[bitSize] = 40;
    LogCapture log;
    AnimationClip& read = Read(bytes);
    EXPECT_GT(log.Count(), 0u);
    EXPECT_EQ(1u, read.GetRotationCurves().size());
}

TEST_F(AnimationClipTest, CompressedRotationValuesCountedBeyondTheirBytesAreCutBack)
{
    AnimationClip& clip = NewClip();
    clip.SetCompressed(true);
    clip.GetRotationCurves().resize(1);
    clip.GetRotationCurves()[0].path = "A";
    clip.GetRotationCurves()[0].curve.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    clip.GetRotationCurves()[0].curve.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 0, 1)));
    std::vector<uint8_t> bytes = Write(clip);
    // As above to m_Times' bit size; then, aligned, m_Values' item count.
    const size_t timesData = 28 + 4;
    const size_t bitSize = timesData + 4 + ((static_cast<size_t>(IntAt(bytes, timesData)) + 3) & ~size_t(3));
    // The bit size is a single byte padded to four, which puts the next field four bytes on.
    const size_t valueCount = bitSize + 4;
    // Finding the two keys here proves the offset before the bytes are overwritten.
    ASSERT_EQ(2, IntAt(bytes, valueCount));
    const uint32_t huge = 0xfffffff0u;
    std::memcpy(bytes.data() + valueCount, &huge, 4);
    LogCapture log;
    AnimationClip& read = Read(bytes);
    EXPECT_TRUE(log.Contains("counts 4294967280 values in 8 bytes"));
    ASSERT_EQ(1u, read.GetRotationCurves().size());
    EXPECT_EQ(2, read.GetRotationCurves()[0].curve.GetKeyCount());
    EXPECT_NEAR(1.0f, read.GetRotationCurves()[0].curve.GetKey(1).value.w, 1e-5f);
}

TEST_F(AnimationClipTest, AStoredRuntimeClipSizeBeyondTheBytesLeftIsNotReserved)
{
    ClipFixture fixture;
    // This is the 2147483632 of the message. Only the reservation is refused, so the runtime clip
    // and the event after it must still arrive.
    fixture.muscleClipSize = 0x7ffffff0;
    fixture.eventTimes = {0.25f};
    LogCapture log;
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    EXPECT_TRUE(log.Contains("its runtime clip size 2147483632 is more than the"));
    EXPECT_NE(nullptr, clip.GetRuntimeMuscleClip()) << "the blob itself still reads";
    ASSERT_EQ(1u, clip.GetEvents().size());
    EXPECT_EQ(0.25f, clip.GetEvents()[0].time);
}
