// NorvoEngine.Animator beyond its parameters: states and layers, IK and look-at, body and root, target
// matching, stepping and settings. Vectors and rotations cross in their managed layouts.
#include <limits>
#include <vector>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The managed records' layouts.
struct ManagedStateInfo
{
    // These structs cross the managed boundary as raw memory, so the order, type and size of the
    // fields must stay equal to the managed side. The loop flag is a full 32-bit integer here, not
    // a bool.
    int32_t name, path;
    float normalizedTime, length;
    int32_t tag, loop;
};
struct ManagedTransitionInfo
{
    // Three 4-byte fields in managed order; they are filled by position in
    // Animator_GetAnimatorTransitionInfo, so a swap here would go unnoticed by the compiler.
    int32_t name, userName;
    float normalizedTime;
};
struct ManagedAnimationInfo
{
    // The clip crosses as an instance id rather than as an object reference, which lets the array
    // elements be plain data.
    int32_t clipInstanceID;
    float weight;
};
struct ManagedWeightMask
{
    // One weight for each position axis, followed by a single weight for the whole rotation.
    Vector3f position;
    float rotation;
};

// Converts the managed self for the calls below. They test the result before use, and the getters
// then return a neutral value: zero, false, null or the identity rotation.
Animator* Self(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Animator>(self);
}

// Positions get w = 0; callers that need a rotation must use the quaternion overload, which keeps
// w.
kinemo::float4 ToFloat4(const Vector3f& v)
{
    return kinemo::float4(v.x, v.y, v.z, 0);
}
kinemo::float4 ToFloat4(const Quaternionf& q)
{
    return kinemo::float4(q.x, q.y, q.z, q.w);
}
// Drops w, which carries nothing for a position.
Vector3f ToVector(const kinemo::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}
Quaternionf ToQuaternion(const kinemo::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// States and layers.
void Animator_Play(ScriptingObject* self, int state, int layer, float normalizedTime)
{
    // Play is a CrossFade with a transition duration of 0. The state hash arrives as a signed int,
    // and the cast keeps its bits, so -1 becomes 0xFFFFFFFF. GotoState takes the layer first,
    // unlike the managed call.
    if (Animator* animator = Self(self))
        animator->GotoState(layer, static_cast<uint32_t>(state), normalizedTime, 0, 0);
}
void Animator_CrossFade(ScriptingObject* self, int state, float duration, int layer, float normalizedTime)
{
    // The managed order is state, duration, layer, time, while GotoState wants layer, state, time,
    // duration. The numeric types convert silently, so a mix-up here would still compile.
    if (Animator* animator = Self(self))
        animator->GotoState(layer, static_cast<uint32_t>(state), normalizedTime, duration, 0);
}
// Shared by the current and next state queries, which differ in one flag.
ManagedStateInfo StateInfo(ScriptingObject* self, int layer, bool current)
{
    // Starts zeroed, so a failed query, such as one for a layer without a next state if the
    // animator reports that as a failure, returns zeros instead of stack contents.
    ManagedStateInfo result = {};
    Animator* animator = Self(self);
    AnimatorStateInfo info;
    // info is read only after the query has succeeded. The values are listed in the order of the
    // managed fields, and the loop flag becomes exactly 0 or 1.
    if (animator && animator->GetAnimatorStateInfo(layer, current, info))
        result = {info.nameID, info.pathID, info.normalizedTime, info.length, info.tagID, info.loop ? 1 : 0};
    return result;
}
ManagedStateInfo Animator_GetCurrentAnimatorStateInfo(ScriptingObject* self, int layer)
{
    return StateInfo(self, layer, true);
}
ManagedStateInfo Animator_GetNextAnimatorStateInfo(ScriptingObject* self, int layer)
{
    return StateInfo(self, layer, false);
}
ManagedTransitionInfo Animator_GetAnimatorTransitionInfo(ScriptingObject* self, int layer)
{
    // Zeroed for the same reason as the state record: outside a transition the caller gets plain
    // zeros if the query fails.
    ManagedTransitionInfo result = {};
    Animator* animator = Self(self);
    AnimatorTransitionInfo info;
    if (animator && animator->GetAnimatorTransitionInfo(layer, info))
        result = {info.nameID, info.userNameID, info.normalizedTime};
    return result;
}
// Shared by the current and next clip queries. A missing animator gives a null array, while an
// animator with no clips gives an array of length 0.
ScriptingArray* ClipState(ScriptingObject* self, int layer, bool current)
{
    Animator* animator = Self(self);
    if (!animator)
        return nullptr;
    AnimatorClipInfoList clips;
    animator->GetAnimationClipState(layer, current, clips);
    // The array is created with the length of the list, so the index in the callback stays within
    // both. The callback holds a reference to the local list and is therefore valid only until
    // this function returns.
    return NewScriptingArray<ManagedAnimationInfo>(
        Scripting::GetEngineClass("AnimationInfo", false), clips.size(),
        [&clips](ManagedAnimationInfo* elements)
        {
            for (size_t i = 0; i < clips.size(); ++i)
            {
                // An entry without a clip keeps its place and weight and gets the id 0, so the
                // managed array stays aligned with the native list.
                AnimationClip* clip = clips[i].clip;
                elements[i] = {clip ? clip->GetInstanceID() : 0, clips[i].weight};
            }
        });
}
ScriptingArray* Animator_GetCurrentAnimationClipState(ScriptingObject* self, int layer)
{
    return ClipState(self, layer, true);
}
ScriptingArray* Animator_GetNextAnimationClipState(ScriptingObject* self, int layer)
{
    return ClipState(self, layer, false);
}
MonoBoolean Animator_IsInTransition(ScriptingObject* self, int layer)
{
    Animator* animator = Self(self);
    // The test for null comes first, and the && makes the result exactly 0 or 1 for the managed
    // boolean.
    return animator && animator->IsInTransition(layer);
}
int Animator_get_layerCount(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? animator->GetLayerCount() : 0;
}
ScriptingString* Animator_GetLayerName(ScriptingObject* self, int layer)
{
    Animator* animator = Self(self);
    // Managed code gets a new string made from the native characters; without an animator it gets
    // null, not an empty string.
    return animator ? Scripting::StringToManaged(animator->GetLayerName(layer).c_str()) : nullptr;
}
float Animator_GetLayerWeight(ScriptingObject* self, int layer)
{
    Animator* animator = Self(self);
    return animator ? animator->GetLayerWeight(layer) : 0.0f;
}
void Animator_SetLayerWeight(ScriptingObject* self, int layer, float weight)
{
    if (Animator* animator = Self(self))
        animator->SetLayerWeight(layer, weight);
}

// IK and look-at.
Vector3f Animator_GetIKPosition(ScriptingObject* self, int goal)
{
    // The goal index passes to the animator unchanged, here and in the other IK calls.
    Animator* animator = Self(self);
    return animator ? ToVector(animator->GetGoalPosition(goal)) : Vector3f(0, 0, 0);
}
// Calls with INTERNAL_CALL_ in their name take vectors and rotations by pointer. The pointer is
// read after the self test and must not be null.
void Animator_INTERNAL_CALL_SetIKPosition(ScriptingObject* self, int goal, const Vector3f* position)
{
    if (Animator* animator = Self(self))
        animator->SetGoalPosition(goal, ToFloat4(*position));
}
Quaternionf Animator_GetIKRotation(ScriptingObject* self, int goal)
{
    Animator* animator = Self(self);
    // The fallback is the identity, because a quaternion of four zeros isn't a rotation.
    return animator ? ToQuaternion(animator->GetGoalRotation(goal)) : Quaternionf(0, 0, 0, 1);
}
void Animator_INTERNAL_CALL_SetIKRotation(ScriptingObject* self, int goal, const Quaternionf* rotation)
{
    if (Animator* animator = Self(self))
        animator->SetGoalRotation(goal, ToFloat4(*rotation));
}
float Animator_GetIKPositionWeight(ScriptingObject* self, int goal)
{
    Animator* animator = Self(self);
    // Position and rotation weights are separate for a goal, so setting one leaves the choice of
    // the other to the caller.
    return animator ? animator->GetGoalWeightPosition(goal) : 0.0f;
}
void Animator_SetIKPositionWeight(ScriptingObject* self, int goal, float weight)
{
    if (Animator* animator = Self(self))
        animator->SetGoalWeightPosition(goal, weight);
}
float Animator_GetIKRotationWeight(ScriptingObject* self, int goal)
{
    Animator* animator = Self(self);
    return animator ? animator->GetGoalWeightRotation(goal) : 0.0f;
}
void Animator_SetIKRotationWeight(ScriptingObject* self, int goal, float weight)
{
    if (Animator* animator = Self(self))
        animator->SetGoalWeightRotation(goal, weight);
}
void Animator_INTERNAL_CALL_SetLookAtPosition(ScriptingObject* self, const Vector3f* position)
{
    if (Animator* animator = Self(self))
        animator->SetLookAtPosition(ToFloat4(*position));
}
// The part weights come scaled by the overall weight; the clamp weight does not.
void Animator_SetLookAtWeight(ScriptingObject* self, float weight, float body, float head, float eyes, float clamp)
{
    if (Animator* animator = Self(self))
    {
        // With an overall weight of 0.5 and a body weight of 0.4, the animator receives 0.2. The
        // overall weight isn't passed on by itself, so it can't be read back from these values
        // unless a part weight is known.
        animator->SetLookAtBodyWeight(weight * body);
        animator->SetLookAtHeadWeight(weight * head);
        animator->SetLookAtEyesWeight(weight * eyes);
        animator->SetLookAtClampWeight(clamp);
    }
}

// Body, root and motion.
void Animator_INTERNAL_get_bodyPosition(ScriptingObject* self, Vector3f* value)
{
    // Getters that return through a pointer write nothing when there is no animator, so the
    // caller's variable keeps its earlier value. The same holds for the body rotation and for the
    // root calls.
    if (Animator* animator = Self(self))
        *value = ToVector(animator->GetBodyPosition());
}
void Animator_INTERNAL_set_bodyPosition(ScriptingObject* self, const Vector3f* value)
{
    // The vector gains w = 0 on the way in, and the getter drops w again on the way out.
    if (Animator* animator = Self(self))
        animator->SetBodyPosition(ToFloat4(*value));
}
void Animator_INTERNAL_get_bodyRotation(ScriptingObject* self, Quaternionf* value)
{
    // The quaternion is copied component by component and isn't normalised here; the setter passes
    // its input on in the same way.
    if (Animator* animator = Self(self))
        *value = ToQuaternion(animator->GetBodyRotation());
}
void Animator_INTERNAL_set_bodyRotation(ScriptingObject* self, const Quaternionf* value)
{
    if (Animator* animator = Self(self))
        animator->SetBodyRotation(ToFloat4(*value));
}
void Animator_INTERNAL_get_rootPosition(ScriptingObject* self, Vector3f* value)
{
    if (Animator* animator = Self(self))
        *value = ToVector(animator->GetRootPosition());
}
void Animator_INTERNAL_set_rootPosition(ScriptingObject* self, const Vector3f* value)
{
    // Goes to the animator's root, not directly to a transform; what is stored and when it shows
    // is up to SetRootPosition.
    if (Animator* animator = Self(self))
        animator->SetRootPosition(ToFloat4(*value));
}
void Animator_INTERNAL_get_rootRotation(ScriptingObject* self, Quaternionf* value)
{
    if (Animator* animator = Self(self))
        *value = ToQuaternion(animator->GetRootRotation());
}
void Animator_INTERNAL_set_rootRotation(ScriptingObject* self, const Quaternionf* value)
{
    if (Animator* animator = Self(self))
        animator->SetRootRotation(ToFloat4(*value));
}
Vector3f Animator_get_deltaPosition(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // Zero movement is the neutral fallback: adding it to a position changes nothing, just as the
    // identity below leaves a rotation as it is.
    return animator ? ToVector(animator->GetDeltaPosition()) : Vector3f(0, 0, 0);
}
Quaternionf Animator_get_deltaRotation(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? ToQuaternion(animator->GetDeltaRotation()) : Quaternionf(0, 0, 0, 1);
}
Vector3f Animator_get_pivotPosition(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? ToVector(animator->GetPivotPosition()) : Vector3f(0, 0, 0);
}
float Animator_get_pivotWeight(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? animator->GetPivotWeight() : 0.0f;
}
float Animator_get_gravityWeight(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? animator->GetGravityWeight() : 0.0f;
}
float Animator_get_feetPivotActive(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // Despite the name, this is a float and not a flag, so values between 0 and 1 pass through in
    // both directions.
    return animator ? animator->GetFeetPivotActive() : 0.0f;
}
void Animator_set_feetPivotActive(ScriptingObject* self, float value)
{
    if (Animator* animator = Self(self))
        animator->SetFeetPivotActive(value);
}
MonoBoolean Animator_get_stabilizeFeet(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->GetStabilizeFeet();
}
void Animator_set_stabilizeFeet(ScriptingObject* self, MonoBoolean value)
{
    // A managed boolean arrives as an integer type; comparing it with 0 turns any non-zero value
    // into true. The other boolean setters do the same.
    if (Animator* animator = Self(self))
        animator->SetStabilizeFeet(value != 0);
}
MonoBoolean Animator_get_layersAffectMassCenter(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->GetLayersAffectMassCenter();
}
void Animator_set_layersAffectMassCenter(ScriptingObject* self, MonoBoolean value)
{
    if (Animator* animator = Self(self))
        animator->SetLayersAffectMassCenter(value != 0);
}
MonoBoolean Animator_get_isHuman(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->IsHuman();
}
MonoBoolean Animator_get_hasRootMotion(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->HasRootMotion();
}
float Animator_get_humanScale(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // A scale of 0 means that there was no animator, so a caller that divides by the result must
    // test it first.
    return animator ? animator->GetHumanScale() : 0.0f;
}

// Target matching.
void Animator_INTERNAL_CALL_MatchTarget(ScriptingObject* self, const Vector3f* position, const Quaternionf* rotation,
                                        int target, const ManagedWeightMask* mask, float start, float end)
{
    // The managed mask is split in two: its position weights become a vector with w = 0, and its
    // rotation weight goes as a separate float. All three pointers are read here and must not be
    // null.
    if (Animator* animator = Self(self))
        animator->MatchTarget(ToFloat4(*position), ToFloat4(*rotation), target, ToFloat4(mask->position),
                              mask->rotation, start, end);
}
void Animator_InterruptMatchTarget(ScriptingObject* self, MonoBoolean complete)
{
    // The flag is passed on rather than acted on here, so what completing the match means is
    // decided in InterruptMatchTarget.
    if (Animator* animator = Self(self))
        animator->InterruptMatchTarget(complete != 0);
}
void Animator_SetTarget(ScriptingObject* self, int target, float normalizedTime)
{
    if (Animator* animator = Self(self))
        animator->SetTarget(target, normalizedTime);
}
MonoBoolean Animator_get_isMatchingTarget(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->IsMatchingTarget();
}
Vector3f Animator_get_targetPosition(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // The target's position and rotation are two separate calls; a caller that needs a matching
    // pair should read both before the animator is updated again.
    return animator ? ToVector(animator->GetTargetPosition()) : Vector3f(0, 0, 0);
}
Quaternionf Animator_get_targetRotation(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? ToQuaternion(animator->GetTargetRotation()) : Quaternionf(0, 0, 0, 1);
}

// Stepping and settings.
float Animator_get_speed(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // 0 is also a valid speed, that of a stopped animator, so this result alone doesn't show that
    // the animator was missing.
    return animator ? animator->GetSpeed() : 0.0f;
}
void Animator_set_speed(ScriptingObject* self, float speed)
{
    if (Animator* animator = Self(self))
        animator->SetSpeed(speed);
}
void Animator_Update(ScriptingObject* self, float deltaTime)
{
    // Runs the animator's update directly from the managed call, with the caller's deltaTime
    // passed on unchanged.
    if (Animator* animator = Self(self))
        animator->Update(deltaTime);
}
void Animator_Rebind(ScriptingObject* self)
{
    if (Animator* animator = Self(self))
        animator->Rebind();
}
MonoBoolean Animator_get_isInManagerList(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->IsInManagerList();
}
MonoBoolean Animator_get_applyRootMotion(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->GetApplyRootMotion();
}
void Animator_set_applyRootMotion(ScriptingObject* self, MonoBoolean value)
{
    if (Animator* animator = Self(self))
        animator->SetApplyRootMotion(value != 0);
}
int Animator_get_updateMode(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // Modes cross as plain integers, so the numbers must agree with the managed enumeration. The
    // fallback 0 can't be told apart from a mode numbered 0.
    return animator ? animator->GetUpdateMode() : 0;
}
void Animator_set_updateMode(ScriptingObject* self, int mode)
{
    if (Animator* animator = Self(self))
        animator->SetUpdateMode(mode);
}
int Animator_get_cullingMode(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? animator->GetCullingMode() : 0;
}
void Animator_set_cullingMode(ScriptingObject* self, int mode)
{
    if (Animator* animator = Self(self))
        animator->SetCullingMode(mode);
}
MonoBoolean Animator_get_hasTransformHierarchy(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // There is a getter but no setter in the table below, so managed code can read this state
    // through these calls but not assign it.
    return animator && animator->GetHasTransformHierarchy();
}
MonoBoolean Animator_get_allowConstantClipSamplingOptimization(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->GetAllowConstantClipSamplingOptimization();
}
void Animator_set_allowConstantClipSamplingOptimization(ScriptingObject* self, MonoBoolean value)
{
    if (Animator* animator = Self(self))
        animator->SetAllowConstantClipSamplingOptimization(value != 0);
}
ScriptingObject* Animator_get_runtimeAnimatorController(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // Managed code receives a wrapper for the native object, and the native pointer itself doesn't
    // cross.
    return animator ? Scripting::GetOrCreateManagedWrapper(animator->GetRuntimeAnimatorController()) : nullptr;
}
void Animator_set_runtimeAnimatorController(ScriptingObject* self, ScriptingObject* controller)
{
    if (Animator* animator = Self(self))
        animator->SetRuntimeAnimatorController(ScriptingObjectToObject<RuntimeAnimatorController>(controller));
}
ScriptingObject* Animator_get_avatar(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator ? Scripting::GetOrCreateManagedWrapper(animator->GetAvatar()) : nullptr;
}
void Animator_set_avatar(ScriptingObject* self, ScriptingObject* avatar)
{
    if (Animator* animator = Self(self))
        animator->SetAvatar(ScriptingObjectToObject<Avatar>(avatar));
}
ScriptingObject* Animator_get_avatarRoot(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // Read-only for managed code: the table has no matching setter.
    return animator ? Scripting::GetOrCreateManagedWrapper(animator->GetAvatarRoot()) : nullptr;
}
MonoBoolean Animator_get_logWarnings(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->GetLogWarnings();
}
void Animator_set_logWarnings(ScriptingObject* self, MonoBoolean value)
{
    if (Animator* animator = Self(self))
        animator->SetLogWarnings(value != 0);
}
MonoBoolean Animator_get_fireEvents(ScriptingObject* self)
{
    Animator* animator = Self(self);
    return animator && animator->GetFireEvents();
}
void Animator_set_fireEvents(ScriptingObject* self, MonoBoolean value)
{
    if (Animator* animator = Self(self))
        animator->SetFireEvents(value != 0);
}
MonoBoolean Animator_IsControlled(ScriptingObject* self, ScriptingObject*)
{
    // The answer is false whatever the second argument is; the conversion runs for its handling of
    // a bad self, and its result is unused.
    Self(self);
    return 0;
}
ScriptingString* Animator_GetStats(ScriptingObject* self)
{
    Animator* animator = Self(self);
    // The text is turned into a new managed string at the time of the call, so it doesn't follow
    // later changes in the animator.
    return animator ? Scripting::StringToManaged(animator->GetStats().c_str()) : nullptr;
}
void Animator_StartPlayback(ScriptingObject* self)
{
    // Pairs with StopPlayback below. The time to show is set by playbackTime, which is registered
    // from the table in AnimatorBoneBindings.cpp.
    if (Animator* animator = Self(self))
        animator->StartPlayback();
}
void Animator_StopPlayback(ScriptingObject* self)
{
    if (Animator* animator = Self(self))
        animator->StopPlayback();
}
void Animator_StopRecording(ScriptingObject* self)
{
    // StartRecording and the recorder's times are in AnimatorBoneBindings.cpp; both tables
    // register under the same class name, so a call must appear in just one of them.
    if (Animator* animator = Self(self))
        animator->StopRecording();
}

// The text after ANIMATOR_CALL serves both as the managed name and as the end of the C++ name,
// prefix INTERNAL_ included. Renaming a function therefore changes the name that managed code must
// declare.
#define ANIMATOR_CALL(name)                                                                                            \
    {                                                                                                                  \
        "NorvoEngine.Animator::" #name, NORVO_BINDING(Animator_##name)                                                 \
    }
// Rows are independent, and their order matters only for the list of names. A function without a
// row isn't registered by this table, even though it compiles.
const InternalCall kCalls[] = {
    ANIMATOR_CALL(Play),
    ANIMATOR_CALL(CrossFade),
    ANIMATOR_CALL(GetCurrentAnimatorStateInfo),
    ANIMATOR_CALL(GetNextAnimatorStateInfo),
    ANIMATOR_CALL(GetAnimatorTransitionInfo),
    ANIMATOR_CALL(GetCurrentAnimationClipState),
    ANIMATOR_CALL(GetNextAnimationClipState),
    ANIMATOR_CALL(IsInTransition),
    ANIMATOR_CALL(get_layerCount),
    ANIMATOR_CALL(GetLayerName),
    ANIMATOR_CALL(GetLayerWeight),
    ANIMATOR_CALL(SetLayerWeight),
    ANIMATOR_CALL(GetIKPosition),
    ANIMATOR_CALL(INTERNAL_CALL_SetIKPosition),
    ANIMATOR_CALL(GetIKRotation),
    ANIMATOR_CALL(INTERNAL_CALL_SetIKRotation),
    ANIMATOR_CALL(GetIKPositionWeight),
    ANIMATOR_CALL(SetIKPositionWeight),
    ANIMATOR_CALL(GetIKRotationWeight),
    ANIMATOR_CALL(SetIKRotationWeight),
    ANIMATOR_CALL(INTERNAL_CALL_SetLookAtPosition),
    ANIMATOR_CALL(SetLookAtWeight),
    ANIMATOR_CALL(INTERNAL_get_bodyPosition),
    ANIMATOR_CALL(INTERNAL_set_bodyPosition),
    ANIMATOR_CALL(INTERNAL_get_bodyRotation),
    ANIMATOR_CALL(INTERNAL_set_bodyRotation),
    ANIMATOR_CALL(INTERNAL_get_rootPosition),
    ANIMATOR_CALL(INTERNAL_set_rootPosition),
    ANIMATOR_CALL(INTERNAL_get_rootRotation),
    ANIMATOR_CALL(INTERNAL_set_rootRotation),
    ANIMATOR_CALL(get_deltaPosition),
    ANIMATOR_CALL(get_deltaRotation),
    ANIMATOR_CALL(get_pivotPosition),
    ANIMATOR_CALL(get_pivotWeight),
    ANIMATOR_CALL(get_gravityWeight),
    ANIMATOR_CALL(get_feetPivotActive),
    ANIMATOR_CALL(set_feetPivotActive),
    ANIMATOR_CALL(get_stabilizeFeet),
    ANIMATOR_CALL(set_stabilizeFeet),
    ANIMATOR_CALL(get_layersAffectMassCenter),
    ANIMATOR_CALL(set_layersAffectMassCenter),
    ANIMATOR_CALL(get_isHuman),
    ANIMATOR_CALL(get_hasRootMotion),
    ANIMATOR_CALL(get_humanScale),
    ANIMATOR_CALL(INTERNAL_CALL_MatchTarget),
    ANIMATOR_CALL(InterruptMatchTarget),
    ANIMATOR_CALL(SetTarget),
    ANIMATOR_CALL(get_isMatchingTarget),
    ANIMATOR_CALL(get_targetPosition),
    ANIMATOR_CALL(get_targetRotation),
    ANIMATOR_CALL(get_speed),
    ANIMATOR_CALL(set_speed),
    ANIMATOR_CALL(Update),
    ANIMATOR_CALL(Rebind),
    ANIMATOR_CALL(get_isInManagerList),
    ANIMATOR_CALL(get_applyRootMotion),
    ANIMATOR_CALL(set_applyRootMotion),
    ANIMATOR_CALL(get_updateMode),
    ANIMATOR_CALL(set_updateMode),
    ANIMATOR_CALL(get_cullingMode),
    ANIMATOR_CALL(set_cullingMode),
    ANIMATOR_CALL(get_hasTransformHierarchy),
    ANIMATOR_CALL(get_allowConstantClipSamplingOptimization),
    ANIMATOR_CALL(set_allowConstantClipSamplingOptimization),
    ANIMATOR_CALL(get_runtimeAnimatorController),
    ANIMATOR_CALL(set_runtimeAnimatorController),
    ANIMATOR_CALL(get_avatar),
    ANIMATOR_CALL(set_avatar),
    ANIMATOR_CALL(get_avatarRoot),
    ANIMATOR_CALL(get_logWarnings),
    ANIMATOR_CALL(set_logWarnings),
    ANIMATOR_CALL(get_fireEvents),
    ANIMATOR_CALL(set_fireEvents),
    ANIMATOR_CALL(IsControlled),
    ANIMATOR_CALL(GetStats),
    ANIMATOR_CALL(StartPlayback),
    ANIMATOR_CALL(StopPlayback),
    ANIMATOR_CALL(StopRecording),
};
#undef ANIMATOR_CALL
} // namespace

// Hands the table out of the unnamed namespace; it points at the static array, so the caller
// neither copies nor frees the calls.
AnimatorBindingTable GetAnimatorBindingTable()
{
    return {kCalls, sizeof kCalls / sizeof kCalls[0]};
}
