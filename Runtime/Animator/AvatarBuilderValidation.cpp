// The avatar builder's transform list and the checks a description and its hierarchy must pass.
#include <algorithm>

#include "Runtime/Animator/AvatarBuilder.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace AvatarBuilder
{
namespace
{
std::string PathBelowTopmost(Transform& transform)
{
    std::string path;
    // The loop ends at the transform without a parent and leaves its name out: for
    // World/Character/Hips the result is "Character/Hips", and for World itself it is empty.
    for (Transform* t = &transform; t->GetParent(); t = t->GetParent())
        path = path.empty() ? std::string(t->GetName()) : std::string(t->GetName()) + "/" + path;
    return path;
}

void Visit(Transform& transform, std::string& path, NamedTransforms& list, const std::vector<std::string>* filter)
{
    const std::string name = transform.GetName();
    // The filter decides only about listing. A transform left out still contributes its name to
    // the paths of its children, so a path does not depend on the filter.
    if (!filter || std::find(filter->begin(), filter->end(), name) != filter->end())
        list.push_back(NamedTransform{name, path, &transform});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (!child)
            continue;
        // One string serves the whole recursion: from "Arm" a child makes it "Arm/Hand", and the
        // resize brings back "Arm" for the next sibling. The slash is left out while the path is
        // empty, directly below the topmost transform.
        const size_t length = path.size();
        if (!path.empty())
            path += "/";
        path += child->GetName();
        Visit(*child, path, list, filter);
        path.resize(length);
    }
}

const HumanBone* FindHumanBone(const HumanDescription& description, const std::string& humanName)
{
    // The first record wins. The pointer refers into the description's vector and lasts only as
    // long as that vector is unchanged.
    for (const HumanBone& bone : description.m_Human)
        if (bone.m_HumanName == humanName)
            return &bone;
    return nullptr;
}

const NamedTransform* FindListed(const NamedTransforms& list, const std::string& name)
{
    // Names need not be unique in a hierarchy; the first in depth-first order is taken, the same
    // choice AvatarBuilder makes when it maps bones by name.
    for (const NamedTransform& entry : list)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

bool IsDescendantOf(const Transform* transform, const Transform* ancestor)
{
    // The search begins with the transform itself, so a transform counts as its own descendant.
    for (const Transform* t = transform; t; t = t->GetParent())
        if (t == ancestor)
            return true;
    return false;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}
} // namespace

void CollectTransforms(Transform& root, NamedTransforms& list, const std::vector<std::string>* filter)
{
    // Starts from the topmost ancestor and not from `root`, so a transform has the same path, and
    // hence the same id, whichever game object the build begins at.
    std::string path = PathBelowTopmost(root);
    Visit(root, path, list, filter);
}

bool ValidateHumanDescription(const HumanDescription& description, std::string& error)
{
    // Looks at the description alone, before any transform is visited: required bones first, then
    // repeated human names, then repeated transforms.
    for (int bone = 0; bone < HumanTrait::BodyBoneCount(); ++bone)
        if (HumanTrait::RequiredBone(bone) && !FindHumanBone(description, HumanTrait::BodyBoneName(bone)))
        {
            error = "Required human bone " + Quoted(HumanTrait::BodyBoneName(bone)) + " not found";
            return false;
        }
    const std::vector<HumanBone>& bones = description.m_Human;
    // A record with an empty transform name starts no comparison, so an unmapped record followed
    // by a mapped one of the same human name passes.
    for (size_t i = 0; i < bones.size(); ++i)
        for (size_t j = i + 1; !bones[i].m_BoneName.empty() && j < bones.size(); ++j)
            if (bones[j].m_HumanName == bones[i].m_HumanName)
            {
                error = "Found duplicate human bone " + Quoted(bones[i].m_HumanName) + " with transform " +
                        Quoted(bones[j].m_BoneName) + " and " + Quoted(bones[i].m_BoneName);
                return false;
            }
    // Without the test for an empty name, two unmapped bones would be reported as sharing one
    // transform.
    for (size_t i = 0; i < bones.size(); ++i)
        for (size_t j = i + 1; !bones[i].m_BoneName.empty() && j < bones.size(); ++j)
            if (bones[j].m_BoneName == bones[i].m_BoneName)
            {
                error = "Found duplicate transform " + Quoted(bones[i].m_BoneName) + " for human bone " +
                        Quoted(bones[j].m_HumanName) + " and " + Quoted(bones[i].m_HumanName);
                return false;
            }
    return true;
}

bool ValidateHumanHierarchy(const HumanDescription& description, const NamedTransforms& list, std::string& error)
{
    // Makes sure that each required bone has a record and a listed transform. The lookups further
    // down follow their results without a null test and depend on this loop having passed.
    for (int bone = 0; bone < HumanTrait::BodyBoneCount(); ++bone)
    {
        if (!HumanTrait::RequiredBone(bone))
            continue;
        const HumanBone* record = FindHumanBone(description, HumanTrait::BodyBoneName(bone));
        if (!record)
        {
            error = "Required human bone " + Quoted(HumanTrait::BodyBoneName(bone)) + " not found";
            return false;
        }
        if (!FindListed(list, record->m_BoneName))
        {
            error = "Transform " + Quoted(record->m_BoneName) + " for human bone " + Quoted(record->m_HumanName) +
                    " not found";
            return false;
        }
    }
    // Depends on "Hips" being among the required bones, since neither lookup is tested here.
    const NamedTransform* hips = FindListed(list, FindHumanBone(description, "Hips")->m_BoneName);
    Transform* hipsParent = hips->transform->GetParent();
    if (!hipsParent)
    {
        error = "Hips bone " + Quoted(hips->name) + " must have a parent";
        return false;
    }
    // The parent itself, not a listed namesake: the human skeleton's first node stands for it.
    bool parentListed = false;
    for (const NamedTransform& entry : list)
        parentListed = parentListed || entry.transform == hipsParent;
    if (!parentListed)
    {
        error =
            "Hips bone parent " + Quoted(hipsParent->GetName()) + " must be included in the HumanDescription Skeleton";
        return false;
    }
    // Covers the hand bones as well as the body. Optional bones that have no record or no listed
    // transform are skipped.
    for (int bone = 0; bone < HumanTrait::kBoneCount; ++bone)
    {
        const HumanBone* record = FindHumanBone(description, HumanTrait::BoneName(bone));
        const NamedTransform* mapped = record ? FindListed(list, record->m_BoneName) : nullptr;
        if (!mapped)
            continue;
        int ancestor = HumanTrait::GetParentBone(bone);
        // Climbs past optional bones, which may be unmapped: if C has the optional parent B and B
        // the required parent A, C is compared with A.
        while (ancestor >= 0 && !HumanTrait::RequiredBone(ancestor))
            ancestor = HumanTrait::GetParentBone(ancestor);
        if (ancestor < 0)
            continue;
        const NamedTransform* required =
            FindListed(list, FindHumanBone(description, HumanTrait::BodyBoneName(ancestor))->m_BoneName);
        // Any depth is accepted, so extra transforms between two bones do no harm to the check.
        if (!IsDescendantOf(mapped->transform, required->transform))
        {
            error = "Transform " + Quoted(required->name) + " is not an ancestor of " + Quoted(mapped->name);
            return false;
        }
    }
    return true;
}

bool BuildTransformList(std::string& error, Norvo::GameObject& root, NamedTransforms& list,
                        const HumanDescription& description, int type, bool filterByName)
{
    // Comes first because the hips lookup below follows its record without a test.
    if (type == kHumanoid && !ValidateHumanDescription(description, error))
        return false;
    Transform* top = static_cast<Transform*>(root.GetTransform());
    if (!top)
    {
        error = "the game object has no transform";
        return false;
    }
    NamedTransforms all;
    // The full hierarchy is gathered for the name checks, so their messages mean that a transform
    // does not exist at all, not that the filter dropped it.
    CollectTransforms(*top, all, nullptr);
    // An empty root-motion name is allowed and simply asks for none.
    if (type == kGeneric && !description.m_RootMotionBoneName.empty() &&
        !FindListed(all, description.m_RootMotionBoneName))
    {
        error = "Cannot find root motion transform " + Quoted(description.m_RootMotionBoneName);
        return false;
    }
    if (type == kHumanoid)
    {
        const std::string& hips = FindHumanBone(description, "Hips")->m_BoneName;
        if (!FindListed(all, hips))
        {
            error = "Transform " + Quoted(hips) + " for human bone 'Hips' not found";
            return false;
        }
    }
    std::vector<std::string> names;
    for (const SkeletonBone& bone : description.m_Skeleton)
        names.push_back(bone.m_Name);
    // The caller's list changes only from here on; the failures above leave it as it was passed
    // in.
    list.clear();
    CollectTransforms(*top, list, filterByName ? &names : nullptr);
    // The hierarchy rules are tested on the filtered list, the one the skeleton will be built
    // from, so a required bone missing from the description's skeleton fails here when the filter
    // is on.
    return type != kHumanoid || ValidateHumanHierarchy(description, list, error);
}
} // namespace AvatarBuilder
