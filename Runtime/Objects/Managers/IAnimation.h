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

// One renderer's skin matrices from an evaluated skeleton pose, filled by the renderer: output[i] =
// baseMatrix x TRS(pose entry boneIndices[i]) x bindPoses[i] for i below count. The job writes only output.
struct SkinMatricesJobRecord
{
    const void* pose = nullptr; // the module's global skeleton pose
    const uint16_t* boneIndices = nullptr;
    Matrix4x4f baseMatrix;
    int count = 0;
    const Matrix4x4f* bindPoses = nullptr; // null without bind poses
    Matrix4x4f* output = nullptr;
};

// Slots in this order: the pose, the matrices, the job, the bone mapping.
class IAnimation
{
  public:
    virtual ~IAnimation() {}
    // The animator's evaluated global skeleton pose, or null before one was written.
    virtual const void* GetAnimatorGlobalPose(Norvo::Component& animator) = 0;
    // World matrices of the mapped skeleton bones, in mesh bone order; the default pose before any
    // evaluation.
    virtual bool ComputeBoneSkinMatrices(Norvo::Component& animator, const uint16_t* boneIndices, int count,
                                         Matrix4x4f* output) = 0;
    // Takes a SkinMatricesJobRecord*; null when the module has none.
    virtual JobFunc GetSkinMatricesJob() = 0;
    // Skeleton index of each bone-name hash; true at once for count 0. False when the animator keeps its
    // bone transforms, has no skeleton to bind to or a hash names no bone (the module reports which).
    virtual bool MapBoneHashesToSkeleton(Norvo::Component& animator, const uint32_t* hashes, int count,
                                         uint16_t* indices) = 0;
};
