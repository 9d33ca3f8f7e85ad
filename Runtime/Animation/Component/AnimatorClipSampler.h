#pragma once
// The slot through which SampleAnimation reaches the Animator, which sits above it: the Animator class
// start-up installs its own clip sampling and its clean-up removes it; with none installed every clip
// is sampled the legacy way.
class AnimationClip;
namespace Norvo
{
class Component;
}

// True when the animator posed its hierarchy from the clip at `time` (clip seconds, unwrapped).
typedef bool (*AnimatorClipSampler)(Norvo::Component& animator, AnimationClip& clip, float time);

void SetAnimatorClipSampler(AnimatorClipSampler sampler);
AnimatorClipSampler GetAnimatorClipSampler();
