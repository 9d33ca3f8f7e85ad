#pragma once
// The clip bindings a controller hands its animators: the animation set of its clip list, each clip at
// its place in the list. Clip curves are not bound to values yet: every clip counts as missing and the
// generic values are empty, so the state machines run and no clip is sampled.
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

// Null (everything freed) when the allocator fails.
ControllerClipBindings* BuildControllerClipBindings(const kinemo::ControllerConstant& controller,
                                                    const AnimationClipVector& clips,
                                                    kinemo::memory::Allocator& allocator);
// Accepts null.
void DestroyControllerClipBindings(ControllerClipBindings* bindings, kinemo::memory::Allocator& allocator);
