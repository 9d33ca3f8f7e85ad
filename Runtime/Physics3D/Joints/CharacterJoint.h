#pragma once
// A ball-and-socket joint for limbs over the kit's six-degree joint (class id 144): linear motions
// locked, twist about the axis and two swings limited by soft limits. The swing axis and the axis
// make the frame; the target rotation drives the kit's drives (whose type stays none). Main thread.
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Physics3D/Joints/Joint.h"
#include "Runtime/Physics3D/Joints/JointRecords.h"

namespace PhysicsKit
{
struct D6JointDescription;
}

class CharacterJoint : public Joint
{
    NORVO_DECLARE_OBJECT_CLASS(CharacterJoint, ClassID::kCharacterJoint, Joint)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit CharacterJoint(MemLabel label);

    void ResetToDefaults() override;
    void CheckConsistency() override;
    void Create() override;
    void GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;

    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const Vector3f& axis);
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& limit);
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& limit);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    // Ignored without a kit joint; normalised, a near-zero one as identity.
    void SetTargetRotation(const Quaternionf& rotation);
    const Vector3f& GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);
    const JointDrive& GetRotationDrive() const { return m_RotationDrive; }
    void SetRotationDrive(const JointDrive& drive);
    const Quaternionf& GetFrameRotation() const { return m_FrameRotation; }

  protected:
    std::unique_ptr<PhysicsKit::JointDescription> NewKitDescription() const override;
    void ApplyFixedSettings(PhysicsKit::JointDescription& description) const override;

  private:
    enum LimitKind
    {
        kTwistLimits,
        kSwing1,
        kSwing2
    };
    void FillTwist(PhysicsKit::D6JointDescription& d) const;
    void FillDrives(PhysicsKit::D6JointDescription& d) const;
    void UpdateLimit(LimitKind kind);

    uint8_t m_DriveType = 0;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetAngularVelocity;
    Quaternionf m_FrameRotation;
    Vector3f m_SwingAxis;
    JointDrive m_RotationDrive;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};
