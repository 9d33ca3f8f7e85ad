/*
 * Serves bone matrices to renderers from a plain list of world-space bones. Hashes are first
 * mapped to bone indices; those indices then select poses, either in a direct call that returns
 * world matrices or in a job that also applies a base matrix and optional bind poses. The job
 * reads the animator's own bone list through a raw pointer, so the list must stay unchanged until
 * the job ends.
 */
#include "Tests/Runtime/MeshRendering/Renderers/FakeAnimator.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Core/Object.h"

NORVO_IMPLEMENT_OBJECT_CLASS(FakeAnimator)

std::atomic<int> FakeAnimation::s_JobsRun{0};

namespace
{
const std::vector<FakeBonePose>& Skeleton(Norvo::Component& animator)
{
    return static_cast<FakeAnimator&>(animator).skeleton;
}

Matrix4x4f PoseMatrix(const FakeBonePose& bone)
{
    Matrix4x4f matrix;
    // Bone rotations may come unnormalised; without this their length would leak into the matrix
    // as scale.
    matrix.SetTRS(bone.position, Normalize(bone.rotation), bone.scale);
    return matrix;
}

// Runs on job workers: reads the pose, the map and the bind poses, writes only the output.
int32_t SkinMatricesJobFunction(void* userData)
{
    const SkinMatricesJobRecord& job = *static_cast<const SkinMatricesJobRecord*>(userData);
    const std::vector<FakeBonePose>& pose = *static_cast<const std::vector<FakeBonePose>*>(job.pose);
    for (int i = 0; i < job.count; ++i)
    {
        // Applies base, bone and bind pose in that order; boneIndices[i] must be below the pose
        // size, as it is not checked here.
        Matrix4x4f world = PoseMatrix(pose[job.boneIndices[i]]);
        Matrix4x4f rooted;
        MultiplyMatrices4x4(&job.baseMatrix, &world, &rooted);
        if (job.bindPoses)
            MultiplyMatrices4x4(&rooted, &job.bindPoses[i], &job.output[i]);
        else
            job.output[i] = rooted;
    }
    FakeAnimation::s_JobsRun.fetch_add(1);
    return 0;
}
} // namespace

void FakeAnimator::ReleaseSkeleton()
{
    // Goes out before the clear, so listeners react while the bones still exist.
    InvokeEvent(kObjectEventAnimatorClearBindings);
    skeleton.clear();
}

const void* FakeAnimation::GetAnimatorGlobalPose(Norvo::Component& animator)
{
    const FakeAnimator& fake = static_cast<FakeAnimator&>(animator);
    return fake.evaluated && !fake.skeleton.empty() ? &fake.skeleton : nullptr;
}

bool FakeAnimation::ComputeBoneSkinMatrices(Norvo::Component& animator, const uint16_t* boneIndexMap, int boneCount,
                                            Matrix4x4f* out)
{
    const std::vector<FakeBonePose>& skeleton = Skeleton(animator);
    for (int i = 0; i < boneCount; ++i)
    {
        // Entries of out before the bad index are already written when this fails.
        if (boneIndexMap[i] >= skeleton.size())
            return false;
        out[i] = PoseMatrix(skeleton[boneIndexMap[i]]);
    }
    return true;
}

JobFunc FakeAnimation::GetSkinMatricesJob()
{
    return &SkinMatricesJobFunction;
}

bool FakeAnimation::MapBoneHashesToSkeleton(Norvo::Component& animator, const uint32_t* hashes, int count,
                                            uint16_t* outIndices)
{
    ++binds;
    const std::vector<FakeBonePose>& skeleton = Skeleton(animator);
    // Tested before the empty skeleton, so mapping no bones succeeds even without one.
    if (count == 0)
        return true;
    if (skeleton.empty())
        return false;
    for (int i = 0; i < count; ++i)
    {
        // The first match wins: with skeleton hashes 7, 9, 9, the hash 9 maps to index 1.
        size_t found = 0;
        while (found < skeleton.size() && skeleton[found].nameHash != hashes[i])
            ++found;
        if (found == skeleton.size())
        {
            NORVO_ERROR("The input bones do not match the skeleton of the Avatar(FakeAvatar).");
            return false;
        }
        outIndices[i] = uint16_t(found);
    }
    return true;
}

void RegisterFakeAnimatorClass()
{
    NORVO_REGISTER_CLASS(FakeAnimator);
}
