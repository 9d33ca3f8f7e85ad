/*
 * Scores transforms as possible avatar roots and returns the best one. FindAvatarRoot checks the
 * avatar's skeleton, then FindAvatarRootTransform lists the hierarchy below top and scores the
 * candidates in that order. With a transform hierarchy, the score is the number of skeleton nodes
 * found below the candidate by path hash; without one, it is the number of name matches among its
 * direct children. The path hash is carried down the recursion as a running CRC state, so a
 * child's hash extends its parent's.
 */
#include "Runtime/Animator/AvatarRootSearch.h"

#include <cstring>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Transform/Transform.h"

uint32_t AppendPathHash(uint32_t state, const char* name)
{
    // The root's state means an empty path, so the first name gets no slash: "Hips" and then
    // "Spine" hash as "Hips/Spine".
    if (state != CrcInit())
        state = CrcUpdate(state, "/", 1);
    return CrcUpdate(state, name, std::strlen(name));
}

Transform* FindChildByPathHash(const Transform& transform, uint32_t parentState, uint32_t hash, uint32_t& childState,
                               int start)
{
    const int count = transform.GetChildrenCount();
    for (int k = 0; k < count; ++k)
    {
        // The modulo wraps the search round to the children before start. With no children the
        // loop doesn't run, so there is no division by zero.
        Transform* child = transform.GetChild((start + k) % count);
        if (!child)
            continue;
        const uint32_t state = AppendPathHash(parentState, child->GetName());
        // The finished hash is compared, but the unfinished state is handed back, because the
        // search below this child must continue from it.
        if (CrcFinish(state) == hash)
        {
            childState = state;
            return child;
        }
    }
    return nullptr;
}

// Counts the nodes below the given one that have a matching transform; the node itself isn't
// counted. A node without a match also drops its whole subtree from the count.
int CountMatchedSkeletonNodes(const Transform& transform, const kinemo::Skeleton& skeleton, uint32_t node,
                              uint32_t state)
{
    if (node >= skeleton.m_Count || skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull())
        return 0;
    const kinemo::Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    int matched = 0;
    int result = 0;
    // The scan starts at the node itself, so it relies on children being stored after their
    // parent.
    for (uint32_t j = node; j < skeleton.m_Count; ++j)
    {
        if (nodes[j].m_ParentId != static_cast<int32_t>(node))
            continue;
        uint32_t childState = 0;
        // The number of matches so far serves as the starting child, which finds siblings in
        // skeleton order at the first try.
        if (Transform* child = FindChildByPathHash(transform, state, ids[j], childState, matched))
        {
            result += 1 + CountMatchedSkeletonNodes(*child, skeleton, j, childState);
            ++matched;
        }
    }
    return result;
}

int CountChildrenMatchingNameIds(const Transform& transform, uint32_t nodeCount, const uint32_t* nameIDs)
{
    if (!nameIDs)
        return 0;
    int result = 0;
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        Transform* child = transform.GetChild(c);
        if (!child)
            continue;
        const char* name = child->GetName();
        const uint32_t id = CrcFinish(CrcUpdate(CrcInit(), name, std::strlen(name)));
        // There is no break, so an id that occurs twice in the array counts twice for one child.
        for (uint32_t n = 0; n < nodeCount; ++n)
            if (nameIDs[n] == id)
                ++result;
    }
    return result;
}

void CollectTransformHierarchy(Transform& transform, std::vector<Transform*>& list)
{
    list.push_back(&transform);
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
        if (Transform* child = transform.GetChild(c))
            CollectTransformHierarchy(*child, list);
}

Transform* FindAvatarRootTransform(const kinemo::Skeleton& skeleton, const uint32_t* nameIDs, Transform& top,
                                   bool hasTransformHierarchy)
{
    std::vector<Transform*> candidates;
    candidates.reserve(2 * static_cast<size_t>(skeleton.m_Count));
    CollectTransformHierarchy(top, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    const int count = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i)
    {
        const int score = hasTransformHierarchy
                              ? CountMatchedSkeletonNodes(*candidates[i], skeleton, 0, CrcInit())
                              : CountChildrenMatchingNameIds(*candidates[i], skeleton.m_Count, nameIDs);
        // The strict comparison keeps the earlier candidate on a tie. With 10 candidates, a best
        // score of 6 at i = 3 ends the search, since 6 remain.
        if (score > bestScore)
        {
            bestScore = score;
            best = candidates[i];
        }
        // No later candidate has more transforms below it than the best has matched.
        if (best && bestScore >= count - i - 1)
            break;
    }
    return best;
}

Transform* FindAvatarRoot(const kinemo::AvatarConstant& constant, Transform& top, bool hasTransformHierarchy)
{
    if (constant.m_AvatarSkeleton.IsNull() || constant.m_AvatarSkeleton->m_Count == 0)
        return nullptr;
    // Without name ids the search by direct children scores 0 everywhere and so finds no root.
    const uint32_t* nameIDs = constant.m_SkeletonNameIDArray.IsNull() ? nullptr : constant.m_SkeletonNameIDArray.Get();
    return FindAvatarRootTransform(*constant.m_AvatarSkeleton, nameIDs, top, hasTransformHierarchy);
}
