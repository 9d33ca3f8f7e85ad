#pragma once
// The animation module's face to the renderers (IAnimation): skin matrices of skinned meshes whose
// bones were optimised away, from the Animator's evaluated avatar skeleton pose or, before one exists,
// from the avatar's default pose placed at the Animator's transform. The Animator class start-up
// installs one with SetIAnimation and its clean-up destroys it. Main thread, except the job function.
#include "Runtime/Objects/Managers/IAnimation.h"

class KinemoAnimation : public IAnimation
{
  public:
    const void* GetAnimatorGlobalPose(Norvo::Component& animator) override;
    bool ComputeBoneSkinMatrices(Norvo::Component& animator, const uint16_t* boneIndices, int count,
                                 Matrix4x4f* output) override;
    JobFunc GetSkinMatricesJob() override;
    bool MapBoneHashesToSkeleton(Norvo::Component& animator, const uint32_t* hashes, int count,
                                 uint16_t* indices) override;
};

// Installs a KinemoAnimation unless one is there; the clean-up destroys the installed one.
void InstallKinemoAnimation();
void RemoveKinemoAnimation();
