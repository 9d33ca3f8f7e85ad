#pragma once
// Each binding file's table of (internal-call name, function); private to this library.
#include <cstddef>

struct InternalCall;

struct AnimatorBindingTable
{
    const InternalCall* calls;
    size_t count;
};

AnimatorBindingTable GetAnimatorParameterBindingTable();
AnimatorBindingTable GetAnimatorBindingTable();
AnimatorBindingTable GetAnimatorBoneBindingTable();
AnimatorBindingTable GetAnimatorOverrideControllerBindingTable();
AnimatorBindingTable GetAvatarBindingTable();
AnimatorBindingTable GetHumanTraitBindingTable();
AnimatorBindingTable GetAnimatorUtilityBindingTable();
AnimatorBindingTable GetAvatarBuilderBindingTable();
