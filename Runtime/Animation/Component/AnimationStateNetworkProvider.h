#pragma once
// The Animation component's states for the networking code (IAnimationStateNetworkProvider): counts,
// reads and writes them as records. Counts from the network are clamped to the state count, and records
// with NaN weights or times are refused. One instance, created and published by the Animation class's start-up
// (the animation module's initialisation) and destroyed by its clean-up.
#include "Runtime/Objects/Managers/IAnimationStateNetworkProvider.h"

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
  public:
    int CountStates(Norvo::Component& animation) override;
    int ReadStates(Norvo::Component& animation, NetworkStateRecord* records, int count) override;
    int WriteStates(Norvo::Component& animation, const NetworkStateRecord* records, int count) override;
};

// Allocates the provider (16-byte aligned, animation memory) and publishes it; a second call keeps the first.
void CreateAnimationStateNetworkProvider();
// Frees the provider this module made and publishes null, unless another provider was published meanwhile: that
// one belongs to whoever published it and is left alone.
void DestroyAnimationStateNetworkProvider();
