#pragma once
// Root motion of one clip, a blend or a layer stack, and how such records are copied, blended and
// layered. The groups an operation touches follow from three inputs: rootMotion (motion curves drive
// the root), human (the avatar is humanoid) and the layer's body mask:
//     delta  (m_DX, m_GravityWeight)                 rootMotion, or human and the mask's root bit
//     motion (m_MotionX, m_MotionStartX, m_MotionStopX)  rootMotion
//     feet   (m_PrevRootX, m_PrevLeftFootX, m_PrevRightFootX)  human and both legs' muscles masked
//     target (m_TargetX)                             human and the mask's root bit
// Pure functions over caller-owned records; nothing allocates.
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Runtime/AnimationCore/Math/Xform.h"

namespace kinemo
{
struct alignas(16) MotionOutput
{
    xform m_DX;            // delta between the previous and the current evaluation
    xform m_MotionX;       // motion at the current time
    xform m_MotionStartX;  // motion at the clip's start
    xform m_MotionStopX;   // motion at the clip's stop
    xform m_PrevRootX;     // body root at the previous time
    xform m_PrevLeftFootX; // relative to m_PrevRootX when sampled, to the previous motion after root motion
    xform m_PrevRightFootX;
    xform m_TargetX; // target-matching target at its time, relative to the current motion
    float m_GravityWeight = 0;

    static const char* GetTypeString() { return "MotionOutput"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_DX);
        TRANSFER(m_MotionX);
        TRANSFER(m_MotionStartX);
        TRANSFER(m_MotionStopX);
        TRANSFER(m_PrevRootX);
        TRANSFER(m_PrevLeftFootX);
        TRANSFER(m_PrevRightFootX);
        TRANSFER(m_TargetX);
        TRANSFER(m_GravityWeight);
    }
};

struct MotionGroups
{
    bool delta, motion, feet, target;
};
MotionGroups SelectMotionGroups(bool rootMotion, bool human, const HumanPoseMask& mask);

void InitMotionOutput(MotionOutput& output);
void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const HumanPoseMask& mask);
// Weights are not normalised: missing weight pulls rotations toward identity; positions are not divided.
void BlendMotionOutputs(MotionOutput& output, const MotionOutput* const* inputs, const float* weights, int count,
                        bool rootMotion, bool human, const HumanPoseMask& mask);
// Override layer; weight >= 1 copies.
void BlendMotionOutputLayer(MotionOutput& base, const MotionOutput& layer, float weight, bool rootMotion, bool human,
                            const HumanPoseMask& mask);
// Additive layer.
void AddMotionOutputLayer(MotionOutput& base, const MotionOutput& layer, float weight, bool rootMotion, bool human,
                          const HumanPoseMask& mask);
} // namespace kinemo
