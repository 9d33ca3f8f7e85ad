/*
 * Covers how an AnimationSet and its AnimationSetMemory are sized, laid out, filled and destroyed.
 * A test builds a controller, creates a set from it for a number of clips, writes the clip fields
 * itself where it needs them, and then creates the memory from the set. That order matters,
 * because the memory is sized from the clips found in the set at that moment. Outside the
 * alignment test, sets and memories are given back to the heap allocator they came from, while the
 * controllers of OneStateController stay in the chain.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/InPlaceAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Tests/Runtime/AnimationCore/Controller/ControllerFixture.h"
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"

namespace
{
using namespace kinemo;

// One layer, one state, whose only tree (if any) blends `leaves` leaves in 2D (all may carry weight).
ControllerConstant* OneStateController(memory::ChainedAllocator& chain, uint32_t leaves, uint32_t values)
{
    // With no leaves the state is still created, but its only tree is null. That gives the tests a
    // controller without any motion.
    BlendTreeConstant* tree = nullptr;
    if (leaves > 0)
    {
        tree = MakeLeafRow(0, leaves, chain);
        // Node gives read-only access, hence the cast. The type decides the slot count: a 1D tree
        // has at most two weighted leaves at a time, while in this 2D type all of them count.
        const_cast<BlendTreeNodeConstant&>(tree->Node(0)).m_BlendType = kFreeformCartesian2D;
    }
    StateConstant* state = CreateStateConstant(nullptr, 0, 1, true, false, 0, &tree, 1, 1, 2, 0, true, chain);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, chain);
    LayerConstant* layer = CreateLayerConstant(0, 0, chain);
    ValueArrayConstant* valueLayout = CreateValueArrayConstant(kFloatValue, values, chain);
    return CreateControllerConstant(1, &layer, 1, &machine, valueLayout, CreateValueArray(*valueLayout, chain), chain);
}

// Five leaves need 2 * 5 = 10 slots. A state without a tree still gets 2, the same as one with a
// single leaf, so the count never drops to zero.
TEST(KinemoAnimationSet, ClipSlotsAreTwiceTheMostWeightedLeaves)
{
    memory::ChainedAllocator chain(16384);
    memory::KinemoAllocator heap(kMemAnimation);
    const struct
    {
        uint32_t leaves, slots;
    } cases[] = {{0, 2}, {5, 10}, {1, 2}};
    for (const auto& c : cases)
    {
        AnimationSet* set = CreateAnimationSet(*OneStateController(chain, c.leaves, 1), 0, heap);
        EXPECT_EQ(c.slots, set->m_ClipSlotsPerLayer) << c.leaves;
        DestroyAnimationSet(set, heap);
    }
    ControllerFixture twoLayers; // 1D trees: two leaves at once
    AnimationSet* set = CreateAnimationSet(*twoLayers.controller, 4, heap);
    EXPECT_EQ(4u, set->m_ClipSlotsPerLayer);
    EXPECT_EQ(2u, set->m_LayerCount);
    DestroyAnimationSet(set, heap);
}

// An allocator that packs requests by the alignment asked for: the set's records hold pointers and
// must be asked for at the alignment of their type, not at 4.
TEST(KinemoAnimationSet, ItsRecordsAreAllocatedAtTheAlignmentOfTheirTypes)
{
    memory::ChainedAllocator chain(16384);
    alignas(16) static char buffer[4096];
    memory::InPlaceAllocator packed(buffer, sizeof(buffer));
    // Moves the next free byte to offset 4 of a buffer aligned to 16. A record requested at
    // alignment 4 would then start right there and fail the checks below wherever pointers take 8
    // bytes. Without this step it would be aligned by luck.
    ASSERT_NE(nullptr, packed.Allocate(4, 4));
    AnimationSet* set = CreateAnimationSet(*OneStateController(chain, 2, 3), 2, packed);
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(set) % alignof(AnimationSet));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(set->m_Clips) % alignof(AnimationSetClip));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(set->m_LayerMasks) % alignof(ValueArrayMask*));
    // The memory follows the set in the same buffer, so its place depends on what the set took.
    // Both live in static storage, and no destroy call is needed.
    AnimationSetMemory* memory = CreateAnimationSetMemory(*set, false, packed);
    ASSERT_NE(nullptr, memory);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(memory) % alignof(AnimationSetMemory));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(memory->m_ClipMemory) % alignof(ClipMemory*));
}

// CreateAnimationSet only makes room; binding values and clips is left to the caller. Until then
// an index of -1 means unbound and a null pointer means absent, since 0 would be a valid index.
TEST(KinemoAnimationSet, StartsEmptyWithEveryControllerValueUnbound)
{
    memory::ChainedAllocator chain(16384);
    memory::KinemoAllocator heap(kMemAnimation);
    AnimationSet* set = CreateAnimationSet(*OneStateController(chain, 2, 3), 2, heap);
    ASSERT_EQ(3u, set->m_ControllerValueCount);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(-1, set->m_ControllerValueMap[i]);
    EXPECT_EQ(-1, set->m_IntegerRemapStride);
    EXPECT_EQ(-1, set->m_GravityWeightIndex);
    EXPECT_EQ(nullptr, set->m_LayerMasks[0]);
    EXPECT_EQ(nullptr, set->m_GenericValues);
    for (uint32_t c = 0; c < 2; ++c)
    {
        EXPECT_EQ(nullptr, set->m_Clips[c].m_Constant);
        EXPECT_EQ(-1, set->m_Clips[c].m_ClipIndex);
        EXPECT_EQ(0u, set->m_Clips[c].m_CurveCount);
        EXPECT_EQ(nullptr, set->m_Clips[c].m_FloatIndex);
    }
    // What the builder fills is destroyed with the set (the address sanitizer build catches a leak).
    set->m_GenericValues = CreateValueArrayConstant(kFloatValue, 2, heap);
    // The mask takes its size from the generic values, so these have to exist first.
    set->m_LayerMasks[0] = CreateValueArrayMask(*set->m_GenericValues, heap);
    // Comes from the same heap because DestroyAnimationSet releases it through the allocator it is
    // given. The arrays of clip 0 stay null, so destruction must cope with clips that were only
    // partly filled.
    set->m_Clips[1].m_FloatIndex = static_cast<int16_t*>(heap.Allocate(4, 4));
    DestroyAnimationSet(set, heap);
}

// All clips share one output, so it must fit the largest. Clip 1 is left without a constant to
// show that a gap gets no clip memory and doesn't disturb its neighbours.
TEST(KinemoAnimationSetMemory, SizesTheSharedOutputByTheLargestClip)
{
    memory::ChainedAllocator chain(16384);
    memory::KinemoAllocator heap(kMemAnimation);
    ClipRecipe small, large;
    small.constants = {1, 2};
    large.constants = {1, 2, 3, 4, 5};
    ClipFixture a(small), b(large);
    AnimationSet* set = CreateAnimationSet(*OneStateController(chain, 0, 1), 3, heap);
    set->m_Clips[0].m_Constant = a.constant;
    set->m_Clips[0].m_CurveCount = 2;
    set->m_Clips[2].m_Constant = b.constant;
    set->m_Clips[2].m_CurveCount = 3;
    AnimationSetMemory* memory = CreateAnimationSetMemory(*set, false, heap);
    ASSERT_EQ(3u, memory->m_ClipCount);
    EXPECT_EQ(nullptr, memory->m_ClipMemory[1]);
    EXPECT_EQ(5, memory->m_ClipMemory[2]->constantCount);
    ASSERT_NE(nullptr, memory->m_ClipOutput);
    // Sampling writes all five constants of the larger clip. Index 4 is the last of them, so
    // reading 5 there shows that the output wasn't sized by the small clip, which has only two.
    SampleClip(b.clip(), ClipInput{0}, *memory->m_ClipMemory[2], *memory->m_ClipOutput);
    EXPECT_EQ(5.0f, memory->m_ClipOutput->m_Values[4]);
    DestroyAnimationSetMemory(memory, heap);
    // With the flag set, a clip's memory is sized by m_CurveCount and not by the clip itself: 3
    // constants instead of 5 for the same clip.
    memory = CreateAnimationSetMemory(*set, true, heap);
    EXPECT_EQ(3, memory->m_ClipMemory[2]->constantCount);
    DestroyAnimationSetMemory(memory, heap);
    DestroyAnimationSet(set, heap);
}

// Counts of zero give null arrays and not empty allocations, so code that walks them must go by
// the count.
TEST(KinemoAnimationSetMemory, ASetWithoutClipsHasNoOutputAndNullsAreIgnored)
{
    memory::ChainedAllocator chain(16384);
    memory::KinemoAllocator heap(kMemAnimation);
    AnimationSet* set = CreateAnimationSet(*OneStateController(chain, 0, 0), 0, heap);
    EXPECT_EQ(nullptr, set->m_Clips);
    EXPECT_EQ(nullptr, set->m_ControllerValueMap);
    AnimationSetMemory* memory = CreateAnimationSetMemory(*set, false, heap);
    EXPECT_EQ(0u, memory->m_ClipCount);
    EXPECT_EQ(nullptr, memory->m_ClipMemory);
    EXPECT_EQ(nullptr, memory->m_ClipOutput);
    DestroyAnimationSetMemory(memory, heap);
    DestroyAnimationSet(set, heap);
    // Destroying null does nothing, which lets callers clean up without first asking whether
    // creation took place.
    DestroyAnimationSetMemory(nullptr, heap);
    DestroyAnimationSet(nullptr, heap);
}
} // namespace
