// The controller parameters by id, read and written in the live controller memory. A parameter a clip
// curve drives belongs to the evaluation: scripts may read it but not write it.
#include <cmath>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/Animator.h"

namespace
{
// Triggers share the bool array, so GetBool and SetBool serve both kinds.
bool IsBoolKind(uint32_t kind)
{
    return kind == kinemo::kBoolValue || kind == kinemo::kTriggerValue;
}
} // namespace

kinemo::ValueArray* Animator::ParameterValues() const
{
    return IsInitialized() ? m_EvaluationSet.m_AvatarMemory->m_ControllerMemory->m_Values.Get() : nullptr;
}

// On success, entry is the parameter's index in the controller constant's value table, not its
// place in the typed value arrays. The playback test comes first, so a write during playback
// reports that even on an animator that is not initialized.
int Animator::FindParameter(uint32_t id, bool write, int& entry) const
{
    entry = -1;
    // Recording refuses writes only while running backwards: at speed 1 a write passes, at speed
    // -1 it is rejected. Reads are not affected by the recorder.
    if (write && (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_Speed < 0)))
        return kAnimatorInPlaybackMode;
    // The values can be null even on an initialized animator, hence the second test; the getters
    // and setters dereference them after kParameterOK.
    if (!IsInitialized() || !ParameterValues())
        return kAnimatorNotInitialized;
    entry = kinemo::FindValueIndex(m_EvaluationSet.m_ControllerConstant->m_Values.Get(), id);
    if (entry < 0)
        return kParameterDoesNotExist;
    if (write && IsParameterControlledByCurve(id) == kParameterIsControlledByCurve)
        return kParameterIsControlledByCurve;
    return kParameterOK;
}

int Animator::IsParameterControlledByCurve(uint32_t id) const
{
    if (!IsInitialized())
        return kAnimatorNotInitialized;
    const int entry = kinemo::FindValueIndex(m_EvaluationSet.m_ControllerConstant->m_Values.Get(), id);
    if (entry < 0)
        return kParameterDoesNotExist;
    const kinemo::AnimationSet* bindings = m_EvaluationSet.m_AnimationSetBindings;
    // The map has one slot per parameter, with -1 for no curve. With the map {-1, 4}, entry 0 is
    // free, entry 1 is driven, and entry 2 lies past the count and is treated as free.
    if (bindings && bindings->m_ControllerValueMap && static_cast<uint32_t>(entry) < bindings->m_ControllerValueCount &&
        bindings->m_ControllerValueMap[entry] != -1)
        return kParameterIsControlledByCurve;
    return kParameterOK;
}

namespace
{
// The entry must come from a FindParameter call that returned kParameterOK.
const kinemo::ValueConstant& Entry(const kinemo::ControllerConstant& controller, int entry)
{
    return controller.m_Values->m_ValueArray[entry];
}
} // namespace

int Animator::GetFloat(uint32_t id, float& value) const
{
    // Set before any check, so the caller reads 0 on every failure.
    value = 0;
    int entry;
    int status = FindParameter(id, false, entry);
    if (status != kParameterOK)
        return status;
    const kinemo::ValueConstant& constant = Entry(*m_EvaluationSet.m_ControllerConstant, entry);
    const kinemo::ValueArray& values = *ParameterValues();
    // m_Index counts within one type: for a float, a bool and another float, the indices are 0, 0
    // and 1. An index past the float array is reported as a type mismatch too.
    if (constant.m_Type != kinemo::kFloatValue || constant.m_Index >= values.m_FloatCount)
        return kParameterTypeMismatch;
    value = values.m_FloatValues[constant.m_Index];
    return kParameterOK;
}

// There is no conversion between types: setting an integer parameter through here fails and leaves
// it unchanged.
int Animator::SetFloat(uint32_t id, float value)
{
    int entry;
    int status = FindParameter(id, true, entry);
    if (status != kParameterOK)
        return status;
    const kinemo::ValueConstant& constant = Entry(*m_EvaluationSet.m_ControllerConstant, entry);
    kinemo::ValueArray& values = *ParameterValues();
    if (constant.m_Type != kinemo::kFloatValue || constant.m_Index >= values.m_FloatCount)
        return kParameterTypeMismatch;
    values.m_FloatValues[constant.m_Index] = value;
    return kParameterOK;
}

// Moves the value by the fraction dt / (dt + dampTime) of the remaining distance, which stays
// below 1, so it approaches the target without overshooting. From 0 towards 10 with both times
// 0.1, one call gives 5 and the next 7.5.
int Animator::SetFloatDamp(uint32_t id, float value, float dampTime, float deltaTime)
{
    // Written as a negation so that NaN, like zero or a negative time, sets the value at once.
    if (!(dampTime > 0))
        return SetFloat(id, value);
    float current = 0;
    // The status can be ignored: whatever makes this read fail makes the SetFloat below fail too,
    // and that status is returned.
    GetFloat(id, current);
    // A negative delta would turn the fraction around: -0.05 with a damp time of 0.1 gives -1,
    // moving away from the target.
    const float dt = std::fabs(deltaTime);
    return SetFloat(id, current + dt * (value - current) / (dt + dampTime));
}

int Animator::GetInteger(uint32_t id, int& value) const
{
    value = 0;
    int entry;
    int status = FindParameter(id, false, entry);
    if (status != kParameterOK)
        return status;
    const kinemo::ValueConstant& constant = Entry(*m_EvaluationSet.m_ControllerConstant, entry);
    const kinemo::ValueArray& values = *ParameterValues();
    if (constant.m_Type != kinemo::kIntValue || constant.m_Index >= values.m_IntCount)
        return kParameterTypeMismatch;
    value = values.m_IntValues[constant.m_Index];
    return kParameterOK;
}

// Follows the same path as SetFloat, but on the integer array with its own index range.
int Animator::SetInteger(uint32_t id, int value)
{
    int entry;
    int status = FindParameter(id, true, entry);
    if (status != kParameterOK)
        return status;
    const kinemo::ValueConstant& constant = Entry(*m_EvaluationSet.m_ControllerConstant, entry);
    kinemo::ValueArray& values = *ParameterValues();
    if (constant.m_Type != kinemo::kIntValue || constant.m_Index >= values.m_IntCount)
        return kParameterTypeMismatch;
    values.m_IntValues[constant.m_Index] = value;
    return kParameterOK;
}

// Reading a trigger leaves it set; nothing is consumed here.
int Animator::GetBool(uint32_t id, bool& value) const
{
    value = false;
    int entry;
    int status = FindParameter(id, false, entry);
    if (status != kParameterOK)
        return status;
    const kinemo::ValueConstant& constant = Entry(*m_EvaluationSet.m_ControllerConstant, entry);
    const kinemo::ValueArray& values = *ParameterValues();
    if (!IsBoolKind(constant.m_Type) || constant.m_Index >= values.m_BoolCount)
        return kParameterTypeMismatch;
    value = values.m_BoolValues[constant.m_Index];
    return kParameterOK;
}

// On a trigger, true raises it and false clears it.
int Animator::SetBool(uint32_t id, bool value)
{
    int entry;
    int status = FindParameter(id, true, entry);
    if (status != kParameterOK)
        return status;
    const kinemo::ValueConstant& constant = Entry(*m_EvaluationSet.m_ControllerConstant, entry);
    kinemo::ValueArray& values = *ParameterValues();
    if (!IsBoolKind(constant.m_Type) || constant.m_Index >= values.m_BoolCount)
        return kParameterTypeMismatch;
    values.m_BoolValues[constant.m_Index] = value;
    return kParameterOK;
}

// Does nothing while recording, so a running recording is not cut off. Once in playback,
// FindParameter turns every parameter write away.
void Animator::StartPlayback()
{
    if (m_RecorderMode != kRecorderRecording)
        m_RecorderMode = kRecorderPlayback;
}
