#pragma once
// A component that marks a group of light probes in the scene. The player keeps no probe data for it
// (the probes are baked into the light probes asset), so it only carries the enabled flag and joins
// no manager. Main thread.
#include "Runtime/Objects/Scene/Behaviour.h"

class LightProbeGroup : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(LightProbeGroup, ClassID::kLightProbeGroup, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LightProbeGroup(MemLabel label) : Behaviour(label) {}

    void AddToManager() override {}
    void RemoveFromManager() override {}
};
