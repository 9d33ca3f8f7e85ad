/*
 * Holds one program-wide function pointer; setting it replaces the last, null empties it.
 */
#include "Runtime/Animation/Component/AnimatorClipSampler.h"

namespace
{
AnimatorClipSampler s_Sampler = nullptr;
}

void SetAnimatorClipSampler(AnimatorClipSampler sampler)
{
    s_Sampler = sampler;
}

AnimatorClipSampler GetAnimatorClipSampler()
{
    return s_Sampler;
}
