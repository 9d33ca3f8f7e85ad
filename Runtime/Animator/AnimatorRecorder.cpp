// The recorder: the animator's memory flattened into one relocatable block, a copy of that block after
// every recorded step, and a recorded copy brought back over the block on a seek.
#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"
#include "Runtime/AnimationCore/Memory/InPlaceAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Runtime/Animator/Animator.h"

namespace
{
bool SameValueCounts(const kinemo::ValueArray* a, const kinemo::ValueArray* b)
{
    if (!a || !b)
        return a == b;
    return a->m_BoolCount == b->m_BoolCount && a->m_IntCount == b->m_IntCount && a->m_FloatCount == b->m_FloatCount &&
           a->m_PositionCount == b->m_PositionCount && a->m_QuaternionCount == b->m_QuaternionCount &&
           a->m_ScaleCount == b->m_ScaleCount;
}

// A recorded memory evaluates with the current controller's workspace only when it has the same state
// machines, layers and parameters; one recorded before a rebind to another controller does not.
bool HasSameShape(const kinemo::AvatarMemory& frame, const kinemo::AvatarMemory& memory)
{
    const kinemo::ControllerMemory* a = frame.m_ControllerMemory.Get();
    const kinemo::ControllerMemory* b = memory.m_ControllerMemory.Get();
    if (!a || !b)
        return a == b;
    if (a->m_StateMachineCount != b->m_StateMachineCount || a->m_LayerCount != b->m_LayerCount ||
        !SameValueCounts(a->m_Values.Get(), b->m_Values.Get()))
        return false;
    for (uint32_t i = 0; i < a->m_StateMachineCount; ++i)
        if (a->m_StateMachineMemory[i]->m_MotionSetCount != b->m_StateMachineMemory[i]->m_MotionSetCount)
            return false;
    // A snapshot with motion or a human pose only for another avatar kind.
    for (uint32_t i = 0; i < a->m_LayerCount; ++i)
    {
        const kinemo::BlendingState& x = a->m_InteruptedTransitionsBlendingStateArray[i];
        const kinemo::BlendingState& y = b->m_InteruptedTransitionsBlendingStateArray[i];
        if (x.m_MotionBlending.IsNull() != y.m_MotionBlending.IsNull() ||
            x.m_HumanPoseBlending.IsNull() != y.m_HumanPoseBlending.IsNull() ||
            !SameValueCounts(x.m_DynamicValuesBlending.Get(), y.m_DynamicValuesBlending.Get()))
            return false;
    }
    return true;
}
} // namespace

void Animator::FlattenMemory()
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    if (!set.m_AvatarMemory || set.m_FlatMemorySize != 0)
        return;
    size_t size = 0;
    kinemo::AvatarMemory* flat = kinemo::CopyBlob(*set.m_AvatarMemory, m_Allocator, size);
    if (!set.m_AvatarMemory->m_ControllerMemory.IsNull())
        kinemo::DestroyControllerMemory(set.m_AvatarMemory->m_ControllerMemory.Get(), m_Allocator);
    kinemo::DestroyAvatarMemory(set.m_AvatarMemory, m_Allocator);
    set.m_AvatarMemory = flat;
    set.m_FlatMemorySize = static_cast<uint32_t>(size);
    UpdateBoundState();
}

void Animator::StartRecording(int frameCount)
{
    if (!m_EvaluationSet.m_AvatarMemory)
        return;
    FlattenMemory();
    if (m_RecorderMode == kRecorderPlayback)
        return;
    m_Playback.Init(frameCount);
    m_RecorderMode = kRecorderRecording;
}

void Animator::SetPlaybackTime(float time)
{
    if (m_RecorderMode != kRecorderPlayback)
        return;
    SeekPlayback(time);
}

void Animator::SeekPlayback(float time)
{
    float frameTime = 0;
    size_t size = 0;
    const void* frame = m_Playback.PlayFrame(time, frameTime, &size);
    AnimatorEvaluationSet& set = m_EvaluationSet;
    if (!frame || !size || !set.m_AvatarMemory ||
        !HasSameShape(*static_cast<const kinemo::AvatarMemory*>(frame), *set.m_AvatarMemory))
    {
        m_PlaybackDeltaTime = 0;
        m_PlaybackTime = 0;
        return;
    }
    FlattenMemory();
    m_PlaybackTime = time;
    const kinemo::AvatarMemory& shown = *static_cast<const kinemo::AvatarMemory*>(frame);
    // Into the current block when the frame fits, else into a new block of the frame's size.
    kinemo::memory::InPlaceAllocator inPlace(set.m_AvatarMemory, set.m_FlatMemorySize);
    size_t copied = 0;
    kinemo::AvatarMemory* copy = kinemo::CopyBlob(shown, inPlace, copied);
    if (!copy)
    {
        m_Allocator.Deallocate(set.m_AvatarMemory);
        set.m_AvatarMemory = nullptr;
        set.m_FlatMemorySize = 0;
        UpdateBoundState();
        copy = kinemo::CopyBlob(shown, m_Allocator, copied);
    }
    if (!copy)
    {
        m_PlaybackDeltaTime = 0;
        m_PlaybackTime = 0;
        return;
    }
    set.m_AvatarMemory = copy;
    set.m_FlatMemorySize = static_cast<uint32_t>(copied);
    UpdateBoundState();
    m_PlaybackDeltaTime = time - frameTime;
}

void Animator::RecordFrame(float timeStep)
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    if (m_RecorderMode != kRecorderRecording || m_Speed < 0 || !set.m_AvatarMemory)
        return;
    // A rebuild while recording brings back a tree; the recorder keeps the flat form.
    FlattenMemory();
    m_Playback.RecordFrame(timeStep * m_Speed, set.m_AvatarMemory, set.m_FlatMemorySize);
}
