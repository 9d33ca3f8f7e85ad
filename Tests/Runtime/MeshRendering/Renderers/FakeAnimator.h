#pragma once
// A stand-in for the animation module, for renderer tests: a component with the Animator class id
// whose skeleton is a list of named bones with world poses, and the module interface that the
// renderers reach it through. Register FakeAnimator before the registry initialises its classes
// (StartRendererRegistry's extra step); install a FakeAnimation with SetIAnimation and clear it after.
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Managers/IAnimation.h"
#include "Runtime/Objects/Scene/Component.h"

// One bone of the evaluated pose, in world space; the rotation need not be normalised.
struct FakeBonePose
{
    uint32_t nameHash = 0;
    Vector3f position{0, 0, 0};
    Quaternionf rotation;
    Vector3f scale{1, 1, 1};
};

class FakeAnimator : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(FakeAnimator, ClassID::kAnimator, Norvo::Component)

  public:
    explicit FakeAnimator(MemLabel label) : Norvo::Component(label) {}

    // Frees the evaluation data as the real component does: bound renderers hear event 3 first.
    void ReleaseSkeleton();

    std::vector<FakeBonePose> skeleton;
    bool evaluated = true; // false: no evaluated pose (bone matrices then come from slot 1)
};

class FakeAnimation : public IAnimation
{
  public:
    const void* GetAnimatorGlobalPose(Norvo::Component& animator) override;
    bool ComputeBoneSkinMatrices(Norvo::Component& animator, const uint16_t* boneIndexMap, int boneCount,
                                 Matrix4x4f* out) override;
    JobFunc GetSkinMatricesJob() override;
    bool MapBoneHashesToSkeleton(Norvo::Component& animator, const uint32_t* hashes, int count,
                                 uint16_t* outIndices) override;

    // Bone-matrix jobs run so far, from any thread.
    static std::atomic<int> s_JobsRun;
    int binds = 0;
};

// Registers FakeAnimator (for StartRendererRegistry).
void RegisterFakeAnimatorClass();
