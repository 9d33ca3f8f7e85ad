#pragma once
// The clip bindings a controller hands its animators: one value layout for all the clips of its list,
// each clip at its place in the list (see AnimationSetBindings).
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

// Null (everything freed) when the allocator fails.
ControllerClipBindings* BuildControllerClipBindings(const kinemo::ControllerConstant& controller,
                                                    const AnimationClipVector& clips,
                                                    kinemo::memory::Allocator& allocator);
// Accepts null.
void DestroyControllerClipBindings(ControllerClipBindings* bindings, kinemo::memory::Allocator& allocator);
