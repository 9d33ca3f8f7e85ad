// NorvoEngine.Avatar and NorvoEngine.HumanTrait: the avatar's validity and the fixed human tables.
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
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

int HumanTrait_get_MuscleCount()
{
    return HumanTrait::kMuscleCount;
}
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
int HumanTrait_MuscleFromBone(int bone, int axis)
{
    return HumanTrait::MuscleFromBone(bone, axis);
}
int HumanTrait_BoneFromMuscle(int muscle)
{
    return HumanTrait::BoneFromMuscle(muscle);
}
MonoBoolean HumanTrait_RequiredBone(int bone)
{
    return HumanTrait::RequiredBone(bone);
}
float HumanTrait_GetMuscleDefaultMin(int muscle)
{
    return HumanTrait::GetMuscleDefaultMin(muscle);
}
float HumanTrait_GetMuscleDefaultMax(int muscle)
{
    return HumanTrait::GetMuscleDefaultMax(muscle);
}

const InternalCall kAvatarCalls[] = {
    {"NorvoEngine.Avatar::get_isValid", NORVO_BINDING(Avatar_get_isValid)},
    {"NorvoEngine.Avatar::get_isHuman", NORVO_BINDING(Avatar_get_isHuman)},
};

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
};
#undef HUMAN_TRAIT_CALL
} // namespace

AnimatorBindingTable GetAvatarBindingTable()
{
    return {kAvatarCalls, sizeof kAvatarCalls / sizeof kAvatarCalls[0]};
}

AnimatorBindingTable GetHumanTraitBindingTable()
{
    return {kHumanTraitCalls, sizeof kHumanTraitCalls / sizeof kHumanTraitCalls[0]};
}
