#pragma once
// Keeps its anchors "m_Distance" apart (class id 232): a rigid rod, or with "m_MaxDistanceOnly" a rope
// that only limits the distance from above. Box2D 2.4 has no rope joint: both are distance joints, the
// rod with equal minimum and maximum, the rope with minimum 0.
#include "Runtime/Physics2D/Joints/AnchoredJoint2D.h"

class DistanceJoint2D : public AnchoredJoint2D
{
    NORVO_DECLARE_OBJECT_CLASS(DistanceJoint2D, ClassID::kDistanceJoint2D, AnchoredJoint2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit DistanceJoint2D(MemLabel label) : AnchoredJoint2D(label) {}
    ~DistanceJoint2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;

    float GetDistance() const { return m_Distance; }
    // Written straight into a live joint: no rebuild, no wake-up.
    void SetDistance(float distance);
    bool GetMaxDistanceOnly() const { return m_MaxDistanceOnly; }
    // Rebuilds a live joint as a rope or a rod.
    void SetMaxDistanceOnly(bool maxOnly);

  protected:
    void CreateJoint() override;

  private:
    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};

// Clamps a joint length to 0.005..1000000 (NaN becomes 0.005).
float ClampJointDistance2D(float distance);
