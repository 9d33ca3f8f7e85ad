#include "Runtime/Animation/Generic/BindingSet.h"

#include <algorithm>

#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/Animation/Generic/BindingSetDetail.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

using namespace BindingSetDetail;

SkeletonTransforms* BuildSkeletonTransforms(Transform& root, const kinemo::AvatarConstant& avatar)
{
    const kinemo::Skeleton* skeleton = AvatarSkeleton(&avatar);
    SkeletonTransforms* result = NORVO_NEW(SkeletonTransforms, kMemAnimation);
    if (!skeleton)
        return result;
    std::vector<TransformPathEntry> paths;
    CollectPaths(root, CrcInit(), true, skeleton, nullptr, 0, paths);
    std::vector<bool> marked(skeleton->m_Count, false);
    const int32_t* human = avatar.m_HumanSkeletonIndexArray.Get();
    bool first = true;
    for (uint32_t i = 0; human && i < avatar.m_HumanSkeletonIndexCount; ++i)
    {
        const int32_t node = human[i];
        if (node < 0 || static_cast<uint32_t>(node) >= skeleton->m_Count)
            continue;
        marked[node] = true;
        if (first)
        {
            first = false;
            for (int32_t up = skeleton->m_Node[node].m_ParentId;
                 up >= 0 && static_cast<uint32_t>(up) < skeleton->m_Count && !marked[up];
                 up = skeleton->m_Node[up].m_ParentId)
                marked[up] = true;
        }
    }
    result->transforms.assign(skeleton->m_Count, nullptr);
    for (const TransformPathEntry& entry : paths)
        if (entry.index >= 0 && marked[entry.index] && !result->transforms[entry.index])
        {
            result->transforms[entry.index] = entry.transform;
            result->transformMask = kPositionChanged | kRotationChanged;
            if (!entry.transform->HasEvent(&OnSkeletonTargetEvent, result))
            {
                entry.transform->AddEvent(&OnSkeletonTargetEvent, result);
                result->watched.push_back(entry.transform);
            }
        }
    return result;
}

void DestroySkeletonTransforms(SkeletonTransforms* transforms)
{
    if (!transforms)
        return;
    for (Object* object : transforms->watched)
        object->RemoveEvent(&OnSkeletonTargetEvent, transforms);
    NORVO_DELETE(transforms, kMemAnimation);
}

void WriteSkeletonPose(const SkeletonTransforms& transforms, const kinemo::SkeletonPose& pose)
{
    const uint32_t count = std::min<uint32_t>(pose.m_Count, static_cast<uint32_t>(transforms.transforms.size()));
    for (uint32_t n = 1; n < count; ++n)
    {
        Transform* transform = transforms.transforms[n];
        if (!transform)
            continue;
        const kinemo::xform& x = pose.m_X[n];
        bool valid = false;
        const Quaternionf rotation = NormalizedRotation(x.q, valid);
        if (!valid || !std::isfinite(x.t.x + x.t.y + x.t.z))
            continue;
        transform->SetLocalPositionUnchecked(Vector3f(x.t.x, x.t.y, x.t.z));
        transform->SetLocalRotationUnchecked(rotation);
    }
}

namespace
{
void OnRootChildEvent(void* userData, Object* object, int eventCode)
{
    if (eventCode != kObjectEventWillDestroy)
        return;
    RootChildBindings* bindings = static_cast<RootChildBindings*>(userData);
    for (RootChildBinding& record : bindings->records)
        if (static_cast<Object*>(record.transform) == object)
            record.transform = nullptr;
    bindings->watched.erase(std::remove(bindings->watched.begin(), bindings->watched.end(), object),
                            bindings->watched.end());
}

// The skeleton node named by the root bone of a skinned mesh on the child's game object, -1 for none.
int32_t SkinnedRootBoneNode(const Transform& child, const kinemo::Skeleton& skeleton)
{
    const Norvo::GameObject* gameObject = child.GetGameObject();
    const Norvo::Component* component =
        gameObject ? gameObject->FindComponentDerivedFrom(ClassID::kSkinnedMeshRenderer) : nullptr;
    const Mesh* mesh = component ? static_cast<const SkinnedMeshRenderer*>(component)->GetMesh() : nullptr;
    if (!mesh || mesh->GetRootBoneNameHash() == 0)
        return -1;
    return kinemo::SkeletonFindNode(skeleton, mesh->GetRootBoneNameHash());
}
} // namespace

RootChildBindings* BuildRootChildBindings(Transform& root, const kinemo::AvatarConstant& avatar)
{
    RootChildBindings* result = NORVO_NEW(RootChildBindings, kMemAnimation);
    const kinemo::Skeleton* skeleton = AvatarSkeleton(&avatar);
    if (!skeleton || avatar.m_SkeletonNameIDArray.IsNull())
        return result;
    std::vector<TransformPathEntry> paths;
    CollectPaths(root, CrcInit(), true, skeleton, avatar.m_SkeletonNameIDArray.Get(), avatar.m_SkeletonNameIDCount,
                 paths);
    for (const TransformPathEntry& entry : paths)
    {
        if (entry.transform->GetParent() != &root)
            continue;
        RootChildBinding record{entry.transform, entry.index, entry.index};
        const int32_t rootBone = SkinnedRootBoneNode(*entry.transform, *skeleton);
        if (rootBone >= 0)
            record.node = rootBone;
        if (record.node < 0 || static_cast<uint32_t>(record.node) >= skeleton->m_Count)
            continue;
        result->records.push_back(record);
        if (!entry.transform->HasEvent(&OnRootChildEvent, result))
        {
            entry.transform->AddEvent(&OnRootChildEvent, result);
            result->watched.push_back(entry.transform);
        }
    }
    return result;
}

void DestroyRootChildBindings(RootChildBindings* bindings)
{
    if (!bindings)
        return;
    for (Object* object : bindings->watched)
        object->RemoveEvent(&OnRootChildEvent, bindings);
    NORVO_DELETE(bindings, kMemAnimation);
}

void WriteRootChildren(const RootChildBindings& bindings, const kinemo::SkeletonPose& pose)
{
    for (const RootChildBinding& record : bindings.records)
    {
        if (!record.transform || static_cast<uint32_t>(record.node) >= pose.m_Count)
            continue;
        const kinemo::xform& x = pose.m_X[record.node];
        bool valid = false;
        const Quaternionf rotation = NormalizedRotation(x.q, valid);
        if (!valid || !std::isfinite(x.t.x + x.t.y + x.t.z))
            continue; // a degenerate pose leaves the transform where it was
        record.transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), rotation);
    }
}
