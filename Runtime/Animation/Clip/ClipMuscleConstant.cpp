/*
 * Defines the stored layout of the runtime clip, from ClipMuscleConstant down through its poses
 * and the sampled data. Plain members go through TRANSFER, while data reached by an OffsetPtr goes
 * through the blob helpers, with a separate count member for arrays. The order of the lines is the
 * layout, so it has to change together with the stored version.
 */
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

template <class TransferFunction> void ClipHumanGoal::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_X);
    TRANSFER(m_WeightT);
    TRANSFER(m_WeightR);
}

template <class TransferFunction> void ClipHandPose::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_GrabX);
    TRANSFER(m_DoFArray);
    TRANSFER(m_Override);
    TRANSFER(m_CloseOpen);
    TRANSFER(m_InOut);
    TRANSFER(m_Grab);
}

template <class TransferFunction> void ClipHumanPose::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_RootX);
    TRANSFER(m_LookAtPosition);
    TRANSFER(m_LookAtWeight);
    TRANSFER(m_GoalArray);
    TRANSFER(m_LeftHandPose);
    TRANSFER(m_RightHandPose);
    TRANSFER(m_DoFArray);
}

template <class TransferFunction> void ClipStreamedData::Transfer(TransferFunction& transfer)
{
    // The array's length lives in dataSize, which is handed over with the pointer and has no line
    // of its own.
    kinemo::TransferBlobArray(transfer, data, dataSize, "data");
    TRANSFER(curveCount);
}

template <class TransferFunction> void ClipDenseData::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_FrameCount);
    TRANSFER(m_CurveCount);
    TRANSFER(m_SampleRate);
    TRANSFER(m_BeginTime);
    // The array carries its own count in m_SampleArraySize; nothing here compares it with the
    // frame and curve counts.
    kinemo::TransferBlobArray(transfer, m_SampleArray, m_SampleArraySize, "m_SampleArray");
}

template <class TransferFunction> void ClipConstantData::Transfer(TransferFunction& transfer)
{
    kinemo::TransferBlobArray(transfer, data, dataSize, "data");
}

template <class TransferFunction> void ClipData::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_StreamedClip);
    TRANSFER(m_DenseClip);
    TRANSFER(m_ConstantClip);
    kinemo::TransferOffsetPtr(transfer, m_Binding, "m_Binding");
}

template <class TransferFunction> void ClipMuscleConstant::Transfer(TransferFunction& transfer)
{
    // The version is set before the first field is transferred.
    transfer.SetVersion(2);
    TRANSFER(m_DeltaPose);
    TRANSFER(m_StartX);
    TRANSFER(m_LeftFootStartX);
    TRANSFER(m_RightFootStartX);
    TRANSFER(m_MotionStartX);
    TRANSFER(m_MotionStopX);
    TRANSFER(m_AverageSpeed);
    kinemo::TransferOffsetPtr(transfer, m_Clip, "m_Clip");
    // AnimationClip::GetLength subtracts these two for clips that are not legacy; the defaults of
    // 0 and 1 give a new record a length of one second.
    TRANSFER(m_StartTime);
    TRANSFER(m_StopTime);
    TRANSFER(m_OrientationOffsetY);
    TRANSFER(m_Level);
    TRANSFER(m_CycleOffset);
    TRANSFER(m_AverageAngularSpeed);
    TRANSFER(m_IndexArray);
    kinemo::TransferBlobArray(transfer, m_ValueArrayDelta, m_ValueArrayDeltaCount, "m_ValueArrayDelta");
    // The ten flags are stored back to back, and the closing Align pads after the last, so a new
    // flag belongs before that call.
    TRANSFER(m_Mirror);
    TRANSFER(m_LoopTime);
    TRANSFER(m_LoopBlend);
    TRANSFER(m_LoopBlendOrientation);
    TRANSFER(m_LoopBlendPositionY);
    TRANSFER(m_LoopBlendPositionXZ);
    TRANSFER(m_KeepOriginalOrientation);
    TRANSFER(m_KeepOriginalPositionY);
    TRANSFER(m_KeepOriginalPositionXZ);
    TRANSFER(m_HeightFromFeet);
    transfer.Align();
}

// ClipValueDelta needs no line here because its Transfer is defined in the header.
NORVO_INSTANTIATE_SERIALIZE(ClipHumanGoal)
NORVO_INSTANTIATE_SERIALIZE(ClipHandPose)
NORVO_INSTANTIATE_SERIALIZE(ClipHumanPose)
NORVO_INSTANTIATE_SERIALIZE(ClipStreamedData)
NORVO_INSTANTIATE_SERIALIZE(ClipDenseData)
NORVO_INSTANTIATE_SERIALIZE(ClipConstantData)
NORVO_INSTANTIATE_SERIALIZE(ClipData)
NORVO_INSTANTIATE_SERIALIZE(ClipMuscleConstant)
