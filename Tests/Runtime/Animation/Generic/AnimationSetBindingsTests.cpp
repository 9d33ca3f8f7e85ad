/*
 * Turns small clip recipes and a hand-made controller into an AnimationSetBindings and checks
 * where each curve lands. A recipe is read into an AnimationClip, and Build combines the clips
 * with a two-layer controller, whose single float parameter and optional mask also shape the
 * result. The tests then follow a curve from the merged binding lists to the generic values, the
 * per-clip index tables and the layer masks. A clip's curves are numbered by their floats,
 * animated ones first and constants after them, so the order of a recipe's bindings decides every
 * expected index. The controller lives in the chained allocator and the bindings in the heap, from
 * which TearDown releases them.
 */
#include "Runtime/Animation/Generic/AnimationSetBindings.h"

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Tests/Runtime/Animation/Generic/GenericBindingFixture.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"

using namespace GenericBindingTesting;

namespace
{
// The link between parameter and curve: the controller's parameter carries this id, and a curve
// with the same value as its attribute drives it.
const uint32_t kSpeedParameter = 0x5EED;

// The attribute is one of the kBindTransform values, stored as it is, and classID keeps its
// default.
RuntimeClipBinding Transform(const char* path, uint32_t attribute)
{
    RuntimeClipBinding binding;
    binding.path = FieldPathHash(path);
    binding.attribute = attribute;
    return binding;
}

// For a component field the attribute is a hash of the field's name, made by the same function as
// the path hash.
RuntimeClipBinding Field(const char* path, uint16_t classID, const char* attribute)
{
    RuntimeClipBinding binding;
    binding.path = FieldPathHash(path);
    binding.classID = classID;
    binding.attribute = FieldPathHash(attribute);
    return binding;
}

// Two layers without state machines; the second masks "Arm" in and "Hand" out when masked.
kinemo::ControllerConstant* BuildController(kinemo::memory::Allocator& chain, bool maskSecondLayer)
{
    using namespace kinemo;
    LayerConstant* layers[2] = {CreateLayerConstant(kNoStateMachine, 0, chain),
                                CreateLayerConstant(kNoStateMachine, 0, chain)};
    if (maskSecondLayer)
    {
        SkeletonMask* mask = AllocateBlob<SkeletonMask>(chain);
        SkeletonMaskElement* elements = AllocateBlobArray<SkeletonMaskElement>(chain, 2);
        elements[0].m_PathHash = FieldPathHash("Arm");
        elements[0].m_Weight = 1;
        elements[1].m_PathHash = FieldPathHash("Hand");
        elements[1].m_Weight = 0;
        mask->m_Count = 2;
        mask->m_Data.Set(elements);
        // The mask goes on the second layer alone, so the first stays open and the two can be
        // compared in one set.
        layers[1]->m_SkeletonMask.Set(mask);
    }
    uint32_t kinds[1] = {kFloatValue};
    ValueArrayConstant* parameters = CreateValueArrayConstantFromKinds(kinds, 1, chain);
    // The kinds say nothing about ids, so the parameter's id is filled in by hand; without it no
    // curve could be matched to the parameter.
    parameters->m_ValueArray[0].m_ID = kSpeedParameter;
    ValueArray* defaults = CreateValueArray(*parameters, chain);
    return CreateControllerConstant(2, layers, 0, nullptr, parameters, defaults, chain);
}

class AnimationSetBindingsTest : public GenericBindingTest
{
  protected:
    void TearDown() override
    {
        // A test that never called Build passes null here, which the destroy function accepts.
        DestroyAnimationSetBindings(m_Bindings, m_Heap);
        GenericBindingTest::TearDown();
    }
    // Meant for one call per test: a second would overwrite m_Bindings, and TearDown would release
    // just the later one.
    AnimationSetBindings& Build(std::vector<PPtr<AnimationClip>> clips, bool mask = false)
    {
        m_Bindings = BuildAnimationSetBindings(BuildController(m_Chain, mask), clips, m_Heap);
        EXPECT_NE(nullptr, m_Bindings);
        return *m_Bindings;
    }

    kinemo::memory::ChainedAllocator m_Chain{1 << 14};
    kinemo::memory::KinemoAllocator m_Heap{kMemAnimation};
    AnimationSetBindings* m_Bindings = nullptr;
};

// Clip A: Arm's position animated (dense), Hand's position and Arm's rotation constant, a constant float.
RuntimeClipRecipe ClipA()
{
    // Three animated floats take curves 0 to 2, Arm's position. The eight constants follow: Hand's
    // position at 3 to 5, Arm's rotation at 6 to 9 and the float at 10, which makes 11 curves. The
    // bindings must be listed in this same order, since each one takes the next 3, 4 or 1 curves.
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0, 0}, {2, 0, 0});
    recipe.constants = {1, 2, 3, 0, 0, 0, 1, 0.5f};
    recipe.bindings = {Transform("Arm", kBindTransformPosition), Transform("Hand", kBindTransformPosition),
                       Transform("Arm", kBindTransformRotation), Field("Arm", kFieldProbeClassID, "m_Speed")};
    return recipe;
}

// Clip B: the same constant Hand position, a different constant Arm rotation.
RuntimeClipRecipe ClipB()
{
    // Nothing is animated here, so the constants start at curve 0: the rotation, a quarter turn
    // about z, takes 0 to 3 and Hand's position 4 to 6. Listing them in the opposite order to clip
    // A gives the same binding a different index in each clip.
    RuntimeClipRecipe recipe;
    recipe.constants = {0, 0, 0.70710677f, 0.70710677f, 1, 2, 3};
    recipe.bindings = {Transform("Arm", kBindTransformRotation), Transform("Hand", kBindTransformPosition)};
    return recipe;
}
} // namespace

TEST_F(AnimationSetBindingsTest, ConstantsSharedByEveryClipGoLastWithTheirValues)
{
    AnimationClip& a = ReadClip(ClipA(), "A");
    AnimationClip& b = ReadClip(ClipB(), "B");
    AnimationSetBindings& bindings = Build({PPtr<AnimationClip>(&a), PPtr<AnimationClip>(&b)});

    ASSERT_EQ(3u, bindings.transformBindings.size());
    // This count splits the list: the bindings before it change during play, and those from it on
    // hold one value shared by the clips.
    EXPECT_EQ(2u, bindings.animatedTransformCount);
    // Animated in map order (attribute, then path), then the constant Hand position.
    EXPECT_EQ(FieldPathHash("Arm"), bindings.transformBindings[0].path);
    EXPECT_EQ(uint32_t(kBindTransformPosition), bindings.transformBindings[0].attribute);
    EXPECT_EQ(uint32_t(kBindTransformRotation), bindings.transformBindings[1].attribute)
        << "constant in both clips but with different values: animated";
    EXPECT_EQ(FieldPathHash("Hand"), bindings.transformBindings[2].path);
    // Only Hand's three floats are stored. Arm's rotation is constant within each clip but differs
    // between them, so it has no shared value to keep here.
    EXPECT_EQ((std::vector<float>{1, 2, 3}), bindings.constantValues);
    ASSERT_EQ(1u, bindings.floatBindings.size()) << "a constant float curve is always animated";

    // Floats, then the transforms in binding order: Arm's position and rotation, Hand's position.
    const kinemo::AnimationSet& set = *bindings.animationSet;
    // One float and three transforms make four values, although the clips' bindings number six in
    // all: a binding found in both clips gets one value.
    ASSERT_EQ(4u, set.m_GenericValues->m_Count);
    EXPECT_EQ(uint32_t(kinemo::kFloatValue), set.m_GenericValues->m_ValueArray[0].m_Type);
    EXPECT_EQ(uint32_t(kinemo::kPositionValue), set.m_GenericValues->m_ValueArray[1].m_Type);
    EXPECT_EQ(uint32_t(kinemo::kQuaternionValue), set.m_GenericValues->m_ValueArray[2].m_Type);
    EXPECT_EQ(FieldPathHash("Hand"), set.m_GenericValues->m_ValueArray[3].m_ID);

    // Each clip's curves, by curve position: A's dense position is 0, its constants follow at 3.
    const kinemo::AnimationSetClip& clipA = set.m_Clips[0];
    EXPECT_EQ(0, clipA.m_PositionIndex[0]);
    EXPECT_EQ(3, clipA.m_PositionIndex[1]);
    EXPECT_EQ(6, clipA.m_QuaternionIndex[0]);
    // The float comes after 3 animated floats, 3 for Hand's position and 4 for the rotation: 3 + 3
    // + 4 = 10.
    EXPECT_EQ(10, clipA.m_FloatIndex[0]);
    const kinemo::AnimationSetClip& clipB = set.m_Clips[1];
    // -1 marks a value for which the clip has no curve.
    EXPECT_EQ(-1, clipB.m_PositionIndex[0]) << "B does not animate Arm's position";
    EXPECT_EQ(4, clipB.m_PositionIndex[1]);
    EXPECT_EQ(0, clipB.m_QuaternionIndex[0]);
    EXPECT_EQ(-1, clipB.m_FloatIndex[0]);
}

// The empty clip keeps its place, so clip indexes still match the list the caller passed in.
TEST_F(AnimationSetBindingsTest, AMissingClipContributesNothing)
{
    AnimationClip& a = ReadClip(ClipA(), "A");
    AnimationSetBindings& bindings = Build({PPtr<AnimationClip>(), PPtr<AnimationClip>(&a)});
    const kinemo::AnimationSet& set = *bindings.animationSet;
    ASSERT_EQ(2u, set.m_ClipCount);
    EXPECT_EQ(nullptr, set.m_Clips[0].m_Constant);
    EXPECT_EQ(0, set.m_Clips[0].m_ClipIndex);
    ASSERT_NE(nullptr, set.m_Clips[1].m_Constant);
    EXPECT_EQ(1, set.m_Clips[1].m_ClipIndex);
    // 3 animated floats and 8 constants.
    EXPECT_EQ(11u, set.m_Clips[1].m_CurveCount);
    // The empty clip does not count as disagreeing with A, so A's constants still qualify as
    // shared.
    EXPECT_EQ(1u, bindings.animatedTransformCount) << "alone, A's rotation is constant";
}

TEST_F(AnimationSetBindingsTest, LayerMasksFollowTheSkeletonMaskButKeepFloats)
{
    AnimationClip& a = ReadClip(ClipA(), "A");
    AnimationSetBindings& bindings = Build({PPtr<AnimationClip>(&a)}, true);
    const kinemo::AnimationSet& set = *bindings.animationSet;
    const kinemo::ValueArrayMask& open = *set.m_LayerMasks[0];
    const kinemo::ValueArrayMask& masked = *set.m_LayerMasks[1];
    EXPECT_EQ(1, open.m_FloatValues[0]);
    // Position 0 is Arm's and position 1 is Hand's, because animated bindings come before constant
    // ones. The single quaternion is Arm's rotation.
    EXPECT_EQ(1, open.m_PositionValues[0]);
    EXPECT_EQ(1, open.m_PositionValues[1]);
    EXPECT_EQ(1, open.m_QuaternionValues[0]);
    EXPECT_EQ(1, masked.m_FloatValues[0]);
    EXPECT_EQ(1, masked.m_PositionValues[0]) << "Arm has weight 1";
    EXPECT_EQ(0, masked.m_PositionValues[1]) << "Hand has weight 0";
    EXPECT_EQ(1, masked.m_QuaternionValues[0]);
}

TEST_F(AnimationSetBindingsTest, AnimatorCurvesDriveTheirParameterAndMusclesTakeNoValue)
{
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0}, {1, 1});
    RuntimeClipBinding parameter;
    parameter.classID = 95;
    parameter.attribute = kSpeedParameter;
    // Both curves share a class id; customType is what sets the muscle curve apart.
    RuntimeClipBinding muscle = parameter;
    muscle.customType = 8;
    muscle.attribute = 3;
    // The muscle comes first and uses up curve 0, so the parameter's curve is 1. It gets no float
    // binding, which is why the one remaining value, number 0, reads from curve 1 below.
    recipe.bindings = {muscle, parameter};
    AnimationClip& clip = ReadClip(recipe);
    AnimationSetBindings& bindings = Build({PPtr<AnimationClip>(&clip)});
    ASSERT_EQ(1u, bindings.floatBindings.size());
    EXPECT_EQ(kSpeedParameter, bindings.floatBindings[0].attribute);
    // The controller's parameter 0 is fed by generic value 0.
    EXPECT_EQ(0, bindings.animationSet->m_ControllerValueMap[0]);
    EXPECT_EQ(1, bindings.animationSet->m_Clips[0].m_FloatIndex[0]);
}

// Without a controller the builder gives null, and destroying null is allowed, so a caller can
// release the result without checking it.
TEST_F(AnimationSetBindingsTest, NoControllerGivesNoBindings)
{
    kinemo::memory::KinemoAllocator heap(kMemAnimation);
    EXPECT_EQ(nullptr, BuildAnimationSetBindings(nullptr, {}, heap));
    DestroyAnimationSetBindings(nullptr, heap);
}
