#pragma once
// One value layout for everything a controller's clips animate: the evaluation core's animation set with
// per-clip index tables from each clip's curves into the layout, per-layer value masks, and the lists
// of transform, float and object-reference bindings that an Animator's BindingSet resolves on its own
// hierarchy. Transform curves constant with one value in every clip come last, with their values, so a
// binding set may skip those the scene already holds. Built by the controller once, shared by its
// animators; the clips' runtime blobs must outlive it (a changed clip makes the controller rebuild).
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Clip/ClipCurves.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Objects/Core/PPtr.h"

class AnimationClip;
namespace kinemo
{
struct AnimationSet;
struct ClipMuscleConstant;
struct ControllerConstant;
} // namespace kinemo

// Attributes of a transform binding.
enum TransformBindingAttribute
{
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3
};

struct TransformBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0; // TransformBindingAttribute
};

struct AnimationSetBindings
{
    std::vector<GenericBinding> floatBindings; // muscle curves excluded
    std::vector<GenericBinding> pptrBindings;
    // The animated transform bindings first, then the constant ones (constantValues holds their values).
    std::vector<TransformBinding> transformBindings;
    uint32_t animatedTransformCount = 0;
    std::vector<float> constantValues; // 3 or 4 per constant transform binding, in order
    kinemo::AnimationSet* animationSet = nullptr;
    // The clips' runtime blobs in the core's form, one per set entry (null for a missing clip).
    std::vector<kinemo::ClipMuscleConstant*> clipConstants;
};

// Null without a controller constant, or when the allocator fails (everything freed).
AnimationSetBindings* BuildAnimationSetBindings(const kinemo::ControllerConstant* controller,
                                                const std::vector<PPtr<AnimationClip>>& clips,
                                                kinemo::memory::Allocator& allocator);
// Accepts null; `allocator` must be the one that built them.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinemo::memory::Allocator& allocator);
// Curve values a binding covers: 4 for a rotation, 3 for a position or scale, 1 for anything else.
uint32_t BindingValueCount(const GenericBinding& binding);
