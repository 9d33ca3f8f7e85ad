/*
 * Checks weighted blends, layers, differences and masks of value arrays against results worked out
 * by hand. A test adjusts some slots of the fixture, calls the blend and reads the output. The
 * output and the untouched mask carry state from one call to the next, so layer tests depend on
 * call order and take a second fixture where a fresh start is needed.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArrayBlend.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Tests/Runtime/AnimationCore/Support/AllocationCounter.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

const float kBlendTolerance = 1e-5f;

// One value of every blended kind, three arrays of it, an all-on mask and an untouched mask.
struct BlendFixture
{
    memory::ChainedAllocator chain{8192};
    ValueArrayConstant* constant;
    ValueArray* defaults;
    ValueArray* a;
    ValueArray* b;
    ValueArray* output;
    ValueArrayMask* mask;
    ValueArrayMask* untouched;

    BlendFixture()
    {
        const uint32_t kinds[] = {kPositionValue, kQuaternionValue, kScaleValue, kFloatValue, kIntValue, kBoolValue};
        // One entry per kind puts every value at index 0 of its own storage, which is why the
        // tests read slot 0 throughout.
        constant = CreateValueArrayConstantFromKinds(kinds, 6, chain);
        defaults = CreateValueArray(*constant, chain);
        a = CreateValueArray(*constant, chain);
        b = CreateValueArray(*constant, chain);
        output = CreateValueArray(*constant, chain);
        mask = CreateValueArrayMask(*constant, chain);
        untouched = CreateValueArrayMask(*constant, chain);
        SetValueArrayMask(*mask, 1);
        // A 1 here means that no layer has written the slot yet.
        SetValueArrayMask(*untouched, 1);
        defaults->m_PositionValues[0] = float4(8, 8, 8, 0);
        defaults->m_ScaleValues[0] = float4(2, 2, 2, 1);
        defaults->m_FloatValues[0] = 4;
        defaults->m_IntValues[0] = 9;
        a->m_PositionValues[0] = float4(4, 0, 0, 0);
        a->m_QuaternionValues[0] = AxisAngle(0, 1, 0, 0.4f);
        a->m_FloatValues[0] = 1;
        a->m_IntValues[0] = 1;
        a->m_BoolValues[0] = true;
        b->m_PositionValues[0] = float4(0, 4, 0, 0);
        b->m_QuaternionValues[0] = AxisAngle(0, 1, 0, -0.4f);
        b->m_FloatValues[0] = 3;
        b->m_IntValues[0] = 2;
    }
};

TEST(KinemoValueBlend, QuarterWeightsFillUpWithTheDefaultsOrStayShort)
{
    BlendFixture f;
    const ValueArray* inputs[] = {f.a, f.b};
    const float weights[] = {0.25f, 0.25f};
    BlendValueArrays(f.defaults, *f.output, inputs, weights, 2, *f.mask);
    // The weights add up to 0.5 and the defaults fill the other half: x is 0.25 * 4 + 0.5 * 8 = 5,
    // z is 0.5 * 8 = 4, the scale 0.5 * 1 + 0.5 * 2 = 1.5 and the float 0.25 + 0.75 + 2 = 3.
    ExpectFloat4Near(float4(5, 5, 4, 0), f.output->m_PositionValues[0], kBlendTolerance);
    ExpectFloat4Near(float4(1.5f, 1.5f, 1.5f, 1), f.output->m_ScaleValues[0], kBlendTolerance);
    EXPECT_NEAR(3.0f, f.output->m_FloatValues[0], kBlendTolerance);
    // The turns of 0.4 and -0.4 about y cancel out at equal weight.
    ExpectRotationNear(float4(0, 0, 0, 1), f.output->m_QuaternionValues[0], kBlendTolerance);
    EXPECT_EQ(1, f.output->m_IntValues[0]); // a tie keeps the earlier input
    EXPECT_FALSE(f.output->m_BoolValues[0]);

    BlendValueArrays(nullptr, *f.output, inputs, weights, 2, *f.mask);
    // Without defaults the missing half is left out and nothing is rescaled: x is 0.25 * 4 = 1.
    ExpectFloat4Near(float4(1, 1, 0, 0), f.output->m_PositionValues[0], kBlendTolerance);
    EXPECT_NEAR(1.0f, f.output->m_FloatValues[0], kBlendTolerance);
}

TEST(KinemoValueBlend, OppositeSignedCopiesOfARotationBlendToIt)
{
    BlendFixture f;
    float4 q = AxisAngle(1, 2, 3, 0.9f);
    f.a->m_QuaternionValues[0] = q;
    f.b->m_QuaternionValues[0] = float4(-q.x, -q.y, -q.z, -q.w);
    const ValueArray* inputs[] = {f.a, f.b};
    const float weights[] = {0.5f, 0.5f};
    BlendValueArrays(nullptr, *f.output, inputs, weights, 2, *f.mask);
    // Lanes are compared with their sign, so the result has to keep the sign of the first input;
    // adding the two as they stand would give zero.
    ExpectFloat4Near(q, f.output->m_QuaternionValues[0], kBlendTolerance);
}

TEST(KinemoValueBlend, TheHeaviestInputGivesTheIntAndMaskedValuesStay)
{
    BlendFixture f;
    const ValueArray* inputs[] = {f.a, f.b};
    const float weights[] = {0.4f, 0.6f};
    // Neither input holds -1, so finding it afterwards shows that the slot with mask 0 was not
    // written.
    f.output->m_FloatValues[0] = -1;
    f.mask->m_FloatValues[0] = 0;
    BlendValueArrays(nullptr, *f.output, inputs, weights, 2, *f.mask);
    EXPECT_EQ(2, f.output->m_IntValues[0]);
    EXPECT_EQ(-1.0f, f.output->m_FloatValues[0]);
}

struct IntLayerCase
{
    float weight;
    int32_t expected;
};

class KinemoLayerIntRule : public testing::TestWithParam<IntLayerCase>
{
};

TEST_P(KinemoLayerIntRule, IntsTakeTheLayerAboveHalfWeight)
{
    BlendFixture f;
    f.output->m_IntValues[0] = 5;
    // Clearing the mask marks the slots as already written, so the layer works against the
    // output's 5 and not the default 9.
    SetValueArrayMask(*f.untouched, 0);
    BlendValueArrayLayer(*f.defaults, *f.a, *f.mask, GetParam().weight, 0, *f.output, *f.untouched);
    EXPECT_EQ(GetParam().expected, f.output->m_IntValues[0]);
}

// Exactly 0.5 keeps the 5; the layer's 1 needs a weight strictly above half.
INSTANTIATE_TEST_SUITE_P(Weights, KinemoLayerIntRule,
                         testing::Values(IntLayerCase{0.5f, 5}, IntLayerCase{0.51f, 1}, IntLayerCase{1.0f, 1}));

TEST(KinemoValueBlend, OverrideLayersBlendAgainstDefaultsOnlyWhileUntouched)
{
    BlendFixture f;
    BlendValueArrayLayer(*f.defaults, *f.a, *f.mask, 1.0f, 0, *f.output, *f.untouched);
    ExpectFloat4Near(f.a->m_PositionValues[0], f.output->m_PositionValues[0], 0);
    ExpectFloat4Near(f.a->m_QuaternionValues[0], f.output->m_QuaternionValues[0], 0);
    // The layer clears the flag of the slots it writes, and the next call relies on that.
    EXPECT_EQ(0, f.untouched->m_PositionValues[0]);
    EXPECT_EQ(0, f.untouched->m_FloatValues[0]);

    // The second layer blends against the first layer's result, not the defaults.
    BlendValueArrayLayer(*f.defaults, *f.b, *f.mask, 0.5f, 0, *f.output, *f.untouched);
    // Halfway from (4, 0, 0) to (0, 4, 0); blending against the defaults would give (4, 6, 4).
    ExpectFloat4Near(float4(2, 2, 0, 0), f.output->m_PositionValues[0], kBlendTolerance);
    EXPECT_NEAR(2.0f, f.output->m_FloatValues[0], kBlendTolerance);
    ExpectRotationNear(float4(0, 0, 0, 1), f.output->m_QuaternionValues[0], kBlendTolerance);

    BlendFixture g;
    // On an untouched slot the base is the default, not the output's 0: 0.5 * 4 + 0.5 * 8 = 6 and
    // 0.5 * 1 + 0.5 * 4 = 2.5.
    BlendValueArrayLayer(*g.defaults, *g.a, *g.mask, 0.5f, 0, *g.output, *g.untouched);
    ExpectFloat4Near(float4(6, 4, 4, 0), g.output->m_PositionValues[0], kBlendTolerance);
    EXPECT_NEAR(2.5f, g.output->m_FloatValues[0], kBlendTolerance);
}

TEST(KinemoValueBlend, AdditiveLayersAddWeightedValues)
{
    BlendFixture f;
    BlendValueArrayLayer(*f.defaults, *f.a, *f.mask, 0.5f, 1, *f.output, *f.untouched);
    // Additive mode adds the weighted layer to the full default: 8 + 0.5 * 4 = 10 and 4 + 0.5 * 1
    // = 4.5.
    ExpectFloat4Near(float4(10, 8, 8, 0), f.output->m_PositionValues[0], kBlendTolerance);
    EXPECT_NEAR(4.5f, f.output->m_FloatValues[0], kBlendTolerance);

    // Weight 0 leaves the base rotation.
    BlendFixture g;
    g.defaults->m_QuaternionValues[0] = AxisAngle(1, 0, 0, 0.3f);
    BlendValueArrayLayer(*g.defaults, *g.a, *g.mask, 0.0f, 1, *g.output, *g.untouched);
    ExpectRotationNear(AxisAngle(1, 0, 0, 0.3f), g.output->m_QuaternionValues[0], kBlendTolerance);
}

TEST(KinemoValueBlend, SubtractThenAddTheDifferenceRestoresTheValues)
{
    BlendFixture f;
    CopyValueArray(*f.a, *f.output);
    SubtractValueArray(*f.b, *f.output, *f.mask);
    // The output becomes a minus b: 0 - 4 = -4 in y and a turn of 0.4 - (-0.4) = 0.8. The int is
    // not subtracted and keeps a's 1.
    ExpectFloat4Near(float4(4, -4, 0, 0), f.output->m_PositionValues[0], kBlendTolerance);
    ExpectRotationNear(AxisAngle(0, 1, 0, 0.8f), f.output->m_QuaternionValues[0], kBlendTolerance);
    EXPECT_EQ(1, f.output->m_IntValues[0]);

    CopyValueArray(*f.b, *f.output);
    // Adds a minus b onto b, so full weight ends at a: the float is 3 + (1 - 3) = 1.
    AddValueArrayDifference(*f.a, *f.b, *f.output, 1.0f, *f.mask);
    ExpectFloat4Near(f.a->m_PositionValues[0], f.output->m_PositionValues[0], kBlendTolerance);
    ExpectRotationNear(f.a->m_QuaternionValues[0], f.output->m_QuaternionValues[0], kBlendTolerance);
    EXPECT_NEAR(1.0f, f.output->m_FloatValues[0], kBlendTolerance);
}

TEST(KinemoValueBlend, BlendingAllocatesNothing)
{
    BlendFixture f;
    const ValueArray* inputs[] = {f.a, f.b};
    const float weights[] = {0.3f, 0.3f};
    // Opened after the fixture is built, because setting up the chain may itself allocate; the
    // count covers just the calls below.
    AllocationScope scope;
    BlendValueArrays(f.defaults, *f.output, inputs, weights, 2, *f.mask);
    BlendValueArrayLayer(*f.defaults, *f.a, *f.mask, 0.7f, 0, *f.output, *f.untouched);
    SubtractValueArray(*f.b, *f.output, *f.mask);
    AddValueArrayDifference(*f.a, *f.b, *f.output, 0.5f, *f.mask);
    CopyValueArrayMasked(*f.a, *f.output, *f.mask);
    EXPECT_EQ(0u, scope.Count());
}
} // namespace
