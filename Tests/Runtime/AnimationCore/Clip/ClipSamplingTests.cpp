/*
 * Samples small clips built in memory and compares the results with values worked out by hand. A
 * recipe is turned into a clip by ClipFixture, CreateClipMemory and CreateClipOutput make the
 * sampler's state and result buffer, and SampleClip fills that buffer in the order streamed,
 * dense, constant. The streamed part keeps a read position and cached segments in ClipMemory
 * between calls, so several tests depend on the order in which times are sampled. The last tests
 * cover the mapping from normalized time to seconds and the reading of root and motion transforms
 * through the slot table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

// Two streamed curves: curve 0 a line from 0 that turns into a cubic at 1; curve 1 steps at 0.5 and 2.
ClipRecipe TwoStreamedCurves()
{
    ClipRecipe recipe;
    recipe.streamedCurves = 2;
    // The line would reach 2 at time 1, but the cubic starts there at 3 (its last coefficient), so
    // a sample at exactly 1 shows which of the two segments was used. The segments are listed in
    // order of time.
    recipe.segments = {Line(0, 0, 0, 2), Hold(1, 0, 5), Hold(1, 0.5f, 7), CubicSegment{0, 1, {1, 1, 1, 3}},
                       Hold(1, 2, 9)};
    return recipe;
}

// Owns everything one sampling test needs. The heap is a member declared before the two raw
// pointers, so it still exists when the destructor body hands them back to it.
struct SamplingFixture
{
    ClipFixture fixture;
    memory::KinemoAllocator heap{kMemAnimation};
    ClipMemory* memory;
    ClipOutput* output;

    explicit SamplingFixture(const ClipRecipe& recipe) : fixture(recipe)
    {
        // The memory is made for the clip's full curve count, so the constant curves are all
        // copied too. A smaller count would leave the last ones out of the output.
        memory = CreateClipMemory(fixture.clip(), GetClipCurveCount(fixture.clip()), heap);
        output = CreateClipOutput(GetClipCurveCount(fixture.clip()), heap);
    }
    ~SamplingFixture()
    {
        DestroyClipOutput(output, heap);
        DestroyClipMemory(memory, heap);
    }
    // Returns the output's own buffer, which the next call overwrites. A test that compares two
    // sample times has to copy the first values before it samples again.
    const float* Sample(float time)
    {
        SampleClip(fixture.clip(), ClipInput{time}, *memory, *output);
        return output->m_Values;
    }
};

TEST(KinemoStreamedClip, EvaluatesTheSegmentThatStartedLast)
{
    SamplingFixture f(TwoStreamedCurves());
    // Curve 0 is still on its line: 2 * 0.25 = 0.5. Curve 1 holds 5 until its step at 0.5.
    const float* v = f.Sample(0.25f);
    EXPECT_FLOAT_EQ(0.5f, v[0]);
    EXPECT_FLOAT_EQ(5.0f, v[1]);
    v = f.Sample(1.5f); // d = 0.5: 3 + 0.5 (1 + 0.5 (1 + 0.5))
    EXPECT_FLOAT_EQ(3.875f, v[0]);
    EXPECT_FLOAT_EQ(7.0f, v[1]);
}

// A key takes effect at its own time, not just after it. With an exclusive comparison the three
// results would be 5, 2 and 7, the values of the segments that end there.
TEST(KinemoStreamedClip, AppliesAKeyWhoseFrameIsAtTheSampleTime)
{
    SamplingFixture f(TwoStreamedCurves());
    EXPECT_FLOAT_EQ(7.0f, f.Sample(0.5f)[1]);
    EXPECT_FLOAT_EQ(3.0f, f.Sample(1.0f)[0]);
    EXPECT_FLOAT_EQ(9.0f, f.Sample(2.0f)[1]);
}

TEST(KinemoStreamedClip, SamplingTheSameTimeTwiceReadsNoFrame)
{
    SamplingFixture f(TwoStreamedCurves());
    f.Sample(1.0f);
    const int32_t position = f.memory->streamed.readPosition;
    // A frame read now would overwrite this segment.
    f.memory->streamed.cache[0].coeff[3] = 100;
    // At time 1 the cubic's distance from its start is 0, so the result is coeff[3] alone. Getting
    // 100 back shows that the value came from the changed cache, and the unchanged position shows
    // that the stream was not advanced.
    EXPECT_FLOAT_EQ(100.0f, f.Sample(1.0f)[0]);
    EXPECT_EQ(position, f.memory->streamed.readPosition);
}

TEST(KinemoStreamedClip, AStepBackReplaysTheStreamAndComesBackToTheSameValues)
{
    SamplingFixture f(TwoStreamedCurves());
    // Both values are copied out of the shared buffer here, since the samples below write over it.
    float first[2] = {f.Sample(1.5f)[0], f.Sample(1.5f)[1]};
    // The cache now holds curve 1's segment from 0.5, with value 7. Getting 5 at 0.25 requires the
    // earlier segment again, and that is only in the stream.
    f.Sample(0.25f);
    EXPECT_FLOAT_EQ(5.0f, f.output->m_Values[1]);
    const float* again = f.Sample(1.5f);
    // Exact equality is intended: the replay must load the same coefficients and do the same
    // arithmetic, so not even the last bit may differ.
    EXPECT_EQ(first[0], again[0]);
    EXPECT_EQ(first[1], again[1]);
}

TEST(KinemoStreamedClip, FourCurvesAtATimeMatchCurveByCurve)
{
    ClipRecipe recipe;
    // Seven is one full group of four and three left over, so both a whole group and a partly
    // filled one are compared. The coefficients differ from curve to curve, which makes a swapped
    // pair visible.
    recipe.streamedCurves = 7;
    for (uint32_t c = 0; c < 7; ++c)
        recipe.segments.push_back(CubicSegment{c, 0, {0.1f * c, -0.3f, 1.5f + c, float(c)}});
    SamplingFixture f(recipe);
    const float* all = f.Sample(0.7f);
    // The separate memory has not been sampled yet, so SampleClipCurve must read the stream itself
    // and cannot reuse segments cached by the call above.
    ClipMemory* single = CreateClipMemory(f.fixture.clip(), 7, f.heap);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(all[c], SampleClipCurve(f.fixture.clip(), ClipInput{0.7f}, *single, c)) << c;
    DestroyClipMemory(single, f.heap);
}

TEST(KinemoStreamedClip, AFreshMemoryHasZeroedSegmentsAndNoTime)
{
    SamplingFixture f(TwoStreamedCurves());
    // Negative infinity lies before any finite time, so the first sample counts as a step forward
    // from read position 0 and needs no special case.
    EXPECT_TRUE(std::isinf(f.memory->streamed.time) && f.memory->streamed.time < 0);
    EXPECT_EQ(0, f.memory->streamed.readPosition);
    EXPECT_EQ(0.0f, f.memory->streamed.cache[1].coeff[3]);
    EXPECT_EQ(0.0f, f.Sample(-1.0f)[1]); // before the first frame: nothing read
}

// The samples are stored row by row, one row per frame with one value per curve: {0, 10}, {1, 20},
// {4, 40}. With a begin time of 1 and 10 frames a second the rows lie at 1.0, 1.1 and 1.2.
ClipRecipe DenseThreeFrames()
{
    ClipRecipe recipe;
    recipe.denseCurves = 2;
    recipe.denseFrames = 3;
    recipe.sampleRate = 10;
    recipe.beginTime = 1;
    recipe.denseSamples = {0, 10, 1, 20, 4, 40};
    return recipe;
}

TEST(KinemoDenseClip, InterpolatesAndExtrapolatesAsTheRowsSay)
{
    SamplingFixture f(DenseThreeFrames());
    // 1.05 is halfway between the first two rows, which gives (0 + 1) / 2 = 0.5 and (10 + 20) / 2
    // = 15.
    const float* v = f.Sample(1.05f);
    EXPECT_NEAR(0.5f, v[0], 1e-5f);
    EXPECT_NEAR(15.0f, v[1], 1e-4f);
    v = f.Sample(5.0f); // after the end: the last row exactly
    EXPECT_EQ(4.0f, v[0]);
    EXPECT_EQ(40.0f, v[1]);
    // Just before the begin time the first two rows are extended backwards: 0 - 0.5 * 1 = -0.5 and
    // 10 - 0.5 * 10 = 5. Ten frames early, as in the next sample, the first row is used unchanged.
    v = f.Sample(0.95f); // half a frame early: row0 - 0.5 (row1 - row0)
    EXPECT_NEAR(-0.5f, v[0], 1e-5f);
    EXPECT_NEAR(5.0f, v[1], 1e-4f);
    v = f.Sample(0.0f); // further before: the first row
    EXPECT_EQ(0.0f, v[0]);
    EXPECT_EQ(10.0f, v[1]);
}

TEST(KinemoConstantClip, OnlyTheMemorysConstantCountIsCopied)
{
    ClipRecipe recipe;
    recipe.constants = {1, 2, 3};
    ClipFixture fixture(recipe);
    memory::KinemoAllocator heap(kMemAnimation);
    // The clip has three constants but the memory is made for two curves. The -1 put into the
    // third output value must survive the sampling, which shows that the copy stops at the
    // memory's count.
    ClipMemory* memory = CreateClipMemory(fixture.clip(), 2, heap);
    ClipOutput* output = CreateClipOutput(3, heap);
    output->m_Values[2] = -1;
    SampleClip(fixture.clip(), ClipInput{0.3f}, *memory, *output);
    EXPECT_EQ(1.0f, output->m_Values[0]);
    EXPECT_EQ(2.0f, output->m_Values[1]);
    EXPECT_EQ(-1.0f, output->m_Values[2]);
    EXPECT_EQ(3.0f, SampleClipCurve(fixture.clip(), ClipInput{0.3f}, *memory, 2)); // not bounded by the count
    // The count is limited from above as well: asking for 10 curves gives 3, the number of
    // constants the clip holds. Without that limit the copy would read past the clip's constants.
    ClipMemory* tooMany = CreateClipMemory(fixture.clip(), 10, heap);
    EXPECT_EQ(3, tooMany->constantCount);
    DestroyClipMemory(tooMany, heap);
    DestroyClipOutput(output, heap);
    DestroyClipMemory(memory, heap);
}

// The output holds the streamed curve first, then the two dense ones, then the constant. The slot
// table refers to curves by this index, so a change of order would bind channels to the wrong
// curves. Time 1.1 falls on the second dense row, {1, 20}, and the tolerance covers rounding in
// the frame position.
TEST(KinemoClip, CurvesOfAllThreeKindsLandInClipCurveOrder)
{
    ClipRecipe recipe = DenseThreeFrames();
    recipe.streamedCurves = 1;
    recipe.segments = {Hold(0, 0, 8)};
    recipe.constants = {6};
    SamplingFixture f(recipe);
    const float* v = f.Sample(1.1f);
    EXPECT_EQ(8.0f, v[0]);
    EXPECT_NEAR(1.0f, v[1], 1e-5f);
    EXPECT_NEAR(20.0f, v[2], 1e-4f);
    EXPECT_EQ(6.0f, v[3]);
}

TEST(KinemoClip, SamplingAllocatesNothing)
{
    ClipRecipe recipe = DenseThreeFrames();
    recipe.streamedCurves = 2;
    recipe.segments = TwoStreamedCurves().segments;
    recipe.constants = {6};
    SamplingFixture f(recipe);
    // Binds RootT.x to curve 0, so that EvaluateRootX has a curve to sample and not just unbound
    // defaults.
    f.fixture.constant->m_IndexArray[kRootTSlot] = 0;
    xform root;
    // Opened after the fixture is built, because creating the memory and output does allocate. The
    // loop passes before, through and beyond the dense frames, and the step back to 0.2 adds a
    // replay of the stream.
    AllocationScope scope;
    for (float t = 0; t < 3; t += 0.1f)
        f.Sample(t);
    f.Sample(0.2f);
    EvaluateRootX(root, *f.fixture.constant, *f.memory, 1.0f);
    EXPECT_EQ(0u, scope.Count());
}

struct ClipTimeCase
{
    float normalized, offset;
    bool loop, reverse;
    float expectedU, expectedCycles;
};

class KinemoComputeClipTime : public testing::TestWithParam<ClipTimeCase>
{
};

TEST_P(KinemoComputeClipTime, MapsNormalizedTimeIntoTheCycle)
{
    const ClipTimeCase& c = GetParam();
    // 9 is not an expected result of any case, so an output that ComputeClipTime fails to write is
    // noticed.
    float u = 9, cycles = 9;
    float seconds = ComputeClipTime(c.normalized, 2, 4, c.offset, c.loop, c.reverse, &u, &cycles);
    EXPECT_NEAR(c.expectedU, u, 1e-6f);
    EXPECT_EQ(c.expectedCycles, cycles);
    // The clip runs from 2 to 4 seconds, so the seconds must follow from the returned fraction: u
    // = 0.25 gives 2 + 2 * 0.25 = 2.5.
    EXPECT_NEAR(2 + 2 * c.expectedU, seconds, 1e-5f);
}

// Looping 1.25 gives 0.25 in cycle 1, while without looping it stops at 1. Reverse turns 0.25 into
// 0.75. A negative time is not wrapped, so -0.25 stays as it is in cycle 0. The offset is added
// before wrapping, 0.5 + 0.75 = 1.25, and so gives 0.25. Without looping the fraction stays 0.5,
// but the cycle count still comes out as 1.
INSTANTIATE_TEST_SUITE_P(Cases, KinemoComputeClipTime,
                         testing::Values(ClipTimeCase{1.25f, 0, true, false, 0.25f, 1},
                                         ClipTimeCase{1.25f, 0, false, false, 1, 1},
                                         ClipTimeCase{0.25f, 0, false, true, 0.75f, 0},
                                         ClipTimeCase{-0.25f, 0, true, false, -0.25f, 0},
                                         ClipTimeCase{0.5f, 0.75f, true, false, 0.25f, 1},
                                         ClipTimeCase{0.5f, 0.75f, false, false, 0.5f, 1}));

TEST(KinemoClipTransforms, UnboundChannelsReadZeroAndAnIdentityRotation)
{
    ClipRecipe recipe;
    recipe.constants = {3, 0, 0.6f};
    ClipFixture fixture(recipe);
    fixture.constant->m_IndexArray[kRootTSlot] = 0;     // RootT.x
    fixture.constant->m_IndexArray[kRootTSlot + 5] = 2; // RootQ.z, w unbound (1)
    memory::KinemoAllocator heap(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(fixture.clip(), 3, heap);
    xform root, motion;
    EvaluateRootX(root, *fixture.constant, *memory, 0);
    EvaluateMotionX(motion, *fixture.constant, *memory, 0);
    ExpectFloat4Near(float4(3, 0, 0, 0), root.t, 0);
    // The rotation is read as (0, 0, 0.6, 1) and then normalized. Its length is sqrt(0.36 + 1) =
    // sqrt(1.36), hence the divisor in both parts.
    ExpectFloat4Near(float4(0, 0, 0.6f / std::sqrt(1.36f), 1 / std::sqrt(1.36f)), root.q, 1e-6f);
    ExpectXformNear(xform(), motion, 0);
    DestroyClipMemory(memory, heap);
}
} // namespace
