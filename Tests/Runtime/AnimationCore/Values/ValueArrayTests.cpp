/*
 * Checks how value arrays, their constants and their masks are laid out, copied and combined. A
 * constant gives each entry an index within the storage of its kind, and arrays and masks are
 * sized from that constant. The heap test destroys what it creates; the chain tests make no such
 * calls.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Tests/Runtime/AnimationCore/Support/KinemoExpect.h"

namespace
{
using namespace kinemo;

TEST(KinemoValueArray, SlotsCountPerStorageKindWithTriggersAsBools)
{
    memory::KinemoAllocator heap(kMemAnimation);
    const uint32_t kinds[] = {kFloatValue, kTriggerValue, kBoolValue, kIntValue, kFloatValue, 2, 5, kNoneValue};
    ValueArrayConstant* constant = CreateValueArrayConstantFromKinds(kinds, 8, heap);
    // Each storage counts by itself: the trigger and the bool share one and get 0 and 1, the two
    // floats get 0 and 1. The last three entries get 0 and add nothing to the counts below.
    const uint32_t expectedIndex[] = {0, 0, 1, 0, 1, 0, 0, 0};
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(expectedIndex[i], constant->m_ValueArray[i].m_Index) << i;
    ValueArray* values = CreateValueArray(*constant, heap);
    EXPECT_EQ(2u, values->m_BoolCount);
    EXPECT_EQ(1u, values->m_IntCount);
    EXPECT_EQ(2u, values->m_FloatCount);
    EXPECT_EQ(0u, values->m_PositionCount);
    // A kind without entries has a null array, so its count has to be checked before indexing.
    EXPECT_TRUE(values->m_PositionValues.IsNull());
    DestroyValueArray(values, heap);
    DestroyValueArrayConstant(constant, heap);
    DestroyValueArray(nullptr, heap);
    DestroyValueArrayConstant(nullptr, heap);
}

TEST(KinemoValueArray, AFreshArrayHoldsIdentityRotationsAndUnitScales)
{
    memory::ChainedAllocator chain(4096);
    const uint32_t kinds[] = {kPositionValue, kQuaternionValue, kScaleValue};
    ValueArray* values = CreateValueArray(*CreateValueArrayConstantFromKinds(kinds, 3, chain), chain);
    ExpectFloat4Near(float4(0, 0, 0, 0), values->m_PositionValues[0], 0);
    ExpectFloat4Near(float4(0, 0, 0, 1), values->m_QuaternionValues[0], 0);
    ExpectFloat4Near(float4(1, 1, 1, 1), values->m_ScaleValues[0], 0);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(values->m_QuaternionValues.Get()) % 16);
}

TEST(KinemoValueArray, ConstantsOfOneKindCloneAndLookUpByFirstId)
{
    memory::ChainedAllocator chain(4096);
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatValue, 4, chain);
    EXPECT_EQ(3u, constant->m_ValueArray[3].m_Index);
    EXPECT_EQ(uint32_t(kFloatValue), constant->m_ValueArray[3].m_Type);
    // The same id twice makes the lookup's order visible: the entry at 1 wins over the one at 3.
    constant->m_ValueArray[1].m_ID = 77;
    constant->m_ValueArray[3].m_ID = 77;
    EXPECT_EQ(1, FindValueIndex(constant, 77));
    // An unknown id, a null constant and an empty one all answer -1, so the result must be tested
    // before it is used as an index.
    EXPECT_EQ(-1, FindValueIndex(constant, 78));
    EXPECT_EQ(-1, FindValueIndex(nullptr, 77));
    ValueArrayConstant* empty = CreateValueArrayConstant(kIntValue, 0, chain);
    EXPECT_TRUE(empty->m_ValueArray.IsNull());
    EXPECT_EQ(-1, FindValueIndex(empty, 0));

    // Cloning with count 2 takes the first two of four entries, so the id at 1 comes along and the
    // one at 3 does not.
    ValueArrayConstant* clone = CloneValueArrayConstant(*constant, 2, chain);
    ASSERT_EQ(2u, clone->m_Count);
    EXPECT_EQ(77u, clone->m_ValueArray[1].m_ID);
}

// Source layout: float id 1, position id 2, int id 3. Destination: int id 3, float id 2 (kind differs
// from the source's id 2), float id 1.
struct MapFixture
{
    memory::ChainedAllocator chain{4096};
    ValueArrayConstant* source;
    ValueArrayConstant* destination;
    ValueArray* sourceValues;
    ValueArray* destinationValues;

    MapFixture()
    {
        const uint32_t sourceKinds[] = {kFloatValue, kPositionValue, kIntValue};
        const uint32_t destinationKinds[] = {kIntValue, kFloatValue, kFloatValue};
        source = CreateValueArrayConstantFromKinds(sourceKinds, 3, chain);
        destination = CreateValueArrayConstantFromKinds(destinationKinds, 3, chain);
        sourceValues = CreateValueArray(*source, chain);
        destinationValues = CreateValueArray(*destination, chain);
        sourceValues->m_FloatValues[0] = 1.5f;
        sourceValues->m_PositionValues[0] = float4(1, 2, 3, 0);
        sourceValues->m_IntValues[0] = 42;
    }
};

TEST(KinemoValueArray, MapCopiesSkipEntriesOfDifferentKinds)
{
    MapFixture f;
    // Indexed by destination entry, giving the source entry. Destination 0 takes the int 42 from
    // source 2; destination 1 points at a position and, being a float, stays 0; destination 2
    // takes 1.5 from source 0 into float slot 1.
    const int32_t byDestination[] = {2, 1, 0};
    CopyValueArrayByDestinationMap(*f.source, *f.sourceValues, *f.destination, *f.destinationValues, byDestination);
    EXPECT_EQ(42, f.destinationValues->m_IntValues[0]);
    EXPECT_EQ(0.0f, f.destinationValues->m_FloatValues[0]);
    EXPECT_EQ(1.5f, f.destinationValues->m_FloatValues[1]);

    MapFixture g;
    // The other direction: indexed by source entry, giving the destination entry, with -1 for a
    // source that goes nowhere.
    const int32_t bySource[] = {2, -1, 0};
    CopyValueArrayBySourceMap(*g.source, *g.sourceValues, *g.destination, *g.destinationValues, bySource);
    EXPECT_EQ(42, g.destinationValues->m_IntValues[0]);
    EXPECT_EQ(1.5f, g.destinationValues->m_FloatValues[1]);
}

TEST(KinemoValueArray, CopyTakesTheShorterCountPerKind)
{
    memory::ChainedAllocator chain(4096);
    ValueArray* three = CreateValueArray(*CreateValueArrayConstant(kFloatValue, 3, chain), chain);
    ValueArray* two = CreateValueArray(*CreateValueArrayConstant(kFloatValue, 2, chain), chain);
    for (uint32_t i = 0; i < 3; ++i)
        three->m_FloatValues[i] = float(i + 1);
    CopyValueArray(*three, *two);
    // The first two of 1, 2, 3 fit, so the last slot holds 2.
    EXPECT_EQ(2.0f, two->m_FloatValues[1]);
}

TEST(KinemoValueArrayMask, AlgebraOnEveryKindButBools)
{
    memory::ChainedAllocator chain(4096);
    const uint32_t kinds[] = {kBoolValue, kIntValue, kFloatValue, kFloatValue, kQuaternionValue};
    ValueArrayConstant* constant = CreateValueArrayConstantFromKinds(kinds, 5, chain);
    ValueArrayMask* a = CreateValueArrayMask(*constant, chain);
    ValueArrayMask* b = CreateValueArrayMask(*constant, chain);
    // Masks have no flags for bools, and a fresh mask starts with its flags at 0.
    EXPECT_EQ(0u, a->m_BoolCount);
    EXPECT_TRUE(a->m_BoolValues.IsNull());
    ASSERT_EQ(2u, a->m_FloatCount);
    EXPECT_EQ(0, a->m_FloatValues[1]);

    b->m_FloatValues[1] = 1;
    OrValueArrayMask(*a, *b);
    EXPECT_EQ(1, a->m_FloatValues[1]);
    EXPECT_EQ(0, a->m_FloatValues[0]);
    // Inverting turns the floats from (0, 1) into (1, 0) and the int and quaternion flags from 0
    // into 1.
    InvertValueArrayMask(*a);
    EXPECT_EQ(1, a->m_FloatValues[0]);
    EXPECT_EQ(0, a->m_FloatValues[1]);
    EXPECT_EQ(1, a->m_IntValues[0]);
    SetValueArrayMask(*b, 1);
    b->m_IntValues[0] = 0;
    // b is all 1 but for the int, so this clears that flag of a and keeps the others.
    AndValueArrayMask(*a, *b);
    EXPECT_EQ(0, a->m_IntValues[0]);
    EXPECT_EQ(1, a->m_QuaternionValues[0]);
    // The destination comes first here, unlike in CopyValueArray: b's 1 is overwritten by a's 0.
    CopyValueArrayMask(*b, *a);
    EXPECT_EQ(0, b->m_FloatValues[1]);

    ValueArray* source = CreateValueArray(*constant, chain);
    ValueArray* destination = CreateValueArray(*constant, chain);
    source->m_FloatValues[0] = 3;
    source->m_FloatValues[1] = 4;
    source->m_BoolValues[0] = true;
    // a's floats are (1, 0), so 3 is copied and 4 is not; the bool, which has no flag, is not
    // copied either.
    CopyValueArrayMasked(*source, *destination, *a);
    EXPECT_EQ(3.0f, destination->m_FloatValues[0]);
    EXPECT_EQ(0.0f, destination->m_FloatValues[1]);
    EXPECT_FALSE(destination->m_BoolValues[0]);
}
} // namespace
