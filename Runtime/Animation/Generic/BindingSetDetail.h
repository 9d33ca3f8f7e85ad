#pragma once
// What the binding set's build, write-back and skeleton files share (BindingSet.cpp defines it). Private
// to Runtime/Animation/Generic.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/Foundation/Math/Quaternionf.h"

class Object;
class Transform;
namespace kinemo
{
struct Skeleton;
} // namespace kinemo

namespace BindingSetDetail
{
struct TransformPathEntry
{
    uint32_t pathHash;
    Transform* transform;
    int32_t index; // avatar skeleton node, -1 for none
};

// Skeleton mode: the index is the skeleton node of the path hash. Name-array mode (nameIDs given): the
// first position of the hash among the avatar's node names, as an optimised hierarchy's exposed
// transforms are found.
void CollectPaths(Transform& transform, uint32_t crc, bool isRoot, const kinemo::Skeleton* skeleton,
                  const uint32_t* nameIDs, uint32_t nameCount, std::vector<TransformPathEntry>& paths);
const kinemo::Skeleton* AvatarSkeleton(const kinemo::AvatarConstant* avatar);
// The event a skeleton's transforms are watched with: a destroyed one is cleared.
void OnSkeletonTargetEvent(void* userData, Object* object, int eventCode);
// `valid` false for a zero, infinite or NaN length (the result is then zero).
Quaternionf NormalizedRotation(const kinemo::float4& q, bool& valid);
// Deferred (change-checked) when `checked`, else raw.
void WriteTransform(const TransformTarget& target, const kinemo::float4& value, bool checked);
const kinemo::float4* KindValues(const kinemo::ValueArray& values, uint32_t attribute, uint32_t& count);
// Stops watching the set's targets and deletes it.
void FreeBindingSet(BindingSet* set);
} // namespace BindingSetDetail
