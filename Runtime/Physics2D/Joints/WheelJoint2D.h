#pragma once
// A sprung suspension along an axis plus a driven rotation (class id 235), a Box2D wheel joint. It needs
// a connected body: without one nothing is built. The suspension's frequency and damping ratio become
// Box2D 2.4's stiffness and damping from the two bodies' masses.
#include "Runtime/Physics2D/Joints/AnchoredJoint2D.h"
#include "Runtime/Physics2D/Joints/JointSettings2D.h"

class WheelJoint2D : public AnchoredJoint2D
{
    NORVO_DECLARE_OBJECT_CLASS(WheelJoint2D, ClassID::kWheelJoint2D, AnchoredJoint2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit WheelJoint2D(MemLabel label) : AnchoredJoint2D(label) {}
    ~WheelJoint2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;

    const JointSuspension2D& GetSuspension() const { return m_Suspension; }
    // Rebuilds a live joint.
    void SetSuspension(const JointSuspension2D& suspension);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    // Also switches the motor on.
    void SetMotor(const JointMotor2D& motor);

    float GetMotorTorque(float timeStep) const;
    float GetJointTranslation() const;

  protected:
    void CreateJoint() override;

  private:
    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
};
