#pragma once
// The binding table of a controller's clips: per clip where its curves land in the generic values, per
// layer which generic values the layer may write. CreateAnimationSet makes it empty; the animation-set
// builder of the clip system fills it; evaluation only reads it. The memory holds each clip's sampling
// state and one output buffer shared by all clips of the set; it is created after the set and destroyed
// before it, through the same allocator as the set's records.
#include <cstdint>

#include "Runtime/AnimationCore/Memory/Allocator.h"

namespace kinemo
{
struct ClipMuscleConstant;
struct ClipMemory;
struct ClipOutput;
struct ControllerConstant;
struct ValueArrayConstant;
struct ValueArrayMask;

struct AnimationSetClip
{
    const ClipMuscleConstant* m_Constant = nullptr; // null when the clip is missing
    int32_t m_ClipIndex = -1;                       // position in the controller's clip list
    uint32_t m_CurveCount = 0;                      // curves this set evaluates
    // First curve of the sampled output feeding each generic value of the kind, -1 none; owned.
    int16_t* m_PositionIndex = nullptr;
    int16_t* m_QuaternionIndex = nullptr;
    int16_t* m_ScaleIndex = nullptr;
    int16_t* m_FloatIndex = nullptr;
    int16_t* m_IntIndex = nullptr;
    const int32_t* m_IntRemap = nullptr; // into the clip's own data, not owned
    uint32_t m_IntRemapCount = 0;        // entries of m_IntRemap, so a sampled index can be clamped into it
};

struct AnimationSet
{
    uint32_t m_ClipSlotsPerLayer = 2; // twice the most blend-tree leaves weighted at once, at least 2
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_Clips = nullptr;
    uint32_t m_ControllerValueCount = 0;           // controller values
    int32_t* m_ControllerValueMap = nullptr;       // per controller value the generic value driving it, -1
    ValueArrayConstant* m_GenericValues = nullptr; // owned
    ValueArrayMask** m_LayerMasks = nullptr;       // one per layer, owned
    int32_t m_GravityWeightIndex = -1;
    int32_t m_IntegerRemapStride = -1; // the builder sets 4
};

struct AnimationSetMemory
{
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemory = nullptr; // null for clips without constant
    ClipOutput* m_ClipOutput = nullptr;  // the largest curve count of the set; null when 0
};

// Null when the allocator fails.
AnimationSet* CreateAnimationSet(const ControllerConstant& controller, uint32_t clipCount,
                                 memory::Allocator& allocator);
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
// boundCurvesOnly: size each clip's memory by its bound curve count instead of all its curves.
AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, bool boundCurvesOnly,
                                             memory::Allocator& allocator);
void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator);
} // namespace kinemo
