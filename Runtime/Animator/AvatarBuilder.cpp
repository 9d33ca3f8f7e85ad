/*
 * Turns a transform hierarchy and a HumanDescription into an AvatarConstant and hands it to an
 * Avatar. BuildAvatar gets a checked list from BuildTransformList, and from then on index i means
 * the same transform in the list, the avatar skeleton, its poses and the name ids. A humanoid
 * build derives a second, smaller skeleton in BuildHumanPart; other builds look up a root-motion
 * node instead. All working memory comes from one local allocator, and the avatar is touched only
 * by the closing SetAsset call, after the last check that can fail the build.
 */
#include "Runtime/Animator/AvatarBuilder.h"

#include <cstring>

#include "Runtime/Animation/HashPathToTable.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace AvatarBuilder
{
namespace
{
const uint32_t kBuilderBlockSize = 30720;
const float kLimitDegreesToRadians = 0.017453292f;

using kinemo::float4;
using kinemo::xform;

uint32_t NameHash(const std::string& path)
{
    // Hashes just the last path element: "Root/Arm/Hand" gives the hash of "Hand". Transforms with
    // equal names therefore share a name id, while the skeleton's own ids come from the full path.
    size_t slash = path.rfind('/');
    const char* name = path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
    return CrcFinish(CrcUpdate(CrcInit(), name, std::strlen(name)));
}

xform LocalXform(const Transform& transform)
{
    const Vector3f& t = transform.GetLocalPosition();
    const Quaternionf& q = transform.GetLocalRotation();
    const Vector3f& s = transform.GetLocalScale();
    xform x;
    // The fourth components are 0 for translation and 1 for scale; BuildReferencePose fills its
    // values the same way.
    x.t = float4(t.x, t.y, t.z, 0);
    x.q = float4(q.x, q.y, q.z, q.w);
    x.s = float4(s.x, s.y, s.z, 1);
    return x;
}

int IndexOfTransform(const NamedTransforms& list, const Transform* transform)
{
    // Matches by address, so namesakes are not confused; a parent that is null or not listed gives
    // -1.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].transform == transform)
            return static_cast<int>(i);
    return -1;
}

int IndexOfName(const NamedTransforms& list, const std::string& name, size_t from = 0)
{
    // The first match wins, which in a depth-first list is the earliest visited transform. `from`
    // lets a caller leave out the leading nodes.
    for (size_t i = from; i < list.size(); ++i)
        if (list[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const HumanBone* FindBoneRecord(const HumanDescription& description, const std::string& humanName)
{
    for (const HumanBone& bone : description.m_Human)
        if (bone.m_HumanName == humanName)
            return &bone;
    return nullptr;
}

// The avatar skeleton over the list; false when a listed transform other than the first has no listed
// parent, which the pose conversions cannot take.
bool BuildAvatarSkeleton(const NamedTransforms& list, kinemo::Skeleton& skeleton, PathHashTable& paths,
                         std::string& error)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The list is depth first, so a listed parent has a smaller index than its child; the
        // loops that fill the human skeleton depend on that order.
        int parent = IndexOfTransform(list, list[i].transform->GetParent());
        // If Root, Hips and Hand are listed but Hand hangs below an unlisted Arm, the build stops
        // here and the message names Arm.
        if (i > 0 && parent < 0)
        {
            const Transform* missing = list[i].transform->GetParent();
            error = "Transform '" + list[i].name + "' has a parent '" + (missing ? missing->GetName() : "") +
                    "' that must be included in the HumanDescription Skeleton";
            return false;
        }
        // The first entry becomes the root whatever parent it has in the scene, so a build may
        // start below the topmost transform.
        skeleton.m_Node[i].m_ParentId = i == 0 ? -1 : parent;
        skeleton.m_ID[i] = HashPathToTable(paths, list[i].path);
    }
    return true;
}

void BuildReferencePose(const NamedTransforms& list, const HumanDescription& description, int options,
                        kinemo::SkeletonPose& pose)
{
    // Every node gets a starting value first, either the scene's local transform or a default
    // xform. The description is applied afterwards and wins for the nodes it names.
    for (size_t i = 0; i < list.size(); ++i)
        pose.m_X[i] = options & kUseCurrentTransforms ? LocalXform(*list[i].transform) : xform();
    for (size_t b = 0; b < description.m_Skeleton.size(); ++b)
    {
        const SkeletonBone& bone = description.m_Skeleton[b];
        // The first skeleton record can only set node 0, and only if the names match; later
        // records search from node 1, so a deeper namesake of the root cannot overwrite the root's
        // pose. Reading list[0] needs a list that is not empty, which BuildAvatar checks
        // beforehand.
        int node = b == 0 ? (list[0].name == bone.m_Name ? 0 : -1) : IndexOfName(list, bone.m_Name, 1);
        if (node < 0)
            continue;
        xform& x = pose.m_X[node];
        x.t = float4(bone.m_Position.x, bone.m_Position.y, bone.m_Position.z, 0);
        x.q = float4(bone.m_Rotation.x, bone.m_Rotation.y, bone.m_Rotation.z, bone.m_Rotation.w);
        x.s = float4(bone.m_Scale.x, bone.m_Scale.y, bone.m_Scale.z, 1);
    }
}

// Avatar node of each of the 54 human bones, -1 for an unmapped one.
std::vector<int> MapHumanBones(const NamedTransforms& list, const HumanDescription& description)
{
    // A bone stays at -1 both when the description has no record for it and when its transform is
    // not in the list.
    std::vector<int> nodes(HumanTrait::kBoneCount, -1);
    for (int bone = 0; bone < HumanTrait::kBoneCount; ++bone)
        if (const HumanBone* record = FindBoneRecord(description, HumanTrait::BoneName(bone)))
            nodes[bone] = IndexOfName(list, record->m_BoneName);
    return nodes;
}

bool AnyMapped(const std::vector<int>& boneToAvatar, int first)
{
    for (int i = 0; i < kinemo::kHandBoneCount; ++i)
        if (boneToAvatar[first + i] >= 0)
            return true;
    return false;
}

kinemo::Human* BuildHumanPart(const NamedTransforms& list, const HumanDescription& description,
                              const kinemo::Skeleton& avatarSkeleton, const kinemo::SkeletonPose& globalReference,
                              kinemo::memory::ChainedAllocator& chain)
{
    using namespace kinemo;
    // The human skeleton is a compacted copy of the avatar skeleton: mark the nodes needed, count
    // them, renumber them in list order, then build the Human on top and fit it to the reference
    // pose. Null is returned for an allocation failure as well as for unusable hips.
    const std::vector<int> boneToAvatar = MapHumanBones(list, description);
    const int hips = boneToAvatar[kHips];
    // The validation saw to a listed hips with a listed parent; without them there is no first node.
    if (hips <= 0 || avatarSkeleton.m_Node[hips].m_ParentId < 0)
        return nullptr;
    // `mapped` holds the bone nodes, `marked` also the nodes between them and the hips. For a
    // chain Root, Hips, Spine, Extra, Chest where Extra is no bone, four nodes are marked and
    // three mapped. With one more for Root that makes 5 human nodes and 3 axes, with axes ids 0,
    // 1, -1 and 2 from Hips to Chest.
    std::vector<char> marked(list.size(), 0), mapped(list.size(), 0);
    for (int node : boneToAvatar)
        if (node >= 0)
        {
            mapped[node] = 1;
            // The climb ends after the hips or at a node already marked, whose ancestors up to the
            // hips were marked by an earlier climb.
            for (int n = node; n >= 0 && !marked[n]; n = n == hips ? -1 : avatarSkeleton.m_Node[n].m_ParentId)
                marked[n] = 1;
        }
    // Starts at 1 to count the hips' parent, which gets a node of its own without being marked.
    uint32_t nodeCount = 1, axesCount = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        nodeCount += marked[i];
        axesCount += mapped[i];
    }
    Skeleton* skeleton = CreateSkeleton(nodeCount, axesCount, chain);
    if (!skeleton)
        return nullptr;
    // Human node of each avatar node; node 0 stands for the hips' parent.
    std::vector<int> humanOf(list.size(), -1);
    const int hipsParent = avatarSkeleton.m_Node[hips].m_ParentId;
    // The id is copied so that the pose copy by id can match this node to the avatar skeleton.
    skeleton->m_ID[0] = avatarSkeleton.m_ID[hipsParent];
    humanOf[hipsParent] = 0;
    int next = 1, nextAxes = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (!marked[i])
            continue;
        skeleton->m_ID[next] = avatarSkeleton.m_ID[i];
        // The parent was visited earlier in the list, so its human index is already known here;
        // the hips find index 0 through the entry set before the loop.
        skeleton->m_Node[next].m_ParentId = humanOf[avatarSkeleton.m_Node[i].m_ParentId];
        skeleton->m_Node[next].m_AxesId = mapped[i] ? nextAxes++ : -1;
        humanOf[i] = next++;
    }
    // humanPose becomes part of the Human, while `work` is scratch space for the global reference
    // pose used in the set-up below.
    SkeletonPose* humanPose = CreateSkeletonPose(*skeleton, chain);
    SkeletonPose* work = CreateSkeletonPose(*skeleton, chain);
    Human* human = humanPose && work ? BuildHuman(skeleton, humanPose, 0, axesCount, chain) : nullptr;
    if (!human)
        return nullptr;
    // Goes from bone id to list index to human node, giving -1 for an unmapped bone.
    auto humanNode = [&](int bone) { return boneToAvatar[bone] >= 0 ? humanOf[boneToAvatar[bone]] : -1; };
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
        human->m_HumanBoneIndex[bone] = humanNode(bone);
    for (bool left : {true, false})
    {
        const int first = left ? HumanTrait::kLeftHandFirstBone : HumanTrait::kRightHandFirstBone;
        // A side without a single mapped hand bone gets no Hand, and the later steps recognise
        // that by the null pointer.
        if (!AnyMapped(boneToAvatar, first))
            continue;
        Hand* hand = CreateHand(chain);
        if (!hand)
            return nullptr;
        for (int b = 0; b < kHandBoneCount; ++b)
            hand->m_HandBoneIndex[b] = humanNode(first + b);
        (left ? human->m_LeftHand : human->m_RightHand).Set(hand);
        (left ? human->m_HasLeftHand : human->m_HasRightHand) = true;
    }
    human->m_ArmTwist = description.m_ArmTwist;
    human->m_ForeArmTwist = description.m_ForeArmTwist;
    human->m_UpperLegTwist = description.m_UpperLegTwist;
    human->m_LegTwist = description.m_LegTwist;
    human->m_ArmStretch = description.m_ArmStretch;
    human->m_LegStretch = description.m_LegStretch;
    human->m_FeetSpacing = description.m_FeetSpacing;

    SkeletonPoseCopyById(avatarSkeleton, globalReference, *skeleton, *work);
    // Has to follow the copy, which matches node 0 by its id as well and would otherwise leave the
    // hips' parent with its global reference transform.
    work->m_X[0] = xform();
    FoldMissingBoneMasses(*human);
    InitHumanFromPose(*human, *work);
    BuildHumanColliders(*human, *work);
    if (!human->m_LeftHand.IsNull())
        HandSetupAxes(*human->m_LeftHand, *work, *skeleton, true);
    if (!human->m_RightHand.IsNull())
        HandSetupAxes(*human->m_RightHand, *work, *skeleton, false);

    // Limits are written after the axes have been set up, so a modified limit in the description
    // has the last word.
    for (int bone = 0; bone < HumanTrait::kBoneCount; ++bone)
    {
        // Relies on the bone ids running body, left hand, right hand. `left` is also true for body
        // bones, but it is looked at only when handBone is true.
        bool handBone = bone >= HumanTrait::kLeftHandFirstBone;
        bool left = bone < HumanTrait::kRightHandFirstBone;
        if (handBone && (left ? human->m_LeftHand.IsNull() : human->m_RightHand.IsNull()))
            continue;
        if (const ::HumanBone* record = FindBoneRecord(description, HumanTrait::BoneName(bone)))
            ApplyHumanLimit(*human, humanNode(bone), *record);
    }
    return human;
}

// The chain from the root-motion node up to node 0, root first, each node parented to the one before.
kinemo::Skeleton* BuildRootMotionSkeleton(const kinemo::Skeleton& avatarSkeleton, int node,
                                          kinemo::memory::ChainedAllocator& chain)
{
    // For node 5 with parent 2, whose parent is 0, the list becomes 0, 2, 5 and the new parent ids
    // are -1, 0, 1. The caller passes a valid node, so the chain has at least one entry.
    std::vector<int> chainNodes;
    for (int n = node; n >= 0; n = avatarSkeleton.m_Node[n].m_ParentId)
        chainNodes.insert(chainNodes.begin(), n);
    kinemo::Skeleton* skeleton = kinemo::CreateSkeleton(static_cast<uint32_t>(chainNodes.size()), 0, chain);
    if (!skeleton)
        return nullptr;
    for (size_t i = 0; i < chainNodes.size(); ++i)
    {
        skeleton->m_Node[i].m_ParentId = static_cast<int32_t>(i) - 1;
        skeleton->m_ID[i] = avatarSkeleton.m_ID[chainNodes[i]];
    }
    return skeleton;
}

bool Fail(std::string& error, Norvo::GameObject& root, const std::string& reason)
{
    // Returning false from here lets a caller set the message and leave in one statement.
    error = std::string("AvatarBuilder '") + root.GetName() + "': " + reason;
    return false;
}
} // namespace

void ApplyHumanLimit(kinemo::Human& human, int node, const HumanBone& bone)
{
    if (node < 0 || bone.m_Limit.m_Modified == 0 || human.m_Skeleton.IsNull())
        return;
    kinemo::Skeleton& skeleton = *human.m_Skeleton;
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    if (axesId < 0)
        return;
    const HumanLimit& limit = bone.m_Limit;
    kinemo::Limit& target = skeleton.m_AxesArray[axesId].m_Limit;
    // Minimum and maximum are replaced together: a range of -60 to 60 degrees is stored as about
    // -1.047 to 1.047.
    target.m_Min = float4(limit.m_Min.x * kLimitDegreesToRadians, limit.m_Min.y * kLimitDegreesToRadians,
                          limit.m_Min.z * kLimitDegreesToRadians, 0);
    target.m_Max = float4(limit.m_Max.x * kLimitDegreesToRadians, limit.m_Max.y * kLimitDegreesToRadians,
                          limit.m_Max.z * kLimitDegreesToRadians, 0);
}

bool BuildAvatar(std::string& error, Avatar& avatar, Norvo::GameObject& root, const HumanDescription& description,
                 int type, int options)
{
    using namespace kinemo;
    error.clear();
    NamedTransforms list;
    std::string reason;
    if (!BuildTransformList(reason, root, list, description, type, (options & kFilterBySkeletonNames) != 0))
        return Fail(error, root, reason);
    // Possible for a generic build whose name filter matches nothing; the code below reads list[0]
    // and needs at least one node.
    if (list.empty())
        return Fail(error, root, "no transform of the hierarchy is listed in the HumanDescription Skeleton");

    memory::ChainedAllocator chain(kBuilderBlockSize);
    const uint32_t count = static_cast<uint32_t>(list.size());
    PathHashTable paths;
    Skeleton* skeleton = CreateSkeleton(count, 0, chain);
    SkeletonPose* reference = skeleton ? CreateSkeletonPose(*skeleton, chain) : nullptr;
    SkeletonPose* globalReference = skeleton ? CreateSkeletonPose(*skeleton, chain) : nullptr;
    SkeletonPose* defaultPose = skeleton ? CreateSkeletonPose(*skeleton, chain) : nullptr;
    uint32_t* nameIds = AllocateBlobArray<uint32_t>(chain, count);
    // A failed skeleton leaves the three poses null, so testing the poses covers it too.
    if (!reference || !globalReference || !defaultPose || !nameIds)
        return Fail(error, root, "out of memory");
    if (!BuildAvatarSkeleton(list, *skeleton, paths, reason))
        return Fail(error, root, reason);
    for (uint32_t i = 0; i < count; ++i)
    {
        nameIds[i] = NameHash(list[i].path);
        // The default pose takes the scene's local transforms whatever the options say;
        // kUseCurrentTransforms affects only the reference pose.
        defaultPose->m_X[i] = LocalXform(*list[i].transform);
    }
    BuildReferencePose(list, description, options, *reference);
    // Needs the parent ids from BuildAvatarSkeleton and the finished local pose, so it cannot move
    // further up.
    SkeletonPoseComputeGlobal(*skeleton, *reference, *globalReference);

    Human* human = nullptr;
    Skeleton* rootMotionSkeleton = nullptr;
    int rootMotionNode = -1;
    xform rootMotionX;
    if (type == kHumanoid)
    {
        human = BuildHumanPart(list, description, *skeleton, *globalReference, chain);
        if (!human)
            return Fail(error, root, "out of memory");
    }
    else
    {
        // The result is -1 when the name is not in the list; the constant is then created with no
        // root-motion skeleton.
        rootMotionNode = IndexOfName(list, description.m_RootMotionBoneName);
        if (rootMotionNode >= 0)
        {
            // Taken from the global reference pose, not from the node's local transform.
            rootMotionX = globalReference->m_X[rootMotionNode];
            rootMotionSkeleton = BuildRootMotionSkeleton(*skeleton, rootMotionNode, chain);
        }
    }
    AvatarConstant* constant = CreateAvatarConstant(skeleton, reference, defaultPose, human, rootMotionSkeleton,
                                                    rootMotionNode, rootMotionX, chain);
    if (!constant)
        return Fail(error, root, "out of memory");
    // The ids live in the same allocator as the constant, and setting them before SetAsset makes
    // them part of the tree that is copied.
    constant->m_SkeletonNameIDArray.Set(nameIds);
    constant->m_SkeletonNameIDCount = count;
    // The copy is essential: `constant` and everything it refers to are freed with `chain` when
    // this function returns.
    avatar.SetAsset(constant, paths);
    return true;
}
} // namespace AvatarBuilder
