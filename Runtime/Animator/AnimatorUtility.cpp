/*
 * Converts a character between a full bone hierarchy and a flattened one. Both directions begin
 * with FindSetup, which also checks the Animator's hierarchy flag, and both change that flag last,
 * so repeating a conversion does nothing. Optimising detaches the skinned meshes from their bones,
 * flattens the tree and then prunes it. Deoptimising places the bones first and binds the meshes
 * to them afterwards, because bones are found by path in the rebuilt tree.
 */
#include "Runtime/Animator/AnimatorUtility.h"

#include <algorithm>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

namespace
{
Transform* TransformOf(Norvo::GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.GetTransform());
}

// Depth-first pre-order, inactive objects included.
void CollectTransforms(Transform& transform, std::vector<Transform*>& out)
{
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectTransforms(*child, out);
}

// Visits the given transform itself as well as its descendants, and matches the exact class ID.
void CollectSkinnedMeshes(Transform& transform, std::vector<SkinnedMeshRenderer*>& out)
{
    if (Norvo::GameObject* gameObject = transform.GetGameObject())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentClassIDAtIndex(i) == ClassID::kSkinnedMeshRenderer)
                out.push_back(static_cast<SkinnedMeshRenderer*>(gameObject->GetComponentPtrAtIndex(i)));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectSkinnedMeshes(*child, out);
}

// Every descendant of `child` becomes a direct child of `root`, keeping its world placement.
void FlattenInto(Transform& root, Transform& child)
{
    // Reparenting takes the first child out of this list, so index 0 is always the next one and
    // the loop ends when the list is empty. A null child cannot be moved and would keep the loop
    // running forever, hence the break. For A/B/C below root, B and then C move, leaving A, B and
    // C side by side.
    while (child.GetChildrenCount() > 0)
    {
        Transform* first = child.GetChild(0);
        if (!first)
            break;
        first->SetParent(&root, kWorldPositionStays);
        FlattenInto(root, *first);
    }
}

// Borrowed pointers that FindSetup fills in order; after it returns false, some may be set and
// others still null.
struct AnimatorSetup
{
    Animator* animator = nullptr;
    Avatar* avatar = nullptr;
    const kinemo::AvatarConstant* constant = nullptr;
    Transform* root = nullptr;
};

// The Animator with an Avatar, in the wanted hierarchy state, and its avatar root; false when any is missing.
bool FindSetup(Norvo::GameObject& gameObject, bool hasTransformHierarchy, AnimatorSetup& setup)
{
    setup.animator = static_cast<Animator*>(gameObject.FindComponentDerivedFrom(ClassID::kAnimator));
    if (!setup.animator || setup.animator->GetHasTransformHierarchy() != hasTransformHierarchy)
        return false;
    setup.avatar = setup.animator->GetAvatar();
    setup.constant = setup.avatar ? setup.avatar->GetAsset() : nullptr;
    Transform* top = TransformOf(gameObject);
    if (!setup.constant || !top)
        return false;
    setup.root = FindAvatarRoot(*setup.constant, *top, hasTransformHierarchy);
    return setup.root != nullptr;
}

std::string PathOfNode(const Avatar& avatar, uint32_t id)
{
    // An id missing from the table gives an empty path.
    const PathHashTable& tos = avatar.GetTOS();
    PathHashTable::const_iterator found = tos.find(id);
    return found != tos.end() ? found->second : std::string();
}

// The transform at `path` below root; root itself for an empty path.
Transform* AtPath(Transform& root, const std::string& path)
{
    return path.empty() ? &root : root.FindChildByPath(path.c_str());
}
} // namespace

namespace AnimatorUtility
{
void OptimizeTransformHierarchy(Norvo::GameObject& gameObject, const std::vector<std::string>& exposed)
{
    AnimatorSetup setup;
    if (!FindSetup(gameObject, true, setup))
        return;
    std::vector<SkinnedMeshRenderer*> meshes;
    // Has to happen while the bones are still in place, since each renderer takes its position
    // from its root bone.
    CollectSkinnedMeshes(*setup.root, meshes);
    for (SkinnedMeshRenderer* renderer : meshes)
    {
        Transform* own = renderer->GetGameObject() ? TransformOf(*renderer->GetGameObject()) : nullptr;
        // The renderer's own transform takes over the root bone's world placement before that link
        // is cleared below.
        if (Transform* rootBone = renderer->GetRootBone())
            if (own)
                own->SetPositionAndRotation(rootBone->GetPosition(), rootBone->GetRotation());
        renderer->SetRootBone(PPtr<Transform>());
        renderer->SetBones(std::vector<PPtr<Transform>>());
    }
    // Flattening appends children to the root, so the original ones are copied first; iterating
    // the live list would also visit the newcomers.
    std::vector<Transform*> children;
    for (int i = 0; i < setup.root->GetChildrenCount(); ++i)
        children.push_back(setup.root->GetChild(i));
    for (Transform* child : children)
        if (child)
            FlattenInto(*setup.root, *child);
    // The renderers survive because each adds a component to its object, and so does gameObject,
    // which holds the Animator. Exposed paths are looked up in the flattened tree, where a bone
    // once at Hips/Spine below the avatar root is a direct child of that root.
    RemoveUnnecessaryTransforms(gameObject, exposed);
    setup.animator->SetHasTransformHierarchy(false);
}

void RemoveUnnecessaryTransforms(Norvo::GameObject& gameObject, const std::vector<std::string>& exposed)
{
    Transform* top = TransformOf(gameObject);
    if (!top)
        return;
    std::vector<Transform*> transforms;
    CollectTransforms(*top, transforms);
    // Runs parallel to transforms: both use the same index.
    std::vector<bool> kept(transforms.size(), false);
    auto indexOf = [&transforms](const Transform* transform) -> int
    {
        // Gives -1 for a transform outside the collected tree, such as the parent of the top one,
        // which stops the marks from climbing further.
        std::vector<Transform*>::const_iterator found = std::find(transforms.begin(), transforms.end(), transform);
        return found == transforms.end() ? -1 : static_cast<int>(found - transforms.begin());
    };
    // The transform itself counts as one component, so more than one means the object carries
    // something else.
    for (size_t i = 0; i < transforms.size(); ++i)
        if (Norvo::GameObject* owner = transforms[i]->GetGameObject())
            kept[i] = owner->GetComponentCount() > 1;
    for (const std::string& name : exposed)
        if (Transform* found = top->FindChildByPath(name.c_str()))
        {
            const int index = indexOf(found);
            if (index >= 0)
                kept[static_cast<size_t>(index)] = true;
        }
    // Backwards, children come before their parents: the marks climb to the top in one pass.
    for (size_t i = transforms.size(); i-- > 0;)
        if (kept[i])
        {
            const int parent = indexOf(transforms[i]->GetParent());
            if (parent >= 0)
                kept[static_cast<size_t>(parent)] = true;
        }
    // Again children before parents, so no pointer still to be visited belongs to an object
    // already destroyed along with its parent. In A/B/C where only B has another component, B and
    // A are kept and C goes.
    for (size_t i = transforms.size(); i-- > 0;)
        if (!kept[i])
            DestroyObjectWithChecks(transforms[i]->GetGameObject());
}

void DeoptimizeTransformHierarchy(Norvo::GameObject& gameObject)
{
    AnimatorSetup setup;
    if (!FindSetup(gameObject, false, setup))
        return;
    const kinemo::Skeleton* skeleton = setup.constant->m_AvatarSkeleton.Get();
    const kinemo::SkeletonPose* defaults = setup.constant->m_DefaultPose.Get();
    if (!skeleton || !defaults)
        return;
    std::vector<std::string> paths(skeleton->m_Count);
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        paths[i] = PathOfNode(*setup.avatar, skeleton->m_ID[i]);
    // Starts at 1, so node 0 gets no transform here. The second bound protects the read of the
    // default pose, which may hold fewer entries than the skeleton.
    for (uint32_t i = 1; i < skeleton->m_Count && i < defaults->m_Count; ++i)
    {
        const std::string& path = paths[i];
        // Splits at the last slash: "Hips/Spine/Chest" gives the name "Chest" and the parent
        // "Hips/Spine", while "Hips" alone has an empty parent path and goes directly below the
        // root.
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string parentPath = slash == std::string::npos ? std::string() : path.substr(0, slash);
        // A bone that survived pruning is reused along with its components and children; only a
        // missing one is created.
        Transform* transform = setup.root->FindDescendantByName(name.c_str());
        if (!transform)
        {
            Norvo::GameObject* created = Norvo::CreateGameObject(name.c_str(), "Transform", nullptr);
            transform = created ? TransformOf(*created) : nullptr;
        }
        if (!transform)
            continue;
        // The parent is found only if it is already in place, so this relies on the skeleton
        // listing parents before their children. A parent that is not found is replaced by the
        // root.
        Transform* parent = AtPath(*setup.root, parentPath);
        transform->SetParent(parent ? parent : setup.root, kWorldPositionStays);
        const kinemo::xform& x = defaults->m_X[i];
        // The local values must follow SetParent, which rewrites them to preserve the world
        // placement.
        transform->SetLocalPosition(Vector3f(x.t.x, x.t.y, x.t.z));
        transform->SetLocalRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
        transform->SetLocalScale(Vector3f(x.s.x, x.s.y, x.s.z));
        transform->RecalculateTransformType();
    }
    std::vector<SkinnedMeshRenderer*> meshes;
    CollectSkinnedMeshes(*setup.root, meshes);
    auto transformForHash = [&](uint32_t hash) -> Transform*
    {
        // Resolves the path at the time of the call, so it must run after the bones are placed. A
        // hash the skeleton does not know gives null.
        const int32_t node = kinemo::SkeletonFindNode(*skeleton, hash);
        return node >= 0 ? AtPath(*setup.root, paths[static_cast<size_t>(node)]) : nullptr;
    };
    for (SkinnedMeshRenderer* renderer : meshes)
    {
        Mesh* mesh = renderer->GetMesh();
        Transform* own = renderer->GetGameObject() ? TransformOf(*renderer->GetGameObject()) : nullptr;
        // A hash of 0 means the mesh names no root bone.
        Transform* rootBone =
            mesh && mesh->GetRootBoneNameHash() != 0 ? transformForHash(mesh->GetRootBoneNameHash()) : nullptr;
        // A renderer is not made its own root bone; in the other cases the link is set, to null if
        // no bone was found.
        if (rootBone != own)
            renderer->SetRootBone(PPtr<Transform>(rootBone));
        if (!mesh)
            continue;
        std::vector<PPtr<Transform>> bones;
        // Unresolved bones are still pushed, as null, so that each entry keeps the index of its
        // hash in the mesh's list.
        for (uint32_t hash : mesh->GetBoneNameHashes())
            bones.push_back(PPtr<Transform>(transformForHash(hash)));
        renderer->SetBones(bones);
    }
    setup.animator->SetHasTransformHierarchy(true);
}
} // namespace AnimatorUtility
