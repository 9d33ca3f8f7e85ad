// Which transforms play the avatar's bones and the avatar's foot heights. Bones
// are found by name: with a transform hierarchy a node's path below the avatar root, without one the
// exposed transform named after the node.
#include <cstring>
#include <vector>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The three Animator methods that search by node call this first, because the helpers below index
// m_Node and m_ID without testing them again. A count above zero also means that node 0, the root,
// exists.
bool HasAvatarSkeleton(const kinemo::AvatarConstant& constant)
{
    const kinemo::Skeleton* skeleton = constant.m_AvatarSkeleton.IsNull() ? nullptr : constant.m_AvatarSkeleton.Get();
    return skeleton && skeleton->m_Count > 0 && !skeleton->m_Node.IsNull() && !skeleton->m_ID.IsNull();
}

// Hashes the bare name, with no path in front, so the result is comparable with
// m_SkeletonNameIDArray but not with the path hashes in m_ID.
uint32_t NameID(const Transform& transform)
{
    const char* name = transform.GetName();
    return CrcFinish(CrcUpdate(CrcInit(), name, std::strlen(name)));
}

// The exposed transform (a child of the root) named after the node.
Transform* ExposedTransformOfNode(const kinemo::AvatarConstant& constant, const Transform& root, uint32_t node)
{
    if (constant.m_SkeletonNameIDArray.IsNull() || node >= constant.m_SkeletonNameIDCount)
        return nullptr;
    const uint32_t id = constant.m_SkeletonNameIDArray[node];
    // Only direct children are looked at, and the first match wins when two of them share a name.
    for (int c = 0; c < root.GetChildrenCount(); ++c)
    {
        Transform* child = root.GetChild(c);
        if (child && NameID(*child) == id)
            return child;
    }
    return nullptr;
}

// Walks from the root down the node's ancestors, matching each by its path hash.
Transform* HierarchyTransformOfNode(const kinemo::Skeleton& skeleton, Transform& root, uint32_t node)
{
    std::vector<uint32_t> chain;
    // Collects the node and its ancestors from the bottom up and stops before node 0, which is the
    // root itself. Node 5 with parent 2 under the root gives {5, 2}; node 0 gives an empty chain,
    // so the root is returned. A sound chain has fewer than m_Count entries, so growing past
    // m_Count can only mean a loop among the parents.
    for (int32_t n = static_cast<int32_t>(node); n > 0 && chain.size() <= skeleton.m_Count;
         n = skeleton.m_Node[n].m_ParentId)
    {
        if (static_cast<uint32_t>(n) >= skeleton.m_Count)
            return nullptr;
        chain.push_back(static_cast<uint32_t>(n));
    }
    if (chain.size() > skeleton.m_Count)
        return nullptr; // a cycle in a damaged skeleton
    Transform* current = &root;
    uint32_t state = CrcInit();
    // Read backwards, the chain runs from the top down. The hash state of the path so far is
    // handed from level to level, and a level without a matching child ends the walk with null.
    for (auto it = chain.rbegin(); it != chain.rend() && current; ++it)
    {
        uint32_t childState = 0;
        current = FindChildByPathHash(*current, state, skeleton.m_ID[*it], childState, 0);
        state = childState;
    }
    return current;
}

// The avatar node the transform plays, -1 for none.
int NodeOfHierarchyTransform(const kinemo::Skeleton& skeleton, const Transform& root, const Transform& transform)
{
    if (&transform == &root)
        return 0;
    std::vector<const Transform*> path;
    for (const Transform* t = &transform; t != &root; t = t->GetParent())
    {
        if (!t)
            return -1; // not below the root
        path.push_back(t);
    }
    // The names were gathered from the leaf upwards, so they are appended in reverse to hash the
    // path from the root down. The state is finished once, after the last name.
    uint32_t state = CrcInit();
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        state = AppendPathHash(state, (*it)->GetName());
    const uint32_t hash = CrcFinish(state);
    // Starts at 1 because node 0 was answered by the root test above.
    for (uint32_t n = 1; n < skeleton.m_Count; ++n)
        if (skeleton.m_ID[n] == hash)
            return static_cast<int>(n);
    return -1;
}
} // namespace

Transform* Animator::GetBoneTransform(int humanBoneId) const
{
    if (!m_EvaluationSet.m_AvatarMemory)
        return nullptr;
    Avatar* avatar = m_Avatar;
    const kinemo::AvatarConstant* constant = avatar ? avatar->GetAsset() : nullptr;
    if (!constant || constant->m_Human.IsNull() || constant->m_Human->m_Skeleton.IsNull() ||
        constant->m_Human->m_Skeleton->m_Count == 0 || !HasAvatarSkeleton(*constant))
        return nullptr;
    // Two lookups lead to the node: the bone id gives an index into the human skeleton, and that
    // index gives the avatar node. If the first yields 4 and m_HumanSkeletonIndexArray[4] is 9,
    // node 9 is searched for. A negative value at either step means there is no such bone.
    const int32_t humanNode = avatar->HumanIdToSkeletonIndex(humanBoneId);
    if (humanNode < 0 || static_cast<uint32_t>(humanNode) >= constant->m_HumanSkeletonIndexCount)
        return nullptr;
    const int32_t node = constant->m_HumanSkeletonIndexArray[humanNode];
    if (node < 0 || static_cast<uint32_t>(node) >= constant->m_AvatarSkeleton->m_Count)
        return nullptr;
    Transform* root = GetAvatarRoot();
    if (!root)
        return nullptr;
    return m_HasTransformHierarchy ? HierarchyTransformOfNode(*constant->m_AvatarSkeleton, *root, node)
                                   : ExposedTransformOfNode(*constant, *root, node);
}

// Takes the root from the caller and matches by path whatever m_HasTransformHierarchy says; the
// exposed transforms are not consulted.
Transform* Animator::NodeTransform(Transform& avatarRoot, uint32_t node) const
{
    const kinemo::AvatarConstant* constant = m_EvaluationSet.m_AvatarConstant;
    if (!constant || !HasAvatarSkeleton(*constant) || node >= constant->m_AvatarSkeleton->m_Count)
        return nullptr;
    return HierarchyTransformOfNode(*constant->m_AvatarSkeleton, avatarRoot, node);
}

bool Animator::IsBoneTransform(const Transform& transform) const
{
    if (!m_EvaluationSet.m_AvatarMemory)
        return false;
    const kinemo::AvatarConstant* constant = m_EvaluationSet.m_AvatarConstant;
    Transform* root = GetAvatarRoot();
    if (!constant || !root || !HasAvatarSkeleton(*constant))
        return false;
    // Here the avatar root counts as a bone, since it plays node 0. Without a hierarchy only
    // direct children of the root can qualify, so the root itself does not.
    if (m_HasTransformHierarchy)
        return NodeOfHierarchyTransform(*constant->m_AvatarSkeleton, *root, transform) >= 0;
    if (transform.GetParent() != root || constant->m_SkeletonNameIDArray.IsNull())
        return false;
    const uint32_t id = NameID(transform);
    for (uint32_t n = 0; n < constant->m_SkeletonNameIDCount; ++n)
        if (constant->m_SkeletonNameIDArray[n] == id)
            return true;
    return false;
}

// Tests only that the avatar reference resolves to an object; the avatar's data is not looked at.
bool Animator::IsOptimizable() const
{
    return static_cast<Avatar*>(m_Avatar) != nullptr;
}

float Animator::GetLeftFeetBottomHeight() const
{
    Avatar* avatar = m_Avatar;
    return avatar ? avatar->GetLeftFeetBottomHeight() : 0.0f;
}

float Animator::GetRightFeetBottomHeight() const
{
    Avatar* avatar = m_Avatar;
    return avatar ? avatar->GetRightFeetBottomHeight() : 0.0f;
}
