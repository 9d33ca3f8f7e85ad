/*
 * Flattens the avatar memory tree into a byte block and restores it. One traversal, VisitMemory
 * with its helpers VisitValues and VisitMask, names each region, and the function object passed in
 * decides what happens there: append, count or copy back. The block stores no counts or markers,
 * so the reader takes the layout from the destination tree, which must already be allocated.
 * Reading therefore makes two passes, one to measure and one to copy.
 */
#include "Runtime/Animator/AnimatorStateSnapshot.h"

#include <cstring>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

namespace
{
// Visits every value region of the tree in one fixed order as (address, bytes); the writer and the reader
// share it, so the two can never disagree on the layout.
template <class Visit> void VisitValues(const kinemo::ValueArray* values, Visit& visit)
{
    // An absent array adds no bytes and leaves no trace in the block. The visitor is taken by
    // non-const reference, so callers pass a named lambda rather than a temporary.
    if (!values)
        return;
    visit(values->m_BoolValues.Get(), values->m_BoolCount * sizeof(bool));
    visit(values->m_IntValues.Get(), values->m_IntCount * sizeof(int32_t));
    visit(values->m_FloatValues.Get(), values->m_FloatCount * sizeof(float));
    visit(values->m_PositionValues.Get(), values->m_PositionCount * sizeof(kinemo::float4));
    visit(values->m_QuaternionValues.Get(), values->m_QuaternionCount * sizeof(kinemo::float4));
    visit(values->m_ScaleValues.Get(), values->m_ScaleCount * sizeof(kinemo::float4));
}

template <class Visit> void VisitMask(const kinemo::ValueArrayMask* mask, Visit& visit)
{
    // Mask counts serve directly as byte sizes, which holds only while a mask entry is one byte
    // wide.
    if (!mask)
        return;
    visit(mask->m_BoolValues.Get(), mask->m_BoolCount);
    visit(mask->m_IntValues.Get(), mask->m_IntCount);
    visit(mask->m_FloatValues.Get(), mask->m_FloatCount);
    visit(mask->m_PositionValues.Get(), mask->m_PositionCount);
    visit(mask->m_QuaternionValues.Get(), mask->m_QuaternionCount);
    visit(mask->m_ScaleValues.Get(), mask->m_ScaleCount);
}

template <class Visit> void VisitMemory(const kinemo::AvatarMemory& memory, Visit& visit)
{
    visit(&memory.m_AvatarX, sizeof memory.m_AvatarX);
    visit(&memory.m_LeftFootX, sizeof memory.m_LeftFootX);
    visit(&memory.m_RightFootX, sizeof memory.m_RightFootX);
    visit(&memory.m_Pivot, sizeof memory.m_Pivot);
    visit(&memory.m_PivotWeight, sizeof memory.m_PivotWeight);
    visit(&memory.m_FirstEval, sizeof memory.m_FirstEval);
    visit(&memory.m_SkeletonPoseOutputReady, sizeof memory.m_SkeletonPoseOutputReady);
    const kinemo::ControllerMemory* controller = memory.m_ControllerMemory.Get();
    if (!controller)
        return;
    for (uint32_t i = 0; i < controller->m_StateMachineCount; ++i)
    {
        const kinemo::StateMachineMemory* machine = controller->m_StateMachineMemory[i].Get();
        // A missing machine is skipped when writing, measuring and copying alike, so the offsets
        // after it still agree.
        if (!machine)
            continue;
        // The scalar fields after the auto-weight pointer, up to the end of the record.
        const uint8_t* first = reinterpret_cast<const uint8_t*>(&machine->m_CurrentStateIndex);
        // Depends on member order: a pointer declared after m_CurrentStateIndex would be saved as
        // a raw address and later restored stale. With that field at offset 16 of an 80-byte
        // record, 64 bytes are visited.
        visit(first, sizeof *machine - static_cast<size_t>(first - reinterpret_cast<const uint8_t*>(machine)));
        visit(machine->m_MotionSetAutoWeightArray.Get(), machine->m_MotionSetCount * sizeof(float));
    }
    for (uint32_t layer = 0; layer < controller->m_LayerCount; ++layer)
    {
        if (controller->m_InteruptedTransitionsBlendingStateArray.IsNull())
            break;
        const kinemo::BlendingState& blending = controller->m_InteruptedTransitionsBlendingStateArray[layer];
        // The motion and pose records of this layer are copied whole, so they too must stay free
        // of pointers.
        VisitValues(blending.m_DynamicValuesBlending.Get(), visit);
        VisitMask(blending.m_DynamicValuesBlendingMask.Get(), visit);
        if (const kinemo::MotionOutput* motion = blending.m_MotionBlending.Get())
            visit(motion, sizeof *motion);
        if (const kinemo::HumanPose* pose = blending.m_HumanPoseBlending.Get())
            visit(pose, sizeof *pose);
        visit(&blending.m_BlendFactor, sizeof blending.m_BlendFactor);
    }
    visit(controller->m_LayerWeights.Get(), controller->m_LayerCount * sizeof(float));
    VisitValues(controller->m_Values.Get(), visit);
}
} // namespace

void WriteAnimatorStateSnapshot(const kinemo::AvatarMemory& memory, std::vector<uint8_t>& bytes)
{
    // Clearing keeps the vector's capacity, so a buffer reused for another snapshot of the same
    // size needs no new allocation.
    bytes.clear();
    auto append = [&bytes](const void* address, size_t size)
    {
        if (address && size)
            bytes.insert(bytes.end(), static_cast<const uint8_t*>(address),
                         static_cast<const uint8_t*>(address) + size);
    };
    VisitMemory(memory, append);
}

bool ReadAnimatorStateSnapshot(const void* bytes, size_t size, kinemo::AvatarMemory& memory)
{
    size_t expected = 0;
    auto measure = [&expected](const void* address, size_t count)
    {
        if (address)
            expected += count;
    };
    // Measuring comes first so that a refused block has not overwritten anything.
    VisitMemory(memory, measure);
    if (!bytes || expected != size)
        return false;
    const uint8_t* cursor = static_cast<const uint8_t*>(bytes);
    // The visitor hands out const addresses of the caller's own, writable memory.
    auto copyBack = [&cursor](const void* address, size_t count)
    {
        if (!address || !count)
            return;
        // The block is packed without alignment: after three bools the next region starts three
        // bytes further on. Hence memcpy instead of a typed read.
        std::memcpy(const_cast<void*>(address), cursor, count);
        cursor += count;
    };
    VisitMemory(memory, copyBack);
    return true;
}
