#pragma once
// Rotation about the anchor (class id 233), a Box2D revolute joint with optional angle limits and motor.
// Angles and speeds are degrees; the zero angle survives rebuilds unless forgotten.
#include "Runtime/Physics2D/Joints/AnchoredJoint2D.h"
#include "Runtime/Physics2D/Joints/JointSettings2D.h"

class HingeJoint2D : public AnchoredJoint2D
{
    NORVO_DECLARE_OBJECT_CLASS(HingeJoint2D, ClassID::kHingeJoint2D, AnchoredJoint2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit HingeJoint2D(MemLabel label) : AnchoredJoint2D(label) {}
    ~HingeJoint2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;
    void DestroyJoint(bool forgetReferenceAngle) override;

    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    const JointAngleLimit2D& GetLimits() const { return m_AngleLimits; }
    void SetLimits(const JointAngleLimit2D& limits);

    int GetLimitState() const;
    float GetMotorTorque(float timeStep) const;
    // Degrees, 0 without a joint.
    float GetReferenceAngle() const;
    float GetJointAngle() const;

  protected:
    void CreateJoint() override;

  private:
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;
    SavedReferenceAngle2D m_ReferenceAngle;
};
