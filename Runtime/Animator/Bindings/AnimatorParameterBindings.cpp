// The parameter calls of NorvoEngine.Animator, by name and by id. A name hashes as StringToHash does;
// a failed call changes nothing, raises nothing and, while the animator's logWarnings is set, warns once
// per animator and parameter.
#include <string>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
// Resolves the animator for the parameter calls below, which come in pairs, one taking a name and
// one an id. Each pair turns its key into a Parameter through ByName or ByID and then shares one
// helper per value type. The getters and setters pass the animator's status code to Report, which
// decides whether to warn. When no animator results, getters return zero or false and setters do
// nothing.
Animator* ParameterOwner(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Animator>(self);
}

// A name and its hash; the name is what a warning shows.
struct Parameter
{
    // Key for the animator's lookup and for its record of warnings already given.
    uint32_t id;
    // The script's own text for a call by name, or the decimal id for a call by id.
    std::string name;
};

Parameter ByName(ScriptingString* name)
{
    // A null name becomes id 0 with empty text and takes the normal path, so it is never converted
    // or hashed.
    if (!name)
        return {0, std::string()};
    std::string text = MonoStringToCpp(name);
    // The hash covers the converted bytes without the terminator. It must stay equal to
    // StringToHash, or a name and its precomputed id would reach different parameters.
    return {CrcFinish(CrcUpdate(CrcInit(), text.data(), text.size())), text};
}

Parameter ByID(int id)
{
    // Scripts hold the unsigned hash in a signed int, so upper-half hashes arrive negative; the
    // cast restores the same 32 bits. For example, -1 looks up 4294967295, while a warning shows
    // "-1".
    return {static_cast<uint32_t>(id), std::to_string(id)};
}

// Turns a status into at most one warning. A status other than the three below, success included,
// leaves format null and is silent.
void Report(Animator& animator, int status, const Parameter& parameter)
{
    const char* format = nullptr;
    if (status == kParameterDoesNotExist)
        format = "Parameter '%s' does not exist.";
    else if (status == kParameterTypeMismatch)
        format = "Parameter type '%s' does not match.";
    else if (status == kParameterIsControlledByCurve)
        format = "Parameter '%s' is controlled by a curve.";
    // The order matters: TakeParameterWarning is asked only once a failure is known, so a
    // successful call does not use up the parameter's single warning.
    if (!format || !animator.TakeParameterWarning(parameter.id))
        return;
    char text[512];
    // The name is an argument and never the format, so a percent sign in it prints as text. A long
    // name is cut to fit, at 511 characters for the whole message.
    std::snprintf(text, sizeof text, format, parameter.name.c_str());
    NORVO_WARNING_OBJECT(text, animator.GetInstanceID());
}

float GetFloat(ScriptingObject* self, const Parameter& parameter)
{
    Animator* animator = ParameterOwner(self);
    if (!animator)
        return 0;
    // Starts at zero so that a failed read, which leaves it unwritten, returns 0 and not an
    // indeterminate value.
    float value = 0;
    Report(*animator, animator->GetFloat(parameter.id, value), parameter);
    return value;
}
void SetFloat(ScriptingObject* self, const Parameter& parameter, float value)
{
    if (Animator* animator = ParameterOwner(self))
        Report(*animator, animator->SetFloat(parameter.id, value), parameter);
}
// Follows the same path as SetFloat, with the damping inputs handed to the animator unchanged;
// nothing is smoothed or stored here.
void SetFloatDamp(ScriptingObject* self, const Parameter& parameter, float value, float dampTime, float deltaTime)
{
    if (Animator* animator = ParameterOwner(self))
        Report(*animator, animator->SetFloatDamp(parameter.id, value, dampTime, deltaTime), parameter);
}
MonoBoolean GetBool(ScriptingObject* self, const Parameter& parameter)
{
    Animator* animator = ParameterOwner(self);
    if (!animator)
        return 0;
    // False is the result of a failed read, so a script cannot tell it from a parameter that is
    // really false except by the warning.
    bool value = false;
    Report(*animator, animator->GetBool(parameter.id, value), parameter);
    return value ? 1 : 0;
}
// Serves triggers as well as bools; a change here affects SetTrigger and ResetTrigger too.
void SetBool(ScriptingObject* self, const Parameter& parameter, bool value)
{
    if (Animator* animator = ParameterOwner(self))
        Report(*animator, animator->SetBool(parameter.id, value), parameter);
}
int GetInteger(ScriptingObject* self, const Parameter& parameter)
{
    Animator* animator = ParameterOwner(self);
    if (!animator)
        return 0;
    int value = 0;
    Report(*animator, animator->GetInteger(parameter.id, value), parameter);
    return value;
}
void SetInteger(ScriptingObject* self, const Parameter& parameter, int value)
{
    if (Animator* animator = ParameterOwner(self))
        Report(*animator, animator->SetInteger(parameter.id, value), parameter);
}
// Reads the status as the answer and skips Report, so asking about a missing parameter gives false
// without a warning.
MonoBoolean IsControlledByCurve(ScriptingObject* self, const Parameter& parameter)
{
    Animator* animator = ParameterOwner(self);
    return animator && animator->IsParameterControlledByCurve(parameter.id) == kParameterIsControlledByCurve;
}

float Animator_GetFloatString(ScriptingObject* self, ScriptingString* name)
{
    return GetFloat(self, ByName(name));
}
float Animator_GetFloatID(ScriptingObject* self, int id)
{
    return GetFloat(self, ByID(id));
}
void Animator_SetFloatString(ScriptingObject* self, ScriptingString* name, float value)
{
    SetFloat(self, ByName(name), value);
}
void Animator_SetFloatID(ScriptingObject* self, int id, float value)
{
    SetFloat(self, ByID(id), value);
}
void Animator_SetFloatStringDamp(ScriptingObject* self, ScriptingString* name, float value, float damp, float dt)
{
    SetFloatDamp(self, ByName(name), value, damp, dt);
}
void Animator_SetFloatIDDamp(ScriptingObject* self, int id, float value, float damp, float dt)
{
    SetFloatDamp(self, ByID(id), value, damp, dt);
}
MonoBoolean Animator_GetBoolString(ScriptingObject* self, ScriptingString* name)
{
    return GetBool(self, ByName(name));
}
MonoBoolean Animator_GetBoolID(ScriptingObject* self, int id)
{
    return GetBool(self, ByID(id));
}
void Animator_SetBoolString(ScriptingObject* self, ScriptingString* name, MonoBoolean value)
{
    // MonoBoolean is a number, so any nonzero value counts as true.
    SetBool(self, ByName(name), value != 0);
}
void Animator_SetBoolID(ScriptingObject* self, int id, MonoBoolean value)
{
    SetBool(self, ByID(id), value != 0);
}
int Animator_GetIntegerString(ScriptingObject* self, ScriptingString* name)
{
    return GetInteger(self, ByName(name));
}
int Animator_GetIntegerID(ScriptingObject* self, int id)
{
    return GetInteger(self, ByID(id));
}
void Animator_SetIntegerString(ScriptingObject* self, ScriptingString* name, int value)
{
    SetInteger(self, ByName(name), value);
}
void Animator_SetIntegerID(ScriptingObject* self, int id, int value)
{
    SetInteger(self, ByID(id), value);
}
// Setting a trigger is writing true through the bool path, and resetting it writes false. Whether
// the parameter's type accepts that is decided by the animator's SetBool.
void Animator_SetTriggerString(ScriptingObject* self, ScriptingString* name)
{
    SetBool(self, ByName(name), true);
}
void Animator_SetTriggerID(ScriptingObject* self, int id)
{
    SetBool(self, ByID(id), true);
}
void Animator_ResetTriggerString(ScriptingObject* self, ScriptingString* name)
{
    SetBool(self, ByName(name), false);
}
void Animator_ResetTriggerID(ScriptingObject* self, int id)
{
    SetBool(self, ByID(id), false);
}
MonoBoolean Animator_IsParameterControlledByCurveString(ScriptingObject* self, ScriptingString* name)
{
    return IsControlledByCurve(self, ByName(name));
}
MonoBoolean Animator_IsParameterControlledByCurveID(ScriptingObject* self, int id)
{
    return IsControlledByCurve(self, ByID(id));
}

// Joins one token to both the script-side name and the Animator_ function, so the two cannot be
// mismatched within an entry.
#define ANIMATOR_CALL(name)                                                                                            \
    {                                                                                                                  \
        "NorvoEngine.Animator::" #name, NORVO_BINDING(Animator_##name)                                                 \
    }
// A binding function is reachable through this table only if it is listed here; both the String
// and the ID form need an entry.
const InternalCall kParameterCalls[] = {
    ANIMATOR_CALL(SetFloatString),
    ANIMATOR_CALL(SetFloatID),
    ANIMATOR_CALL(GetFloatString),
    ANIMATOR_CALL(GetFloatID),
    ANIMATOR_CALL(SetBoolString),
    ANIMATOR_CALL(SetBoolID),
    ANIMATOR_CALL(GetBoolString),
    ANIMATOR_CALL(GetBoolID),
    ANIMATOR_CALL(SetIntegerString),
    ANIMATOR_CALL(SetIntegerID),
    ANIMATOR_CALL(GetIntegerString),
    ANIMATOR_CALL(GetIntegerID),
    ANIMATOR_CALL(SetTriggerString),
    ANIMATOR_CALL(SetTriggerID),
    ANIMATOR_CALL(ResetTriggerString),
    ANIMATOR_CALL(ResetTriggerID),
    ANIMATOR_CALL(IsParameterControlledByCurveString),
    ANIMATOR_CALL(IsParameterControlledByCurveID),
    ANIMATOR_CALL(SetFloatStringDamp),
    ANIMATOR_CALL(SetFloatIDDamp),
};
#undef ANIMATOR_CALL
} // namespace

AnimatorBindingTable GetAnimatorParameterBindingTable()
{
    // The division gives the number of entries, here 20, and works only while kParameterCalls is a
    // true array, not a pointer.
    return {kParameterCalls, sizeof kParameterCalls / sizeof kParameterCalls[0]};
}
