#pragma once
// A component that marks a group of light probes in the scene. The player bakes no probes from it
// (they come baked in the light probes asset), so it joins no manager; scripts may still place
// positions on it, which it keeps in memory only: they are not part of its serialized data. Main thread.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class LightProbeGroup : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(LightProbeGroup, ClassID::kLightProbeGroup, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LightProbeGroup(MemLabel label) : Behaviour(label) {}

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Local to the group's transform.
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetPositions(std::vector<Vector3f> positions) { m_Positions = std::move(positions); }

  private:
    std::vector<Vector3f> m_Positions;
};
