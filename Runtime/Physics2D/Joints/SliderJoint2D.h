#pragma once
// Translation along an axis fixed in body A at "m_Angle" degrees (class id 234), a Box2D prismatic joint
// with optional translation limits and motor. The motor speed is converted like an angle (× 0.017453292),
// so a speed of 57.29578 drives the slider at 1 unit per second and GetJointSpeed reports it back.
#include "Runtime/Physics2D/Joints/AnchoredJoint2D.h"
#include "Runtime/Physics2D/Joints/JointSettings2D.h"

class SliderJoint2D : public AnchoredJoint2D
{
    NORVO_DECLARE_OBJECT_CLASS(SliderJoint2D, ClassID::kSliderJoint2D, AnchoredJoint2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit SliderJoint2D(MemLabel label) : AnchoredJoint2D(label) {}
    ~SliderJoint2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;
    void DestroyJoint(bool forgetReferenceAngle) override;

    float GetAngle() const { return m_Angle; }
    // Rebuilds a live joint, taking the current relative angle as the new zero.
    void SetAngle(float degrees);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    const JointTranslationLimits2D& GetLimits() const { return m_TranslationLimits; }
    void SetLimits(const JointTranslationLimits2D& limits);

    int GetLimitState() const;
    float GetMotorForce(float timeStep) const;
    float GetJointTranslation() const;
    float GetJointSpeed() const;
    float GetReferenceAngle() const;

  protected:
    void CreateJoint() override;

  private:
    float m_Angle = 0.0f;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;
    SavedReferenceAngle2D m_ReferenceAngle;
};
