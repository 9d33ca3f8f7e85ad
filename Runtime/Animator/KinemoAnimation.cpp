/*
 * Produces bone matrices for skinned meshes from an animator's skeleton, even when the bones have
 * no transforms of their own. MapBoneHashesToSkeleton turns a mesh's bone hashes into skeleton
 * indices, which the matrix functions then use to pick bones from a pose. The pose is the
 * animator's last evaluated output when that is ready; otherwise ComputeBoneSkinMatrices builds a
 * temporary one from the avatar's default pose. The job function works only from its record, so
 * the pose must be obtained beforehand. One installed instance serves as the IAnimation interface
 * between InstallKinemoAnimation and RemoveKinemoAnimation.
 */
#include "Runtime/Animator/KinemoAnimation.h"

#include <string>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The class ID is checked before the static_cast, which verifies nothing itself. For any other
// component the result is null, and the public methods then report failure.
Animator* AsAnimator(Norvo::Component& component)
{
    return Object::IsDerivedFromClassID(component.GetClassID(), ClassID::kAnimator) ? static_cast<Animator*>(&component)
                                                                                    : nullptr;
}

// The rotation is normalised first: blended poses carry rotations slightly off unit length.
Matrix4x4f TRS(const kinemo::xform& x)
{
    const kinemo::float4 q = kinemo::quatNormalize(x.q);
    Matrix4x4f m;
    m.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return m;
}

// Bone indices beyond the pose are refused rather than read.
bool PoseMatrices(const kinemo::SkeletonPose& pose, const uint16_t* indices, int count, Matrix4x4f* output)
{
    // The matrices are written as the loop goes, so on false the output may be partly filled and
    // should not be used.
    for (int i = 0; i < count; ++i)
    {
        if (indices[i] >= pose.m_Count)
            return false;
        output[i] = TRS(pose.m_X[indices[i]]);
    }
    return true;
}

// The avatar constant the animator plays, built when it has none yet, else its Avatar asset's.
const kinemo::AvatarConstant* AvatarConstantOf(Animator& animator)
{
    // The set is read again below because EnsureBindings may have filled it in. If it still has no
    // constant, the Avatar asset's own is the fallback, and null is returned without an avatar.
    if (!animator.GetEvaluationSet().m_AvatarConstant)
        animator.EnsureBindings();
    if (const kinemo::AvatarConstant* constant = animator.GetEvaluationSet().m_AvatarConstant)
        return constant;
    Avatar* avatar = animator.GetAvatar();
    return avatar ? avatar->GetAsset() : nullptr;
}

// Runs from the record alone and touches no component. The pose it points at, the arrays and the
// output must stay alive and unchanged by others until the job ends.
int32_t SkinMatricesJob(void* userData)
{
    const SkinMatricesJobRecord& record = *static_cast<const SkinMatricesJobRecord*>(userData);
    const kinemo::SkeletonPose& pose = *static_cast<const kinemo::SkeletonPose*>(record.pose);
    for (int i = 0; i < record.count; ++i)
    {
        const uint16_t index = record.boneIndices[i];
        Matrix4x4f world;
        // A job has no way to refuse the request as PoseMatrices does, so an index beyond the pose
        // uses the identity and every output slot is still written.
        if (index < pose.m_Count)
            world = TRS(pose.m_X[index]);
        else
            world.SetIdentity();
        Matrix4x4f rooted;
        // The factors are combined in the order base matrix, bone, bind pose. Matrix products do
        // not commute, so the order matters; without bind poses the last factor is left out.
        MultiplyMatrices4x4(&record.baseMatrix, &world, &rooted);
        if (record.bindPoses)
            MultiplyMatrices4x4(&rooted, &record.bindPoses[i], &record.output[i]);
        else
            record.output[i] = rooted;
    }
    return 0;
}

// Owned here; it records which instance this module registered, so removal can recognise it.
KinemoAnimation* s_Installed = nullptr;
} // namespace

// Only reports a pose that already exists and never evaluates one. Null means that no evaluation
// has output a skeleton pose yet, or that the component is not an Animator. The untyped pointer is
// a kinemo::SkeletonPose, and callers cast it back to that.
const void* KinemoAnimation::GetAnimatorGlobalPose(Norvo::Component& component)
{
    Animator* animator = AsAnimator(component);
    if (!animator)
        return nullptr;
    const AnimatorEvaluationSet& set = animator->GetEvaluationSet();
    if (!set.m_AvatarConstant || !set.m_AvatarMemory || !set.m_AvatarOutput ||
        !set.m_AvatarMemory->m_SkeletonPoseOutputReady)
        return nullptr;
    return set.m_AvatarOutput->m_SkeletonPose;
}

// The output holds the bones' global matrices; no bind pose is applied here, unlike in the job. An
// evaluated pose is preferred, and if it lacks a requested bone the call fails rather than trying
// the default pose.
bool KinemoAnimation::ComputeBoneSkinMatrices(Norvo::Component& component, const uint16_t* boneIndices, int count,
                                              Matrix4x4f* output)
{
    Animator* animator = AsAnimator(component);
    if (!animator)
        return false;
    if (const void* pose = GetAnimatorGlobalPose(component))
        return PoseMatrices(*static_cast<const kinemo::SkeletonPose*>(pose), boneIndices, count, output);

    const kinemo::AvatarConstant* constant = AvatarConstantOf(*animator);
    const kinemo::Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    const kinemo::SkeletonPose* defaultPose = constant ? constant->m_DefaultPose.Get() : nullptr;
    // An empty skeleton is refused because node 0 is written below, and a default pose shorter
    // than the skeleton because it has to supply every node.
    if (!skeleton || !defaultPose || skeleton->m_Count == 0 || defaultPose->m_Count < skeleton->m_Count)
        return false;
    kinemo::memory::KinemoAllocator allocator(kMemAnimation);
    kinemo::SkeletonPose* local = kinemo::CreateSkeletonPose(*skeleton, allocator);
    kinemo::SkeletonPose* global = kinemo::CreateSkeletonPose(*skeleton, allocator);
    bool done = false;
    // Either pose may be null if allocation failed; the result then stays false, and control still
    // reaches the destroy calls below.
    if (local && global)
    {
        // The default pose belongs to the avatar constant and must not change, so the root is
        // placed in a copy.
        kinemo::SkeletonPoseCopy(*defaultPose, *local);
        // The root node stands where the animator's game object is.
        Norvo::GameObject* gameObject = animator->GetGameObject();
        if (Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr)
        {
            const Vector3f p = transform->GetPosition();
            const Quaternionf q = transform->GetRotation();
            const Vector3f s = transform->GetLossyScale();
            // Node 0 takes the transform's world values before the global pass, which carries them
            // down to the other nodes, so the matrices come out in world space. Without a
            // transform, node 0 keeps its default pose.
            local->m_X[0].t = kinemo::float4(p.x, p.y, p.z, 0);
            local->m_X[0].q = kinemo::float4(q.x, q.y, q.z, q.w);
            local->m_X[0].s = kinemo::float4(s.x, s.y, s.z, 1);
        }
        kinemo::SkeletonPoseComputeGlobal(*skeleton, *local, *global);
        // The matrices are copied to the output here, before both temporary poses are destroyed.
        done = PoseMatrices(*global, boneIndices, count, output);
    }
    kinemo::DestroySkeletonPose(global, allocator);
    kinemo::DestroySkeletonPose(local, allocator);
    return done;
}

JobFunc KinemoAnimation::GetSkinMatricesJob()
{
    return &SkinMatricesJob;
}

// Refuses an animator that still has its transform hierarchy. Hashes map to indices at the same
// positions, and a single unknown hash fails the whole call, so the indices count only when it
// returns true.
bool KinemoAnimation::MapBoneHashesToSkeleton(Norvo::Component& component, const uint32_t* hashes, int count,
                                              uint16_t* indices)
{
    Animator* animator = AsAnimator(component);
    if (!animator || animator->GetHasTransformHierarchy())
        return false;
    const kinemo::AvatarConstant* constant = AvatarConstantOf(*animator);
    const kinemo::Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (!skeleton)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const int32_t node = kinemo::SkeletonFindNode(*skeleton, hashes[i]);
        // Node indices are narrowed to 16 bits; a miss of -1 is stored as 65535 just before the
        // call reports it and stops.
        indices[i] = static_cast<uint16_t>(node);
        if (node == -1)
        {
            Avatar* avatar = animator->GetAvatar();
            const std::string message =
                std::string("The input bones do not match the skeleton of the Avatar(") +
                (avatar ? avatar->GetName() : "") +
                ").\nPlease check if the Avatar is generated in optimized mode, or if the Avatar is valid for the "
                "attached SkinnedMeshRenderer.";
            ReportLogMessage(message.c_str(), 0, "", __LINE__, kLogModeError, avatar ? avatar->GetInstanceID() : 0);
            return false;
        }
    }
    return true;
}

// Calling it again keeps the existing instance, so start-up may run it more than once without
// leaking one.
void InstallKinemoAnimation()
{
    if (s_Installed)
        return;
    s_Installed = new KinemoAnimation();
    SetIAnimation(s_Installed);
}

void RemoveKinemoAnimation()
{
    // The interface is cleared only if it still points at this instance, so another implementation
    // set since is left alone. This comes before the delete so that no dangling pointer stays
    // registered.
    if (GetIAnimation() == s_Installed)
        SetIAnimation(nullptr);
    delete s_Installed;
    s_Installed = nullptr;
}
