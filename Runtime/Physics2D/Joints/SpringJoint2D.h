#pragma once
// Pulls its anchors towards the rest length "m_Distance" with a damped spring (class id 231). Box2D 2.4
// takes stiffness and damping instead of frequency and damping ratio: they are derived from the two
// bodies' masses as the joint is built or changed. A frequency of 0 makes a rigid rod.
#include "Runtime/Physics2D/Joints/AnchoredJoint2D.h"

class b2DistanceJoint;

class SpringJoint2D : public AnchoredJoint2D
{
    NORVO_DECLARE_OBJECT_CLASS(SpringJoint2D, ClassID::kSpringJoint2D, AnchoredJoint2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SpringJoint2D(MemLabel label) : AnchoredJoint2D(label) {}
    ~SpringJoint2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;

    float GetDistance() const { return m_Distance; }
    float GetDampingRatio() const { return m_DampingRatio; }
    float GetFrequency() const { return m_Frequency; }
    // Each clamps, stores and writes into a live joint.
    void SetDistance(float distance);
    void SetDampingRatio(float ratio);
    void SetFrequency(float frequency);

  protected:
    void CreateJoint() override;

  private:
    void ApplySpring(b2DistanceJoint& joint) const;

    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f; // hertz
};
