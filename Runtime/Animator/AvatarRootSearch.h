#pragma once
// Finding, inside a game object hierarchy, the transform that plays an avatar's root. Skeleton nodes are
// named by path hashes: the CRC-32 of the game object names below the root joined with "/", built as a
// running state (the root's state is 0xFFFFFFFF; the hash is the state's complement). Main thread only.
#include <cstdint>
#include <vector>

class Transform;
namespace kinemo
{
struct AvatarConstant;
struct Skeleton;
} // namespace kinemo

uint32_t AppendPathHash(uint32_t state, const char* name);
// Tries the children from `start` on, wrapping round, so children in skeleton order match at once.
Transform* FindChildByPathHash(const Transform& transform, uint32_t parentState, uint32_t hash, uint32_t& childState,
                               int start);
int CountMatchedSkeletonNodes(const Transform& transform, const kinemo::Skeleton& skeleton, uint32_t node,
                              uint32_t state);
int CountChildrenMatchingNameIds(const Transform& transform, uint32_t nodeCount, const uint32_t* nameIDs);
// The transform and its descendants, depth first, a transform before its children.
void CollectTransformHierarchy(Transform& transform, std::vector<Transform*>& list);
// The best-scoring transform (the first in pre-order among equals), null when none scores above 0.
Transform* FindAvatarRootTransform(const kinemo::Skeleton& skeleton, const uint32_t* nameIDs, Transform& top,
                                   bool hasTransformHierarchy);
// FindAvatarRootTransform over the constant's avatar skeleton; null without one.
Transform* FindAvatarRoot(const kinemo::AvatarConstant& constant, Transform& top, bool hasTransformHierarchy);
