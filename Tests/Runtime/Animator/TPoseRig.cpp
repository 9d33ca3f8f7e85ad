/*
 * Builds a humanoid T-pose out of game objects and, in the same pass, the HumanDescription that
 * matches it. The constructor walks a parent-first bone table, creates and parents a transform for
 * each row, then records its human mapping and its skeleton entry. The other methods let a test
 * look up, change or remove parts of that description, or add further transforms. Removing records
 * leaves the transforms in place, so the description and the hierarchy can be made to disagree.
 */
#include "Tests/Runtime/Animator/TPoseRig.h"

#include <algorithm>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
struct RigBone
{
    const char* human;
    const char* parent; // human name of the parent bone, "" for the root object
    Vector3f position;  // local, metres
};

const RigBone kBody[] = {
    {"Hips", "", {0, 1, 0}},
    {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0}},
    {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0}},
    {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0}},
    {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0}},
    {"LeftFoot", "LeftLowerLeg", {0, -0.4f, 0}},
    {"RightFoot", "RightLowerLeg", {0, -0.4f, 0}},
    {"Spine", "Hips", {0, 0.1f, 0}},
    {"Chest", "Spine", {0, 0.2f, 0}},
    {"Neck", "Chest", {0, 0.2f, 0}},
    {"Head", "Neck", {0, 0.1f, 0}},
    {"LeftShoulder", "Chest", {-0.05f, 0.15f, 0}},
    {"RightShoulder", "Chest", {0.05f, 0.15f, 0}},
    {"LeftUpperArm", "LeftShoulder", {-0.15f, 0, 0}},
    {"RightUpperArm", "RightShoulder", {0.15f, 0, 0}},
    {"LeftLowerArm", "LeftUpperArm", {-0.25f, 0, 0}},
    {"RightLowerArm", "RightUpperArm", {0.25f, 0, 0}},
    {"LeftHand", "LeftLowerArm", {-0.25f, 0, 0}},
    {"RightHand", "RightLowerArm", {0.25f, 0, 0}},
};

// These rows are appended after the body, so LeftHand already exists when the first one looks for
// it.
const RigBone kFinger[] = {
    {"Left Index Proximal", "LeftHand", {-0.08f, 0, 0.02f}},
    {"Left Index Intermediate", "Left Index Proximal", {-0.03f, 0, 0}},
    {"Left Index Distal", "Left Index Intermediate", {-0.02f, 0, 0}},
};

Norvo::GameObject* NewObject(const std::string& name)
{
    return Norvo::CreateGameObjectUnchecked(name.c_str(), "Transform", nullptr);
}

Transform* TransformOf(Norvo::GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.GetTransform());
}
} // namespace

TPoseRig::TPoseRig(bool withFinger)
{
    root = NewObject("Root");
    transforms.push_back(TransformOf(*root));
    // The root is listed in the skeleton but gets no human record, as it stands for no bone.
    description.m_Skeleton.push_back(SkeletonBone{"Root", {0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}});
    std::vector<RigBone> bones(std::begin(kBody), std::end(kBody));
    if (withFinger)
        bones.insert(bones.end(), std::begin(kFinger), std::end(kFinger));
    for (const RigBone& bone : bones)
    {
        const std::string name = std::string("b_") + bone.human;
        // An empty parent means the root, which is taken by position because its name has no "b_"
        // prefix and the prefixed search would miss it.
        Transform* parent = *bone.parent ? Find(std::string("b_") + bone.parent) : transforms[0];
        Transform* transform = TransformOf(*NewObject(name));
        transform->SetParent(parent, kLocalPositionStays);
        transform->SetLocalPosition(bone.position);
        transforms.push_back(transform);
        HumanBone record;
        record.m_BoneName = name;
        record.m_HumanName = bone.human;
        description.m_Human.push_back(record);
        // The entry repeats the local position given to the transform, with identity rotation and
        // unit scale, so the described pose equals the built one.
        description.m_Skeleton.push_back(SkeletonBone{name, bone.position, {0, 0, 0, 1}, {1, 1, 1}});
    }
}

// Takes the full transform name, prefix included, and returns the first match in creation order or
// null.
Transform* TPoseRig::Find(const std::string& name) const
{
    for (Transform* transform : transforms)
        if (name == transform->GetName())
            return transform;
    return nullptr;
}

void TPoseRig::ForgetBone(const std::string& humanName, bool alsoSkeleton)
{
    auto& records = description.m_Human;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const HumanBone& bone) { return bone.m_HumanName == humanName; }),
                  records.end());
    if (alsoSkeleton)
        ForgetSkeletonEntry("b_" + humanName);
}

void TPoseRig::ForgetSkeletonEntry(const std::string& transformName)
{
    auto& skeleton = description.m_Skeleton;
    skeleton.erase(std::remove_if(skeleton.begin(), skeleton.end(),
                                  [&](const SkeletonBone& bone) { return bone.m_Name == transformName; }),
                   skeleton.end());
}

// The pointer leads into the m_Human vector, so adding or erasing records, as ForgetBone does, can
// invalidate it.
HumanBone* TPoseRig::Record(const std::string& humanName)
{
    for (HumanBone& bone : description.m_Human)
        if (bone.m_HumanName == humanName)
            return &bone;
    return nullptr;
}

// The parent is given by its transform name, such as "b_Hips", and not by its human name as in
// ForgetBone.
Transform* TPoseRig::AddTransform(const std::string& name, const std::string& parent, bool listInSkeleton)
{
    Transform* transform = TransformOf(*NewObject(name));
    transform->SetParent(Find(parent), kLocalPositionStays);
    transforms.push_back(transform);
    if (listInSkeleton)
        description.m_Skeleton.push_back(SkeletonBone{name, {0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}});
    return transform;
}
