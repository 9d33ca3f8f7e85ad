#pragma once
// Keeps the two anchor points within a distance band and pulls them back with a damped spring, over
// the kit's distance joint (class id 145). The band reaches the kit ordered; the stored ends stay as
// set. Main thread only.
#include "Runtime/Physics3D/Joints/Joint.h"

namespace PhysicsKit
{
struct DistanceJointDescription;
}

class SpringJoint : public Joint
{
    NORVO_DECLARE_OBJECT_CLASS(SpringJoint, ClassID::kSpringJoint, Joint)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SpringJoint(MemLabel label);

    void ResetToDefaults() override;
    void Create() override;

    float GetSpring() const { return m_Spring; }
    void SetSpring(float spring);
    float GetDamper() const { return m_Damper; }
    void SetDamper(float damper);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);

  protected:
    std::unique_ptr<PhysicsKit::JointDescription> NewKitDescription() const override;

  private:
    // Reads the live kit joint back, lets `change` edit the description and loads it again.
    template <class Change> void UpdateKitJoint(Change change);
    void FillBand(PhysicsKit::DistanceJointDescription& description) const;

    float m_MinDistance = 0;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};
