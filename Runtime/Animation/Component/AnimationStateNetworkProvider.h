#pragma once
// The Animation component's states for the networking code (IAnimationStateNetworkProvider): counts,
// reads and writes them as records. Counts from the network are clamped to the state count, and records
// with NaN weights or times are refused. One instance, installed by the Animation class's start-up.
#include "Runtime/Objects/Managers/IAnimationStateNetworkProvider.h"

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
  public:
    int CountStates(Norvo::Component& animation) override;
    int ReadStates(Norvo::Component& animation, NetworkStateRecord* records, int count) override;
    int WriteStates(Norvo::Component& animation, const NetworkStateRecord* records, int count) override;
};

void InstallAnimationStateNetworkProvider();
void RemoveAnimationStateNetworkProvider();
