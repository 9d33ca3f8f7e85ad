#include "Runtime/Animator/ControllerClipBindings.h"

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"

ControllerClipBindings* BuildControllerClipBindings(const kinemo::ControllerConstant& controller,
                                                    const AnimationClipVector& clips,
                                                    kinemo::memory::Allocator& allocator)
{
    const uint32_t clipCount = static_cast<uint32_t>(clips.size());
    kinemo::AnimationSet* set = kinemo::CreateAnimationSet(controller, clipCount, allocator);
    if (!set)
        return nullptr;
    for (uint32_t c = 0; c < clipCount; ++c)
        set->m_Clips[c].m_ClipIndex = static_cast<int32_t>(c);
    set->m_GenericValues = kinemo::CreateValueArrayConstant(kinemo::kFloatValue, 0, allocator);
    bool complete = set->m_GenericValues != nullptr;
    for (uint32_t l = 0; complete && l < set->m_LayerCount; ++l)
        complete = (set->m_LayerMasks[l] = kinemo::CreateValueArrayMask(*set->m_GenericValues, allocator)) != nullptr;
    if (!complete)
    {
        kinemo::DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    set->m_IntegerRemapStride = 4;
    return set;
}

void DestroyControllerClipBindings(ControllerClipBindings* bindings, kinemo::memory::Allocator& allocator)
{
    kinemo::DestroyAnimationSet(bindings, allocator);
}
