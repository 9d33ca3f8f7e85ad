/*
 * Builds and frees two linked structures: an AnimationSet with tables sized from a controller and
 * a clip count, and an AnimationSetMemory with the working buffers for sampling that set's clips.
 * The set comes first, and its clip entries must be filled in before the memory is made, since the
 * buffers are sized from them. Everything comes from the allocator passed in, so the matching
 * destroy call needs that same allocator.
 */
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"

#include <algorithm>
#include <new>

#include "Runtime/AnimationCore/Clip/ClipSampling.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

namespace kinemo
{
namespace
{
// Null means either a count of 0 or a failed allocation, so callers have to look at the count as
// well. The elements are value-initialised, which makes pointer arrays start out as null.
template <class T> T* AllocateArray(memory::Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* block = allocator.Allocate(static_cast<uint32_t>(sizeof(T) * count), alignof(T));
    if (!block)
        return nullptr;
    T* items = static_cast<T*>(block);
    for (uint32_t i = 0; i < count; ++i)
        new (items + i) T();
    return items;
}

// Takes the largest number of leaves that any one blend tree can have active, over the layers with
// a valid state machine, and doubles it: trees with 1 and 3 give 6. With no active leaves found,
// the answer is 2.
uint32_t ClipSlotsPerLayer(const ControllerConstant& controller)
{
    uint32_t most = 0;
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        if (!layer || layer->m_StateMachineIndex == kNoStateMachine ||
            layer->m_StateMachineIndex >= controller.m_StateMachineCount)
            continue;
        const StateMachineConstant& machine = *controller.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const StateConstant& state = *machine.m_StateConstantArray[s].Get();
            for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
                most = std::max(most, CountMaxActiveLeaves(*state.m_BlendTreeConstantArray[t].Get()));
        }
    }
    return most == 0 ? 2 : 2 * most;
}
} // namespace

AnimationSet* CreateAnimationSet(const ControllerConstant& controller, uint32_t clipCount, memory::Allocator& allocator)
{
    AnimationSet* set = AllocateArray<AnimationSet>(allocator, 1);
    if (!set)
        return nullptr;
    set->m_ClipSlotsPerLayer = ClipSlotsPerLayer(controller);
    set->m_LayerCount = controller.m_LayerCount;
    set->m_ClipCount = clipCount;
    set->m_Clips = AllocateArray<AnimationSetClip>(allocator, clipCount);
    const ValueArrayConstant* values = controller.m_Values.Get();
    set->m_ControllerValueCount = values ? values->m_Count : 0;
    set->m_ControllerValueMap = AllocateArray<int32_t>(allocator, set->m_ControllerValueCount);
    // Value-initialised entries would be 0, which is a valid index, so they are set to -1 here.
    for (uint32_t i = 0; i < set->m_ControllerValueCount; ++i)
        set->m_ControllerValueMap[i] = -1;
    set->m_LayerMasks = AllocateArray<ValueArrayMask*>(allocator, set->m_LayerCount);
    if ((clipCount && !set->m_Clips) || (set->m_ControllerValueCount && !set->m_ControllerValueMap) ||
        (set->m_LayerCount && !set->m_LayerMasks))
    {
        // The set may be half built at this point, which is why DestroyAnimationSet tests
        // m_LayerMasks and m_Clips before walking them.
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (!set)
        return;
    if (set->m_LayerMasks)
        for (uint32_t l = 0; l < set->m_LayerCount; ++l)
            DestroyValueArrayMask(set->m_LayerMasks[l], allocator);
    for (uint32_t c = 0; set->m_Clips && c < set->m_ClipCount; ++c)
    {
        AnimationSetClip& clip = set->m_Clips[c];
        // The index arrays belong to the set and must go before the clip array that holds their
        // pointers. The entry's m_Constant is not released here.
        allocator.Deallocate(clip.m_PositionIndex);
        allocator.Deallocate(clip.m_QuaternionIndex);
        allocator.Deallocate(clip.m_ScaleIndex);
        allocator.Deallocate(clip.m_FloatIndex);
        allocator.Deallocate(clip.m_IntIndex);
    }
    allocator.Deallocate(set->m_Clips);
    allocator.Deallocate(set->m_ControllerValueMap);
    allocator.Deallocate(set->m_LayerMasks);
    DestroyValueArrayConstant(set->m_GenericValues, allocator);
    allocator.Deallocate(set);
}

AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, bool boundCurvesOnly,
                                             memory::Allocator& allocator)
{
    AnimationSetMemory* memory = AllocateArray<AnimationSetMemory>(allocator, 1);
    if (!memory)
        return nullptr;
    // Kept here so that DestroyAnimationSetMemory can walk the array without the set.
    memory->m_ClipCount = set.m_ClipCount;
    memory->m_ClipMemory = AllocateArray<ClipMemory*>(allocator, set.m_ClipCount);
    int largest = 0;
    for (uint32_t c = 0; memory->m_ClipMemory && c < set.m_ClipCount; ++c)
    {
        const AnimationSetClip& entry = set.m_Clips[c];
        // Entries without clip data keep a null slot, so that indices in m_ClipMemory still match
        // those in m_Clips.
        if (!entry.m_Constant || entry.m_Constant->m_Clip.IsNull())
            continue;
        int count = boundCurvesOnly ? static_cast<int>(entry.m_CurveCount) : GetClipCurveCount(*entry.m_Constant);
        memory->m_ClipMemory[c] = CreateClipMemory(*entry.m_Constant->m_Clip, count, allocator);
        largest = std::max(largest, count);
    }
    // One output buffer serves all the clips, so it is sized for the largest: curve counts of 12,
    // 40 and 7 give 40. It holds the result of one clip at a time.
    memory->m_ClipOutput = CreateClipOutput(largest, allocator);
    return memory;
}

void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator)
{
    if (!memory)
        return;
    for (uint32_t c = 0; memory->m_ClipMemory && c < memory->m_ClipCount; ++c)
        DestroyClipMemory(memory->m_ClipMemory[c], allocator);
    allocator.Deallocate(memory->m_ClipMemory);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    allocator.Deallocate(memory);
}
} // namespace kinemo
