/*
 * Checks blend weight functions on small hand-computed layouts, then whole blend trees evaluated
 * through a shared fixture. The weight tests build a data constant, call one function and compare
 * the weight of each child. In the tree tests a float parameter is looked up by id, the root turns
 * it into child weights, and leaves that carry weight are packed into the output with a combined
 * duration. Further tests cover leaf counting and check that evaluation makes no allocations. All
 * constants come from chained allocators that must outlive their use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/AnimationCore/BlendTree/BlendTreeEvaluation.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"

namespace
{
using namespace kinemo;

// Weights are compared with a tolerance since they come from divisions and sums of floats.
const float kWeightTolerance = 1e-6f;
const uint32_t kSpeedID = 0x5EED;

// One blend position and the weights expected for the children at thresholds 0, 1 and 2, in that
// order.
struct Weight1dCase
{
    float x;
    float expected[3];
};

class KinemoBlend1d : public testing::TestWithParam<Weight1dCase>
{
};

// Between two thresholds the weights are linear: 0.25 lies a quarter of the way from 0 to 1 and
// gives 0.75 and 0.25. Outside the range the nearest end child takes everything, so -3 behaves
// like 0.
TEST_P(KinemoBlend1d, ThresholdsZeroOneTwo)
{
    memory::ChainedAllocator chain(1024);
    const float thresholds[] = {0, 1, 2};
    Blend1dDataConstant* data = CreateBlend1dDataConstant(thresholds, 3, chain);
    float weights[3];
    Blend1dWeights(*data, GetParam().x, weights);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(GetParam().expected[i], weights[i], kWeightTolerance) << i;
}

INSTANTIATE_TEST_SUITE_P(Points, KinemoBlend1d,
                         testing::Values(Weight1dCase{1.5f, {0, 0.5f, 0.5f}}, Weight1dCase{-3, {1, 0, 0}},
                                         Weight1dCase{2, {0, 0, 1}}, Weight1dCase{0.25f, {0.75f, 0.25f, 0}}));

// The two children at 1 leave a span of zero between them, where a plain interpolation would
// divide by zero. How the equal children split the weight is left open; only finite values that
// sum to one are required.
TEST(KinemoBlend1dDegenerate, EqualThresholdsGiveFiniteWeights)
{
    memory::ChainedAllocator chain(1024);
    const float thresholds[] = {0, 1, 1, 2};
    Blend1dDataConstant* data = CreateBlend1dDataConstant(thresholds, 4, chain);
    float weights[4];
    Blend1dWeights(*data, 1.0f, weights);
    float sum = 0;
    for (float w : weights)
    {
        EXPECT_TRUE(std::isfinite(w));
        sum += w;
    }
    EXPECT_NEAR(1.0f, sum, kWeightTolerance);
}

// Child positions, the sampled point and one expected weight for each child in the same order.
struct DirectionalCase
{
    std::vector<float2> children;
    float2 point;
    std::vector<float> expected;
};

class KinemoBlendSimpleDirectional : public testing::TestWithParam<DirectionalCase>
{
};

TEST_P(KinemoBlendSimpleDirectional, Points)
{
    memory::ChainedAllocator chain(1024);
    const DirectionalCase& c = GetParam();
    Blend2dDataConstant* data =
        CreateBlend2dDataConstant(c.children.data(), static_cast<uint32_t>(c.children.size()), chain);
    // Starts at -1, which no case expects, so a weight the function fails to write is caught.
    std::vector<float> weights(c.children.size(), -1.0f);
    BlendSimpleDirectional2dWeights(*data, c.point.x, c.point.y, weights.data());
    for (size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(c.expected[i], weights[i], kWeightTolerance) << i;
}

// The child order is centre, right, up, left, down, and the expected weights below follow it.
const std::vector<float2> kCross = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
// At (0.25, 0.25) on the cross, right and up get 0.25 each and the centre takes the remaining 0.5.
// Without a centre child that 0.5 is spread evenly, 0.125 to each of the four, so right and up
// reach 0.375. The last case, with two children at the origin, expects zeros throughout, so the
// weights do not always sum to one.
INSTANTIATE_TEST_SUITE_P(Children, KinemoBlendSimpleDirectional,
                         testing::Values(DirectionalCase{kCross, {0.25f, 0.25f}, {0.5f, 0.25f, 0.25f, 0, 0}},
                                         DirectionalCase{kCross, {1, 0}, {0, 1, 0, 0, 0}},
                                         DirectionalCase{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}},
                                                         {0.25f, 0.25f},
                                                         {0.375f, 0.375f, 0.125f, 0.125f}},
                                         DirectionalCase{{{0, 0}, {1, 0}, {0, 1}}, {0.25f, 0}, {1, 0, 0}},
                                         DirectionalCase{kCross, {0, 0}, {1, 0, 0, 0, 0}},
                                         DirectionalCase{{{0, 0}, {0, 0}, {1, 0}}, {0.5f, 0.5f}, {0, 0, 0}}));

TEST(KinemoBlendFreeformCartesian, PairTablesAreIndexedByChildThenNeighbour)
{
    memory::ChainedAllocator chain(1024);
    const float2 positions[] = {{0, 0}, {1, 0}};
    Blend2dDataConstant* data = CreateBlend2dDataConstant(positions, 2, chain);
    // Pair (i, j) at i + 2 j: the vector from i to j and the inverse of its squared length.
    data->m_ChildPairVectorArray[0 + 2 * 1] = float2{1, 0};
    // Filled by hand: pair (0, 1) lands at index 2 and pair (1, 0) at index 1. Swapping the two
    // indices would flip both vectors and change the weights.
    data->m_ChildPairVectorArray[1 + 2 * 0] = float2{-1, 0};
    data->m_ChildPairAvgMagInvArray[0 + 2 * 1] = 1;
    data->m_ChildPairAvgMagInvArray[1 + 2 * 0] = 1;
    // One array holds both neighbour lists, each one entry long. Child 0 uses the first entry,
    // which names child 1, and child 1 uses the second, which names child 0.
    uint32_t* neighbours = AllocateBlobArray<uint32_t>(chain, 2);
    neighbours[0] = 1;
    neighbours[1] = 0;
    data->m_ChildNeighborListArray[0].m_NeighborArray.Set(neighbours);
    data->m_ChildNeighborListArray[0].m_NeighborCount = 1;
    data->m_ChildNeighborListArray[1].m_NeighborArray.Set(neighbours + 1);
    data->m_ChildNeighborListArray[1].m_NeighborCount = 1;
    float weights[2];
    float2 scratch[2];
    // The point is a quarter of the way from child 0 to child 1. Projected on the pair vector from
    // child 0 it covers 0.25, leaving 0.75; from child 1 it covers 0.75, leaving 0.25. The scratch
    // buffer needs one entry for each child.
    BlendFreeformCartesian2dWeights(*data, 0.25f, 0, weights, scratch);
    EXPECT_NEAR(0.75f, weights[0], kWeightTolerance);
    EXPECT_NEAR(0.25f, weights[1], kWeightTolerance);
}

TEST(KinemoBlendFreeformDirectional, StartWeightsStepWithWholeRadiansOfAngle)
{
    memory::ChainedAllocator chain(1024);
    const float2 positions[] = {{1, 0}, {0, 1}};
    Blend2dDataConstant* data = CreateBlend2dDataConstant(positions, 2, chain);
    float weights[2];
    float2 scratch[2];
    // Child 1 lies a quarter turn away: its angle truncates to one radian, a start weight of 1 - 1/pi.
    BlendFreeformDirectional2dWeights(*data, 1, 0, weights, scratch);
    // About 0.682, so after normalising the weights are roughly 0.595 and 0.405. An angle that was
    // not truncated would give a start weight of 0.5 instead.
    const float second = 1.0f - 1.0f / 3.14159265f;
    EXPECT_NEAR(1.0f / (1.0f + second), weights[0], kWeightTolerance);
    EXPECT_NEAR(second / (1.0f + second), weights[1], kWeightTolerance);
    // The scratch entry keeps the signed quarter turn in full; only the weight uses the truncated
    // angle.
    EXPECT_NEAR(-1.5707963f, scratch[1].x, 1e-6f);

    // The origin has no direction of its own and both children are equally far from it, so they
    // share the weight evenly.
    BlendFreeformDirectional2dWeights(*data, 0, 0, weights, scratch);
    EXPECT_NEAR(0.5f, weights[0], kWeightTolerance);
    EXPECT_NEAR(-1.0f, scratch[0].y, kWeightTolerance);
}

// A 1D root over three leaves (clips 100, 101, 102) driven by the float parameter kSpeedID.
struct TreeFixture
{
    // Declared first because the tree, values, input, output and workspace are all allocated from
    // it.
    memory::ChainedAllocator chain{8192};
    BlendTreeConstant* tree;
    ValueArrayConstant* values;
    ValueArray* parameters;
    BlendTreeInput* input;
    BlendTreeOutput* output;
    BlendTreeWorkspace* workspace;
    // Durations by clip position, not by clip id: clip 100 lasts 2, clip 101 lasts 4 and clip 102
    // lasts 6.
    float lengths[3] = {2, 4, 6};
    BlendTreeClipLengths clips{lengths, 3};

    TreeFixture()
    {
        BlendTreeNodeConstant* nodes[4];
        // The blend type is left as created, which is the 1D blend that the thresholds below are
        // meant for.
        nodes[0] = CreateBlendTreeNodeConstant(3, chain);
        nodes[0]->m_BlendEventID = kSpeedID;
        const float thresholds[] = {0, 1, 2};
        nodes[0]->m_Blend1dData.Set(CreateBlend1dDataConstant(thresholds, 3, chain));
        for (uint32_t i = 0; i < 3; ++i)
        {
            nodes[i + 1] = CreateBlendTreeLeafConstant(100 + i, chain);
            // Child indices are positions in the node array, where the root takes 0 and the leaves
            // take 1 to 3.
            nodes[0]->m_ChildIndices[i] = i + 1;
        }
        tree = CreateBlendTreeConstant(nodes, 4, chain);
        values = CreateValueArrayConstant(kFloatValue, 1, chain);
        // The root finds its parameter by matching this id with its blend event id, so the two
        // must agree.
        values->m_ValueArray[0].m_ID = kSpeedID;
        parameters = CreateValueArray(*values, chain);
        input = CreateBlendTreeInput(values, parameters, chain);
        output = CreateBlendTreeOutput(4, chain);
        workspace = CreateBlendTreeWorkspace(4, chain);
    }

    // Sets the parameter and evaluates into the shared output, replacing the result of any earlier
    // call. The offset is added to a leaf's position when its clip length is looked up, as when a
    // tree's clips start further along a common list.
    void Evaluate(float speed, uint32_t indexOffset = 0)
    {
        parameters->m_FloatValues[0] = speed;
        EvaluateBlendTree(*tree, *input, *output, *workspace, clips, indexOffset);
    }
    // Indexes the packed output, not the leaves of the tree. With leaf 100 at zero weight, slot 0
    // holds clip 101.
    const BlendTreeLeafOutput& Leaf(uint32_t i) const { return output->m_Leaves[i]; }
};

// Speed 1.5 lies halfway between the last two thresholds. Clip 100 gets no weight and no output
// slot, and the duration is the weighted sum 0.5 * 4 + 0.5 * 6 = 5. The first unused slot is
// marked with the no-clip id.
TEST(KinemoBlendTree, WeightedLeavesAndDurationBetweenTwoThresholds)
{
    TreeFixture f;
    f.Evaluate(1.5f);
    EXPECT_EQ(101u, f.Leaf(0).m_ClipID);
    EXPECT_EQ(102u, f.Leaf(1).m_ClipID);
    EXPECT_EQ(kNoBlendTreeClip, f.Leaf(2).m_ClipID);
    EXPECT_NEAR(0.5f, f.Leaf(0).m_Weight, kWeightTolerance);
    EXPECT_NEAR(0.5f * 4 + 0.5f * 6, f.output->m_Duration, 1e-5f);
}

// Only clip 102 has weight, yet its length must come from record 2. If skipped leaves did not
// count, it would read record 0 and last 2 instead of 6.
TEST(KinemoBlendTree, AZeroWeightLeafStillAdvancesTheClipPosition)
{
    TreeFixture f;
    f.Evaluate(2.0f);
    EXPECT_EQ(102u, f.Leaf(0).m_ClipID);
    EXPECT_EQ(kNoBlendTreeClip, f.Leaf(1).m_ClipID);
    EXPECT_NEAR(6.0f, f.output->m_Duration, 1e-5f);
}

TEST(KinemoBlendTree, ANegativeDurationReversesAndAMissingClipAddsNoTime)
{
    TreeFixture f;
    // A leaf's duration scales its clip length and its sign gives the direction. With -1 the clip
    // plays reversed while the reported duration stays positive at 2. The cast is needed because
    // Node returns a const reference.
    const_cast<BlendTreeNodeConstant&>(f.tree->Node(1)).m_Duration = -1;
    f.Evaluate(-3.0f);
    EXPECT_TRUE(f.Leaf(0).m_Reverse);
    EXPECT_NEAR(2.0f, f.output->m_Duration, 1e-5f);

    // Offset 2: leaf 0 reads record 2, leaves 1 and 2 lie beyond the list.
    f.Evaluate(1.0f, 2);
    // At speed 1 the middle leaf has all the weight and asks for record 1 + 2 = 3, past the three
    // lengths. It keeps its slot and full weight, but adds no time.
    EXPECT_EQ(101u, f.Leaf(0).m_ClipID);
    EXPECT_FALSE(f.Leaf(0).m_Reverse);
    EXPECT_EQ(1.0f, f.Leaf(0).m_Weight);
    EXPECT_EQ(0.0f, f.output->m_Duration);
}

TEST(KinemoBlendTree, AMissingParameterBlendsAsZero)
{
    TreeFixture f;
    // No value carries the root's id any more, so the 1.5 written by Evaluate is not found. The
    // blend falls back to 0, which is the threshold of clip 100.
    f.values->m_ValueArray[0].m_ID = kSpeedID + 1;
    f.Evaluate(1.5f);
    EXPECT_EQ(100u, f.Leaf(0).m_ClipID);
    EXPECT_EQ(1.0f, f.Leaf(0).m_Weight);
}

// With nothing to measure the duration is 1 rather than 0. This differs from a weighted leaf whose
// clip is missing, which gives 0. The second half checks the same for a tree without nodes.
TEST(KinemoBlendTree, TreesWithoutWeightedLeavesLastOneUnit)
{
    TreeFixture f;
    const_cast<BlendTreeNodeConstant&>(f.tree->Node(0)).m_BlendType = 7; // unknown: children get nothing
    f.Evaluate(1.0f);
    EXPECT_EQ(kNoBlendTreeClip, f.Leaf(0).m_ClipID);
    EXPECT_EQ(1.0f, f.output->m_Duration);

    BlendTreeConstant empty;
    EvaluateBlendTree(empty, *f.input, *f.output, *f.workspace, f.clips, 0);
    EXPECT_EQ(1.0f, f.output->m_Duration);
}

TEST(KinemoBlendTree, EvaluationAllocatesNothing)
{
    TreeFixture f;
    // Opened after the fixture is built, so only allocations made by the evaluation are counted.
    AllocationScope scope;
    f.Evaluate(0.7f);
    EXPECT_EQ(0u, scope.Count());
}

TEST(KinemoBlendTree, LeafCountsAndIds)
{
    TreeFixture f;
    EXPECT_EQ(3u, CountBlendTreeLeaves(*f.tree));
    // Needs room for as many ids as the tree has leaves, which is the count checked above.
    uint32_t ids[3];
    GetBlendTreeLeafClipIDs(*f.tree, ids);
    EXPECT_EQ(100u, ids[0]);
    EXPECT_EQ(102u, ids[2]);

    BlendTreeConstant* single = CreateSingleClipBlendTree(55, f.chain);
    EXPECT_EQ(1u, CountBlendTreeLeaves(*single));
    EXPECT_EQ(1.0f, single->Node(0).m_Duration);
    EXPECT_EQ(1u, CountMaxActiveLeaves(*single));
    EXPECT_EQ(0u, CountMaxActiveLeaves(BlendTreeConstant()));
}

// The maximum bounds how many leaves can carry weight at once. A 1D node blends at most two
// neighbouring children, whereas a 2D node may weight all of its children.
TEST(KinemoBlendTree, MaxActiveLeavesOfOneAndTwoDimensionalNodes)
{
    memory::ChainedAllocator chain(8192);
    // Builds the same four-node tree for any blend type. No thresholds or positions are attached,
    // since the count depends only on the types and the child indices.
    auto threeLeaves = [&](uint32_t type)
    {
        BlendTreeNodeConstant* nodes[4];
        nodes[0] = CreateBlendTreeNodeConstant(3, chain);
        nodes[0]->m_BlendType = type;
        for (uint32_t i = 0; i < 3; ++i)
        {
            nodes[i + 1] = CreateBlendTreeLeafConstant(i, chain);
            nodes[0]->m_ChildIndices[i] = i + 1;
        }
        return CreateBlendTreeConstant(nodes, 4, chain);
    };
    EXPECT_EQ(2u, CountMaxActiveLeaves(*threeLeaves(kSimple1D)));
    EXPECT_EQ(3u, CountMaxActiveLeaves(*threeLeaves(kFreeformCartesian2D)));

    // 1D over a leaf and a 2D node of three leaves.
    BlendTreeNodeConstant* nodes[6];
    // Nodes 1 and 2 are the root's children, and nodes 3 to 5 are the leaves below node 2.
    nodes[0] = CreateBlendTreeNodeConstant(2, chain);
    nodes[1] = CreateBlendTreeLeafConstant(0, chain);
    nodes[2] = CreateBlendTreeNodeConstant(3, chain);
    nodes[2]->m_BlendType = kSimpleDirectional2D;
    nodes[0]->m_ChildIndices[0] = 1;
    nodes[0]->m_ChildIndices[1] = 2;
    for (uint32_t i = 0; i < 3; ++i)
    {
        nodes[3 + i] = CreateBlendTreeLeafConstant(1 + i, chain);
        nodes[2]->m_ChildIndices[i] = 3 + i;
    }
    // The 1D root can have both children active at once: one for the plain leaf plus three from
    // the 2D node make four.
    EXPECT_EQ(4u, CountMaxActiveLeaves(*CreateBlendTreeConstant(nodes, 6, chain)));
}
} // namespace
