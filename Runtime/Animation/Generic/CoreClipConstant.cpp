/*
 * Builds the runtime form of a stored animation clip and destroys it again. Creation allocates up
 * to three blocks, fills them field by field and validates the result last; if a step fails it
 * returns null with its blocks released. The curve data is shared, not copied: the new clip points
 * at the stored one's arrays, which must therefore outlive it. Poses, the index array and the
 * value deltas are copied.
 */
#include "Runtime/Animation/Generic/CoreClipConstant.h"

#include <new>

#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"

namespace
{
void CopyHand(const ClipHandPose& from, kinemo::HandPose& to)
{
    to.m_GrabX = from.m_GrabX;
    // Two bounds apply: the fixed room in the target and the length actually stored. If 5 entries
    // are stored and there is room for more, entries 0 to 4 are filled and the rest keep their
    // constructed values.
    for (uint32_t i = 0; i < kClipHandDoFCount && i < from.m_DoFArray.size; ++i)
        to.m_DoFArray[i] = from.m_DoFArray[i];
    to.m_Override = from.m_Override;
    to.m_CloseOpen = from.m_CloseOpen;
    to.m_InOut = from.m_InOut;
    to.m_Grab = from.m_Grab;
}

void CopyPose(const ClipHumanPose& from, kinemo::HumanPose& to)
{
    to.m_RootX = from.m_RootX;
    to.m_LookAtPosition = from.m_LookAtPosition;
    to.m_LookAtWeight = from.m_LookAtWeight;
    for (uint32_t g = 0; g < kClipGoalCount && g < from.m_GoalArray.size; ++g)
    {
        to.m_GoalArray[g].m_X = from.m_GoalArray[g].m_X;
        to.m_GoalArray[g].m_WeightT = from.m_GoalArray[g].m_WeightT;
        to.m_GoalArray[g].m_WeightR = from.m_GoalArray[g].m_WeightR;
    }
    CopyHand(from.m_LeftHandPose, to.m_LeftHandPose);
    CopyHand(from.m_RightHandPose, to.m_RightHandPose);
    for (uint32_t i = 0; i < kClipBodyDoFCount && i < from.m_DoFArray.size; ++i)
        to.m_DoFArray[i] = from.m_DoFArray[i];
}

// Takes over only pointers, sizes and sampling settings, so the cost does not grow with the length
// of the clip. DestroyCoreClipConstant accordingly leaves these arrays alone.
void ShareClip(const ClipData& from, kinemo::Clip& to)
{
    to.m_StreamedClip.dataSize = from.m_StreamedClip.dataSize;
    to.m_StreamedClip.data.Set(from.m_StreamedClip.data.Get());
    to.m_StreamedClip.curveCount = from.m_StreamedClip.curveCount;
    to.m_DenseClip.m_FrameCount = from.m_DenseClip.m_FrameCount;
    to.m_DenseClip.m_CurveCount = from.m_DenseClip.m_CurveCount;
    to.m_DenseClip.m_SampleRate = from.m_DenseClip.m_SampleRate;
    to.m_DenseClip.m_BeginTime = from.m_DenseClip.m_BeginTime;
    to.m_DenseClip.m_SampleArraySize = from.m_DenseClip.m_SampleArraySize;
    to.m_DenseClip.m_SampleArray.Set(from.m_DenseClip.m_SampleArray.Get());
    to.m_ConstantClip.dataSize = from.m_ConstantClip.dataSize;
    to.m_ConstantClip.data.Set(from.m_ConstantClip.data.Get());
    to.m_Binding.Set(from.m_Binding.Get());
}
} // namespace

kinemo::ClipMuscleConstant* CreateCoreClipConstant(const ClipMuscleConstant& clip, const char* clipName,
                                                   kinemo::memory::Allocator& allocator)
{
    if (clip.m_Clip.IsNull())
        return nullptr;
    void* constantMemory = allocator.Allocate(sizeof(kinemo::ClipMuscleConstant), alignof(kinemo::ClipMuscleConstant));
    void* clipMemory = allocator.Allocate(sizeof(kinemo::Clip), alignof(kinemo::Clip));
    // A missing delta array counts as length 0 whatever the stored count says. The null block that
    // follows is then no allocation failure, which is why the check below tests deltaCount first.
    const uint32_t deltaCount = clip.m_ValueArrayDelta.IsNull() ? 0 : clip.m_ValueArrayDeltaCount;
    void* deltaMemory =
        deltaCount ? allocator.Allocate(sizeof(kinemo::ValueDelta) * deltaCount, alignof(kinemo::ValueDelta)) : nullptr;
    if (!constantMemory || !clipMemory || (deltaCount && !deltaMemory))
    {
        // Any of the three may be null here, so this relies on Deallocate accepting null. Nothing
        // has been constructed yet, so releasing the raw memory is enough.
        allocator.Deallocate(constantMemory);
        allocator.Deallocate(clipMemory);
        allocator.Deallocate(deltaMemory);
        return nullptr;
    }
    // Constructed before any field is set, because the loops over short stored arrays leave the
    // constructor's values in the entries they do not reach.
    kinemo::ClipMuscleConstant* constant = new (constantMemory) kinemo::ClipMuscleConstant();
    kinemo::Clip* core = new (clipMemory) kinemo::Clip();
    ShareClip(*clip.m_Clip, *core);
    constant->m_Clip.Set(core);
    CopyPose(clip.m_DeltaPose, constant->m_DeltaPose);
    constant->m_StartX = clip.m_StartX;
    constant->m_LeftFootStartX = clip.m_LeftFootStartX;
    constant->m_RightFootStartX = clip.m_RightFootStartX;
    constant->m_MotionStartX = clip.m_MotionStartX;
    constant->m_MotionStopX = clip.m_MotionStopX;
    constant->m_AverageSpeed = clip.m_AverageSpeed;
    constant->m_StartTime = clip.m_StartTime;
    constant->m_StopTime = clip.m_StopTime;
    constant->m_OrientationOffsetY = clip.m_OrientationOffsetY;
    constant->m_Level = clip.m_Level;
    constant->m_CycleOffset = clip.m_CycleOffset;
    constant->m_AverageAngularSpeed = clip.m_AverageAngularSpeed;
    // A short stored index array leaves the rest unbound.
    for (uint32_t i = 0; i < kClipIndexArrayCount && i < clip.m_IndexArray.size; ++i)
        constant->m_IndexArray[i] = clip.m_IndexArray[i];
    kinemo::ValueDelta* deltas = static_cast<kinemo::ValueDelta*>(deltaMemory);
    for (uint32_t i = 0; i < deltaCount; ++i)
    {
        deltas[i].m_Start = clip.m_ValueArrayDelta[i].m_Start;
        deltas[i].m_Stop = clip.m_ValueArrayDelta[i].m_Stop;
    }
    // Stores the adjusted count, not the clip's own, so that a null delta pointer goes with a
    // count of 0.
    constant->m_ValueArrayDeltaCount = deltaCount;
    constant->m_ValueArrayDelta.Set(deltas);
    constant->m_Mirror = clip.m_Mirror;
    constant->m_LoopTime = clip.m_LoopTime;
    constant->m_LoopBlend = clip.m_LoopBlend;
    constant->m_LoopBlendOrientation = clip.m_LoopBlendOrientation;
    constant->m_LoopBlendPositionY = clip.m_LoopBlendPositionY;
    constant->m_LoopBlendPositionXZ = clip.m_LoopBlendPositionXZ;
    constant->m_KeepOriginalOrientation = clip.m_KeepOriginalOrientation;
    constant->m_KeepOriginalPositionY = clip.m_KeepOriginalPositionY;
    constant->m_KeepOriginalPositionXZ = clip.m_KeepOriginalPositionXZ;
    constant->m_HeightFromFeet = clip.m_HeightFromFeet;
    // Validation needs the filled constant, so it comes last. By now the other blocks hang off the
    // constant, and the ordinary destroy function can release them with it.
    if (!kinemo::ValidateClipMuscleConstant(*constant, clipName))
    {
        DestroyCoreClipConstant(constant, allocator);
        return nullptr;
    }
    return constant;
}

void DestroyCoreClipConstant(kinemo::ClipMuscleConstant* constant, kinemo::memory::Allocator& allocator)
{
    if (!constant)
        return;
    // Both pointers are read from the constant, so these blocks go before its destructor runs and
    // its own memory is released. The allocator has to be the one used at creation.
    allocator.Deallocate(constant->m_ValueArrayDelta.Get());
    allocator.Deallocate(constant->m_Clip.Get());
    constant->~ClipMuscleConstant();
    allocator.Deallocate(constant);
}
