// NorvoEngine.Avatar and NorvoEngine.HumanTrait: the avatar's validity and the fixed human tables.
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// A null result from the conversion is tested as well, so it reads as false instead of being
// dereferenced; get_isHuman follows the same pattern.
MonoBoolean Avatar_get_isValid(ScriptingObject* self)
{
    Avatar* avatar = ScriptingObjectToObjectOrThrow<Avatar>(self);
    return avatar && avatar->IsValid();
}
MonoBoolean Avatar_get_isHuman(ScriptingObject* self)
{
    Avatar* avatar = ScriptingObjectToObjectOrThrow<Avatar>(self);
    return avatar && avatar->IsHuman();
}

// The accessors below that read or change the avatar's skeleton data get it here. Each of them
// still tests the result for null and falls back to doing nothing or to a neutral value.
Avatar* AvatarSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Avatar>(self);
}
// Copies the four lanes in x, y, z, w order without normalising, so the script receives the
// rotation as the avatar holds it.
Quaternionf AvatarQuaternion(const kinemo::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
// Without an avatar the call has no effect. The muscle index is not range-checked at this level;
// it goes to Avatar::SetMuscleMinMax as the script gave it.
void Avatar_SetMuscleMinMax(ScriptingObject* self, int muscle, float minimum, float maximum)
{
    if (Avatar* avatar = AvatarSelf(self))
        avatar->SetMuscleMinMax(muscle, minimum, maximum);
}
void Avatar_SetParameter(ScriptingObject* self, int parameter, float value)
{
    if (Avatar* avatar = AvatarSelf(self))
        avatar->SetParameter(parameter, value);
}
float Avatar_GetAxisLength(ScriptingObject* self, int bone)
{
    Avatar* avatar = AvatarSelf(self);
    return avatar ? avatar->GetAxisLength(bone) : 0.0f;
}
// The fallback (0, 0, 0, 1) is the identity rotation, so a script that multiplies by the result is
// unaffected when there is no avatar. An all-zero quaternion would not be a rotation.
Quaternionf Avatar_GetPreRotation(ScriptingObject* self, int bone)
{
    Avatar* avatar = AvatarSelf(self);
    return avatar ? AvatarQuaternion(avatar->GetPreRotation(bone)) : Quaternionf(0, 0, 0, 1);
}
Quaternionf Avatar_GetPostRotation(ScriptingObject* self, int bone)
{
    Avatar* avatar = AvatarSelf(self);
    return avatar ? AvatarQuaternion(avatar->GetPostRotation(bone)) : Quaternionf(0, 0, 0, 1);
}
// The two input rotations arrive by pointer and are read only once the avatar is known to exist.
// Their components are repacked into float4 lanes in x, y, z, w order, the same order
// AvatarQuaternion uses on the way back.
Quaternionf Avatar_INTERNAL_CALL_GetZYPostQ(ScriptingObject* self, int bone, const Quaternionf* parentQ,
                                            const Quaternionf* q)
{
    Avatar* avatar = AvatarSelf(self);
    if (!avatar)
        return Quaternionf(0, 0, 0, 1);
    return AvatarQuaternion(avatar->GetZYPostQ(bone, kinemo::float4(parentQ->x, parentQ->y, parentQ->z, parentQ->w),
                                               kinemo::float4(q->x, q->y, q->z, q->w)));
}
// The three-component vector is widened to float4 with 0 in the fourth lane; for example (0.5, 0,
// 1) is passed as (0.5, 0, 1, 0).
Quaternionf Avatar_INTERNAL_CALL_GetZYRoll(ScriptingObject* self, int bone, const Vector3f* uvw)
{
    Avatar* avatar = AvatarSelf(self);
    return avatar ? AvatarQuaternion(avatar->GetZYRoll(bone, kinemo::float4(uvw->x, uvw->y, uvw->z, 0)))
                  : Quaternionf(0, 0, 0, 1);
}
// Only x, y and z are handed back. Without an avatar the result is the zero vector, so callers can
// meet 0 as well as a sign.
Vector3f Avatar_GetLimitSign(ScriptingObject* self, int bone)
{
    Avatar* avatar = AvatarSelf(self);
    const kinemo::float4 sign = avatar ? avatar->GetLimitSign(bone) : kinemo::float4(0, 0, 0, 0);
    return Vector3f(sign.x, sign.y, sign.z);
}

// Unlike the other HumanTrait calls here, which read fixed tables, this one depends on a
// particular avatar and so takes it as an argument. No avatar counts as no collider.
MonoBoolean HumanTrait_HasCollider(ScriptingObject* avatar, int bone)
{
    Avatar* owner = ScriptingObjectToObjectOrThrow<Avatar>(avatar);
    return owner && owner->HasCollider(bone);
}
int HumanTrait_get_MuscleCount()
{
    return HumanTrait::kMuscleCount;
}
// Each call copies the native name list and converts that copy to a managed array. The list holds
// names only between HumanTrait::InitializeNames and CleanupNames; outside that span the source is
// empty.
ScriptingArray* HumanTrait_get_MuscleName()
{
    return StringVectorToScriptingStringArray(HumanTrait::GetMuscleNames());
}
int HumanTrait_get_BoneCount()
{
    return HumanTrait::kBoneCount;
}
ScriptingArray* HumanTrait_get_BoneName()
{
    return StringVectorToScriptingStringArray(HumanTrait::GetBoneNames());
}
int HumanTrait_get_RequiredBoneCount()
{
    return HumanTrait::RequiredBoneCount();
}
// Returns -1 for a bone outside 0 to 53, an axis outside 0 to 2, or an axis that no muscle drives,
// so scripts must test the result before using it as an index.
int HumanTrait_MuscleFromBone(int bone, int axis)
{
    return HumanTrait::MuscleFromBone(bone, axis);
}
int HumanTrait_BoneFromMuscle(int muscle)
{
    return HumanTrait::BoneFromMuscle(muscle);
}
// True is possible only for body bones; finger bones, 24 and up, give false.
MonoBoolean HumanTrait_RequiredBone(int bone)
{
    return HumanTrait::RequiredBone(bone);
}
// The limit is in degrees. A muscle outside 0 to 91 gives 0, which cannot be told apart from a
// real limit of 0.
float HumanTrait_GetMuscleDefaultMin(int muscle)
{
    return HumanTrait::GetMuscleDefaultMin(muscle);
}
float HumanTrait_GetMuscleDefaultMax(int muscle)
{
    return HumanTrait::GetMuscleDefaultMax(muscle);
}

// Pairs each managed method's full name with its native function. The names are plain strings that
// the compiler cannot check against the managed side, so renaming a method means changing its
// entry too, including the INTERNAL_CALL_ prefix where there is one.
const InternalCall kAvatarCalls[] = {
    {"NorvoEngine.Avatar::get_isValid", NORVO_BINDING(Avatar_get_isValid)},
    {"NorvoEngine.Avatar::get_isHuman", NORVO_BINDING(Avatar_get_isHuman)},
    {"NorvoEngine.Avatar::SetMuscleMinMax", NORVO_BINDING(Avatar_SetMuscleMinMax)},
    {"NorvoEngine.Avatar::SetParameter", NORVO_BINDING(Avatar_SetParameter)},
    {"NorvoEngine.Avatar::GetAxisLength", NORVO_BINDING(Avatar_GetAxisLength)},
    {"NorvoEngine.Avatar::GetPreRotation", NORVO_BINDING(Avatar_GetPreRotation)},
    {"NorvoEngine.Avatar::GetPostRotation", NORVO_BINDING(Avatar_GetPostRotation)},
    {"NorvoEngine.Avatar::INTERNAL_CALL_GetZYPostQ", NORVO_BINDING(Avatar_INTERNAL_CALL_GetZYPostQ)},
    {"NorvoEngine.Avatar::INTERNAL_CALL_GetZYRoll", NORVO_BINDING(Avatar_INTERNAL_CALL_GetZYRoll)},
    {"NorvoEngine.Avatar::GetLimitSign", NORVO_BINDING(Avatar_GetLimitSign)},
};

// Builds the managed name and the native function name from one token: get_BoneCount becomes
// "NorvoEngine.HumanTrait::get_BoneCount" and HumanTrait_get_BoneCount. A function listed through
// it must therefore be named HumanTrait_ followed by the exact managed method name.
#define HUMAN_TRAIT_CALL(name)                                                                                         \
    {                                                                                                                  \
        "NorvoEngine.HumanTrait::" #name, NORVO_BINDING(HumanTrait_##name)                                             \
    }
const InternalCall kHumanTraitCalls[] = {
    HUMAN_TRAIT_CALL(get_MuscleCount),     HUMAN_TRAIT_CALL(get_MuscleName),
    HUMAN_TRAIT_CALL(get_BoneCount),       HUMAN_TRAIT_CALL(get_BoneName),
    HUMAN_TRAIT_CALL(MuscleFromBone),      HUMAN_TRAIT_CALL(BoneFromMuscle),
    HUMAN_TRAIT_CALL(RequiredBone),        HUMAN_TRAIT_CALL(get_RequiredBoneCount),
    HUMAN_TRAIT_CALL(GetMuscleDefaultMin), HUMAN_TRAIT_CALL(GetMuscleDefaultMax),
    HUMAN_TRAIT_CALL(HasCollider),
};
#undef HUMAN_TRAIT_CALL
} // namespace

// Returns a pointer to the static array and its entry count, without copying entries. The count
// follows from the array's size, here 10, so adding a row needs no other change.
AnimatorBindingTable GetAvatarBindingTable()
{
    return {kAvatarCalls, sizeof kAvatarCalls / sizeof kAvatarCalls[0]};
}

AnimatorBindingTable GetHumanTraitBindingTable()
{
    return {kHumanTraitCalls, sizeof kHumanTraitCalls / sizeof kHumanTraitCalls[0]};
}
