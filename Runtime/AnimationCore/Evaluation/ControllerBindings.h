#pragma once
// What the evaluation reads of an animator's bindings: the generic value layout and defaults, the node
// value map, which layers animate the root-motion node, and the constants. Built with the animator's
// generic bindings, which own everything it points at; the core never writes it.
#include <cstdint>

namespace kinemo
{
struct AnimationSet;
struct AvatarConstant;
struct ControllerConstant;
struct ValueArray;
struct ValueArrayConstant;

struct ControllerBindings
{
    const ValueArrayConstant* m_DynamicValuesConstant = nullptr;
    const ValueArray* m_DynamicValuesDefault = nullptr;
    const int32_t* m_SkeletonTQSMap = nullptr;      // per avatar node: position, rotation, scale index, -1 none
    const uint8_t* m_RootMotionLayerMask = nullptr; // per layer: non-zero when it animates the root-motion node
    const AvatarConstant* m_Avatar = nullptr;
    const ControllerConstant* m_Controller = nullptr;
    const AnimationSet* m_AnimationSet = nullptr;
};
} // namespace kinemo
