#pragma once
// The kit's six-degree joint almost field for field (class id 153): per degree of freedom locked,
// limited or free, soft limits, position and velocity drives, a twist-and-swing or slerp rotation
// drive and projection. The axes may be world directions, and the bodies may swap places. Main
// thread only.
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Physics3D/Joints/Joint.h"
#include "Runtime/Physics3D/Joints/JointRecords.h"

namespace PhysicsKit
{
struct D6JointDescription;
}

class ConfigurableJoint : public Joint
{
    NORVO_DECLARE_OBJECT_CLASS(ConfigurableJoint, ClassID::kConfigurableJoint, Joint)
    NORVO_DECLARE_TRANSFER()

  public:
    // Indices of the six motions.
    enum Motion
    {
        kXMotion,
        kYMotion,
        kZMotion,
        kAngularXMotion,
        kAngularYMotion,
        kAngularZMotion,
        kMotionCount
    };
    // Indices of the five limits and the six drives.
    enum Limit
    {
        kLinearLimit,
        kLowAngularXLimit,
        kHighAngularXLimit,
        kAngularYLimit,
        kAngularZLimit,
        kLimitCount
    };
    enum Drive
    {
        kXDrive,
        kYDrive,
        kZDrive,
        kAngularYZDrive,
        kAngularXDrive,
        kSlerpDrive,
        kDriveCount
    };

    explicit ConfigurableJoint(MemLabel label);

    void ResetToDefaults() override;
    void Create() override;
    void GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;

    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }
    void SetSecondaryAxis(const Vector3f& axis);
    int GetMotion(Motion motion) const { return m_Motions[motion]; }
    void SetMotion(Motion motion, int value);
    const SoftJointLimit& GetLimit(Limit limit) const { return m_Limits[limit]; }
    void SetLimit(Limit limit, const SoftJointLimit& value);
    const JointDrive& GetDrive(Drive drive) const { return m_Drives[drive]; }
    void SetDrive(Drive drive, const JointDrive& value);
    int GetRotationDriveMode() const { return m_RotationDriveMode; }
    void SetRotationDriveMode(int mode);
    int GetProjectionMode() const { return m_ProjectionMode; }
    void SetProjectionMode(int mode);
    float GetProjectionDistance() const { return m_ProjectionDistance; }
    void SetProjectionDistance(float distance);
    float GetProjectionAngle() const { return m_ProjectionAngle; } // degrees
    void SetProjectionAngle(float angle);
    const Vector3f& GetTargetPosition() const { return m_TargetPosition; }
    void SetTargetPosition(const Vector3f& position);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    void SetTargetRotation(const Quaternionf& rotation);
    const Vector3f& GetTargetVelocity() const { return m_TargetVelocity; }
    void SetTargetVelocity(const Vector3f& velocity);
    const Vector3f& GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    // Both switches re-create the kit joint at once (on an active object).
    void SetConfiguredInWorldSpace(bool on);
    bool GetSwapBodies() const { return m_SwapBodies; }
    void SetSwapBodies(bool on);

  protected:
    std::unique_ptr<PhysicsKit::JointDescription> NewKitDescription() const override;

  private:
    void FillDesc(PhysicsKit::D6JointDescription& d) const;
    // Re-sends every motion, limit, drive and projection value to a live or unbound kit joint.
    void ApplySettings();
    void Recreate();

    int m_Motions[kMotionCount];
    SoftJointLimit m_Limits[kLimitCount];
    JointDrive m_Drives[kDriveCount];
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f;
    int m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetVelocity;
    Vector3f m_TargetAngularVelocity;
    Vector3f m_SecondaryAxis;
};
