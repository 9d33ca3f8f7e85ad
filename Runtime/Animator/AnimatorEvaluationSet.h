#pragma once
// The run-time data of one animator over its avatar and controller, all from the animator's allocator
// except the borrowed constants. Pointers are null in an empty set.
#include <cstdint>

#include "Runtime/AnimationCore/Evaluation/ControllerBindings.h"

struct BindingSet;
struct RootChildBindings;

namespace kinemo
{
struct AnimationSet;
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerConstant;
struct ValueArray;
} // namespace kinemo

struct AnimatorEvaluationSet
{
    const kinemo::AvatarConstant* m_AvatarConstant = nullptr; // the avatar's, or an owned default one
    kinemo::AvatarInput* m_AvatarInput = nullptr;
    kinemo::AvatarOutput* m_AvatarOutput = nullptr;
    kinemo::AvatarMemory* m_AvatarMemory = nullptr;
    // 0 while the avatar memory is a tree of separate blocks; else the byte size of the one flat block
    // that holds it (the recorder flattens it, see Animator::FlattenMemory).
    uint32_t m_FlatMemorySize = 0;
    kinemo::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    const kinemo::ControllerConstant* m_ControllerConstant = nullptr; // borrowed
    kinemo::AnimationSetMemory* m_ClipEvaluationMemory = nullptr;
    const kinemo::AnimationSet* m_AnimationSetBindings = nullptr; // borrowed from the controller
    // The generic bindings: what the layers write and their defaults. The binding set resolves the clip
    // curves on the hierarchy and owns the layout and defaults; without a hierarchy the layout is the
    // animation set's and the defaults are m_GenericDefaults.
    kinemo::ControllerBindings m_GenericBindings;
    BindingSet* m_BindingSet = nullptr;
    kinemo::ValueArray* m_GenericDefaults = nullptr;
    RootChildBindings* m_RootChildBindings = nullptr; // without a hierarchy: the exposed children
    uint8_t* m_RootMotionLayerMask = nullptr;         // per layer
    bool m_OwnsAvatarConstant = false;
};
