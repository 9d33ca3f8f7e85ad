#pragma once
// What the animation module offers the renderers below it: an Animator's skeleton for skinned
// meshes that have no bone transforms of their own. The module installs it with SetIAnimation
// (ModuleInterfaces.h) and clears it at its clean-up; callers test GetIAnimation() for null.
// Main thread, except the bone-matrix job function, which runs on job workers.
#include <cstdint>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

namespace Norvo
{
class Component;
}

// One renderer's skin matrices from an evaluated skeleton pose: output[i] = rootMatrix x
// TRS(pose entry boneIndexMap[i]) x bindPoses[i] for i below boneCount. The job writes only output.
struct BoneMatrixJob
{
    const void* skeletonPose = nullptr; // the module's evaluated pose
    const uint16_t* boneIndexMap = nullptr;
    Matrix4x4f rootMatrix;
    int boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr; // null without bind poses
    Matrix4x4f* output = nullptr;
};

class IAnimation
{
  public:
    virtual ~IAnimation() {}
    // The animator's evaluated skeleton pose, or null.
    virtual const void* GetSkeletonPose(Norvo::Component& animator) = 0;
    // World matrices of the mapped skeleton bones, in mesh bone order.
    virtual bool GetBoneWorldMatrices(Norvo::Component& animator, const uint16_t* boneIndexMap, int boneCount,
                                      Matrix4x4f* out) = 0;
    // Takes a BoneMatrixJob*; null when the module has none.
    virtual JobFunc GetBoneMatrixJobFunction() = 0;
    // Skeleton index of each bone-name hash; true at once for count 0. False when the animator has
    // no skeleton to bind to or a hash names no bone (the module reports which).
    virtual bool BindBoneNameHashes(Norvo::Component& animator, const uint32_t* hashes, int count,
                                    uint16_t* outIndices) = 0;
};
