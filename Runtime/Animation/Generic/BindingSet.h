#pragma once
// An Animator's AnimationSetBindings resolved on its own hierarchy: the transforms, fields and object
// references its values go to, its value layout with the scene's current values as defaults, and per
// avatar skeleton node the values that drive it. After each evaluation the write-back operations copy the
// values into the scene: transforms raw (one notification per changed subtree from NotifyTransforms),
// change-checked when a RectTransform is bound. Every target is watched: a destroyed object's records are
// cleared and skipped. Main thread only.
//
//     BindingSet* set = BuildBindingSet(bindings, *root, avatar, controller, false, allocator);
//     WriteTransformValues(*set, values, nullptr);
//     NotifyTransforms(*root, set);
//     DestroyBindingSet(set, allocator);
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/AnimationCore/Memory/Allocator.h"

class Object;
class Transform;
struct AnimationSetBindings;
namespace kinemo
{
struct AvatarConstant;
struct ControllerConstant;
struct SkeletonPose;
struct ValueArray;
struct ValueArrayConstant;
} // namespace kinemo

struct TransformTarget
{
    uint32_t attribute = 0;         // TransformBindingAttribute
    Transform* transform = nullptr; // null when the path is not in the hierarchy
};

struct BindingSet
{
    std::vector<TransformTarget> transformTargets; // the kept transform bindings, in binding order
    // The same transforms by kind, at their index in the values of the kind (the write-back's lists).
    std::vector<Transform*> positionTargets;
    std::vector<Transform*> rotationTargets;
    std::vector<Transform*> scaleTargets;
    std::vector<GenericBindingTarget> floatTargets;
    std::vector<GenericBindingTarget> pptrTargets;
    int transformMask = 0; // transform change bits the set can cause
    bool hasRectTransform = false;
    int32_t rootPositionIndex = -1; // within its kind, of the binding on the root itself
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
    bool constantsDropped = false; // every constant transform binding matched the scene and was dropped
    // Per controller layer: 1 when the layer lets the avatar's root-motion bone through (LayerRootMotionFlags).
    std::vector<uint8_t> layerRootMotion;
    // The layout of the kept values and their defaults (the scene's values when built); owned.
    kinemo::ValueArrayConstant* valueConstant = nullptr;
    kinemo::ValueArray* values = nullptr;
    // Per avatar skeleton node: position, rotation and scale index, -1 for none. Empty without skeleton.
    std::vector<int32_t> skeletonTQSMap;
    std::vector<Object*> watched; // each with this set's destroy callback
    int writing = 0;              // field writes under way (their callbacks may destroy the set)
    bool destroyPending = false;
};

// The transforms of an Animator's skeleton nodes that a pose writes (human bones and the chain above).
struct SkeletonTransforms
{
    std::vector<Transform*> transforms; // one per avatar skeleton node; null for none
    int transformMask = 0;
    std::vector<Object*> watched;
};

// The children of an optimised Animator's root placed each frame from the avatar's world pose: a child
// named like a skeleton node follows that node, and one whose skinned mesh names its root bone follows
// the root bone's node instead.
struct RootChildBinding
{
    Transform* transform = nullptr; // null once destroyed
    int32_t nameIndex = -1;         // position of the child's name among the avatar's node names
    int32_t node = -1;              // the skeleton node whose pose it takes
};

struct RootChildBindings
{
    std::vector<RootChildBinding> records;
    std::vector<Object*> watched;
};

// Per controller layer, whether its skeleton mask gives the avatar's root-motion bone (the root, path 0,
// when the avatar names none) a weight above 0. A layer without a mask masks nothing and lets it through.
std::vector<uint8_t> LayerRootMotionFlags(const kinemo::ControllerConstant& controller,
                                          const kinemo::AvatarConstant* avatar);

// Null when the allocator fails. With reduceConstants, trailing constant transform bindings that equal
// the scene are dropped.
BindingSet* BuildBindingSet(const AnimationSetBindings& bindings, Transform& root, const kinemo::AvatarConstant* avatar,
                            const kinemo::ControllerConstant& controller, bool reduceConstants,
                            kinemo::memory::Allocator& allocator);
// For an optimised hierarchy (its bones gone, a few exposed transforms left below the root): no transform
// targets; the values drive the avatar's skeleton nodes through skeletonTQSMap and start from its default
// pose; fields and references are found on the transform standing for their path's node. Null without
// an avatar skeleton or when the allocator fails.
BindingSet* BuildBindingSetFromAvatar(const AnimationSetBindings& bindings, Transform& root,
                                      const kinemo::AvatarConstant& avatar,
                                      const kinemo::ControllerConstant& controller, bool reduceConstants,
                                      kinemo::memory::Allocator& allocator);
// Accepts null; unwatches every target. Safe from a callback of the set's own field writes: the set
// then stops writing and is freed when the write returns.
void DestroyBindingSet(BindingSet* set, kinemo::memory::Allocator& allocator);
// How many transform bindings to keep: everything after the last constant that differs from the scene
// may go.
uint32_t ReduceConstantTransforms(const AnimationSetBindings& bindings, const std::vector<Transform*>& transforms);

// Field writes: a changed object's after-load hook runs once its run of writes ends. Its callbacks may
// destroy the set or the values' owner (see DestroyBindingSet).
void WriteFloatValues(BindingSet& set, const kinemo::ValueArray& values);
void WritePPtrValues(BindingSet& set, const kinemo::ValueArray& values);
// Every bound transform but `skip` (may be null).
void WriteTransformValues(const BindingSet& set, const kinemo::ValueArray& values, const Transform* skip);
// Only the root's own bindings, then the root's pending changes are sent.
void WriteRootTransformValues(const BindingSet& set, const kinemo::ValueArray& values, Transform& root);
// Sends the pending change bits of the hierarchy from the root down, once per changed subtree.
void NotifyTransforms(Transform& root, const BindingSet* set, const SkeletonTransforms* skeleton = nullptr);
// NotifyTransforms for a hierarchy where no transform wants the change message and none changed parent,
// which then sends nothing: only the transforms' own change state is touched, so a worker may run it on a
// hierarchy that is its alone. False, doing nothing, when a transform listens.
bool NotifyTransformsQuietly(Transform& root, const BindingSet* set);

SkeletonTransforms* BuildSkeletonTransforms(Transform& root, const kinemo::AvatarConstant& avatar);
void DestroySkeletonTransforms(SkeletonTransforms* transforms);
// Empty without an avatar skeleton or node names.
RootChildBindings* BuildRootChildBindings(Transform& root, const kinemo::AvatarConstant& avatar);
void DestroyRootChildBindings(RootChildBindings* bindings);
// World position and rotation from the (global) pose of each record's node; a degenerate pose is skipped.
void WriteRootChildren(const RootChildBindings& bindings, const kinemo::SkeletonPose& pose);

// Local placement of every node but node 0 (the avatar root, which root motion places); scale untouched.
void WriteSkeletonPose(const SkeletonTransforms& transforms, const kinemo::SkeletonPose& pose);
