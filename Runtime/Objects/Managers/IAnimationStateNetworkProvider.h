#pragma once
// What the legacy animation module offers the networking code below it: the states of an Animation
// component as records to send and to apply. Installed with SetIAnimationStateNetworkProvider
// (ModuleInterfaces.h) by the Animation class's start-up and cleared at its clean-up. Main thread only.
#include <cstdint>

namespace Norvo
{
class Component;
}

// One state, in the component's state order.
struct NetworkStateRecord
{
    uint8_t enabled = 0; // 0 or 1
    float weight = 0.0f;
    float time = 0.0f; // seconds, narrowed from the state's double
};

class IAnimationStateNetworkProvider
{
  public:
    virtual ~IAnimationStateNetworkProvider() {}
    virtual int CountStates(Norvo::Component& animation) = 0;
    // Fills at most `count` records (never more than there are states); the number written.
    virtual int ReadStates(Norvo::Component& animation, NetworkStateRecord* records, int count) = 0;
    // Applies at most `count` records; records with a NaN weight or time are refused. The number applied.
    virtual int WriteStates(Norvo::Component& animation, const NetworkStateRecord* records, int count) = 0;
};
