#include "Runtime/Physics3D/Joints/ConfigurableJoint.h"

#include <utility>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Foundation/Math/VectorRotation.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ConfigurableJoint)

namespace
{
// The scripts' property names, for the warnings of refused values.
const char* const kConfigurableLimitNames[ConfigurableJoint::kLimitCount] = {
    "linearLimit", "lowAngularXLimit", "highAngularXLimit", "angularYLimit", "angularZLimit"};
const char* const kConfigurableDriveNames[ConfigurableJoint::kDriveCount] = {
    "xDrive", "yDrive", "zDrive", "angularYZDrive", "angularXDrive", "slerpDrive"};
} // namespace

ConfigurableJoint::ConfigurableJoint(MemLabel label)
    : Joint(label), m_TargetPosition(0, 0, 0), m_TargetRotation(0, 0, 0, 1), m_TargetVelocity(0, 0, 0),
      m_TargetAngularVelocity(0, 0, 0), m_SecondaryAxis(0, 1, 0)
{
    for (int& motion : m_Motions)
        motion = PhysicsKit::kMotionFree;
}

template <class TransferFunction> void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    static const char* const kMotionNames[kMotionCount] = {"m_XMotion",        "m_YMotion",        "m_ZMotion",
                                                           "m_AngularXMotion", "m_AngularYMotion", "m_AngularZMotion"};
    static const char* const kLimitNames[kLimitCount] = {"m_LinearLimit", "m_LowAngularXLimit", "m_HighAngularXLimit",
                                                         "m_AngularYLimit", "m_AngularZLimit"};
    Super::Transfer(transfer);
    TransferLeading(transfer, true, true);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    for (int i = 0; i < kMotionCount; ++i)
        transfer.Transfer(m_Motions[i], kMotionNames[i]);
    for (int i = 0; i < kLimitCount; ++i)
        transfer.Transfer(m_Limits[i], kLimitNames[i]);
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_Drives[kXDrive], "m_XDrive");
    transfer.Transfer(m_Drives[kYDrive], "m_YDrive");
    transfer.Transfer(m_Drives[kZDrive], "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_Drives[kAngularXDrive], "m_AngularXDrive");
    transfer.Transfer(m_Drives[kAngularYZDrive], "m_AngularYZDrive");
    transfer.Transfer(m_Drives[kSlerpDrive], "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    transfer.Align();
    TransferTrailing(transfer);
}

NORVO_IMPLEMENT_TRANSFER(ConfigurableJoint)

void ConfigurableJoint::ResetToDefaults()
{
    Super::ResetToDefaults();
    for (int& motion : m_Motions)
        motion = PhysicsKit::kMotionFree;
    for (SoftJointLimit& limit : m_Limits)
        limit = SoftJointLimit();
    for (JointDrive& drive : m_Drives)
        drive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_TargetRotation = Quaternionf(0, 0, 0, 1);
    m_SecondaryAxis = Vector3f(0, 1, 0);
}

std::unique_ptr<PhysicsKit::JointDescription> ConfigurableJoint::NewKitDescription() const
{
    return std::unique_ptr<PhysicsKit::JointDescription>(new PhysicsKit::D6JointDescription());
}

void ConfigurableJoint::GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Transform* t = GetOwnTransform();
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1, 0, 0) : m_Axis;
    Vector3f secondary = m_SecondaryAxis;
    OrthoNormalize(localAxis, secondary);
    anchor = t ? t->TransformPoint(m_Anchor) : m_Anchor;
    if (m_ConfiguredInWorldSpace || !t)
    {
        axis = localAxis;
        normal = secondary;
        return;
    }
    axis = t->TransformDirection(localAxis);
    normal = t->TransformDirection(secondary);
}

void ConfigurableJoint::FillDesc(PhysicsKit::D6JointDescription& d) const
{
    d.xMotion = m_Motions[kXMotion];
    d.yMotion = m_Motions[kYMotion];
    d.zMotion = m_Motions[kZMotion];
    d.swing1Motion = m_Motions[kAngularYMotion];
    d.swing2Motion = m_Motions[kAngularZMotion];
    d.twistMotion = m_Motions[kAngularXMotion];
    d.linearLimit = m_Limits[kLinearLimit].ToKit(false);
    d.swing1Limit = m_Limits[kAngularYLimit].ToKit(true);
    d.swing2Limit = m_Limits[kAngularZLimit].ToKit(true);
    d.twistLimitLow = m_Limits[kLowAngularXLimit].ToKit(true);
    d.twistLimitHigh = m_Limits[kHighAngularXLimit].ToKit(true);
    if (d.twistLimitLow.value > d.twistLimitHigh.value)
        std::swap(d.twistLimitLow, d.twistLimitHigh);
    d.xDrive = m_Drives[kXDrive].ToKit();
    d.yDrive = m_Drives[kYDrive].ToKit();
    d.zDrive = m_Drives[kZDrive].ToKit();
    d.swingDrive = m_Drives[kAngularYZDrive].ToKit();
    d.twistDrive = m_Drives[kAngularXDrive].ToKit();
    d.slerpDrive = m_Drives[kSlerpDrive].ToKit();
    d.projectionMode = m_ProjectionMode;
    d.projectionDistance = m_ProjectionDistance;
    d.projectionAngle = ToRadians(m_ProjectionAngle);
    d.flags = m_RotationDriveMode != 0 ? uint32_t(PhysicsKit::kD6SlerpDrive) : 0u;
    d.drivePosition = m_TargetPosition;
    d.driveOrientation = m_TargetRotation;
    d.driveLinearVelocity = m_TargetVelocity;
    d.driveAngularVelocity = m_TargetAngularVelocity;
}

void ConfigurableJoint::Create()
{
    PhysicsKit::D6JointDescription d;
    ReadBackIfSimulating(d);
    FillDesc(d);
    const int ownIndex = m_SwapBodies ? 1 : 0;
    const bool hadFrames = m_FramesSet && GetKitJoint();
    if (!FillCommonDesc(d, ownIndex))
        return;
    // Frames read back from a kit joint that stayed are already in the swapped order; only freshly
    // computed ones are exchanged.
    const bool freshFrames = !(hadFrames && GetKitJoint());
    if (m_SwapBodies && freshFrames)
    {
        std::swap(d.localNormal[0], d.localNormal[1]);
        std::swap(d.localAxis[0], d.localAxis[1]);
        std::swap(d.localAnchor[0], d.localAnchor[1]);
    }
    if (PhysicsKit::Joint* joint = GetKitJoint())
    {
        joint->LoadFromDescription(d);
        if (joint->GetState() == PhysicsKit::kJointBroken)
        {
            PhysicsKit::Scene& scene = joint->GetScene();
            scene.ReleaseJoint(*joint);
            m_KitJoint = scene.CreateJoint(d);
        }
        return;
    }
    LoadOrCreate(d);
}

void ConfigurableJoint::ApplySettings()
{
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint || joint->GetState() == PhysicsKit::kJointBroken)
        return;
    PhysicsKit::D6JointDescription d;
    joint->SaveToDescription(d);
    FillDesc(d);
    joint->LoadFromDescription(d);
}

// An inactive object's body stays out of the main scene: its joint waits for the activation.
void ConfigurableJoint::Recreate()
{
    ReleaseKitJoint();
    if (IsGameObjectActive())
        Create();
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    if (!AcceptFinite(*this, "secondaryAxis", axis))
        return;
    m_SecondaryAxis = axis;
    ApplyFrames(kFrameAxes);
}

void ConfigurableJoint::SetMotion(Motion motion, int value)
{
    m_Motions[motion] = value;
    ApplySettings();
}

void ConfigurableJoint::SetLimit(Limit limit, const SoftJointLimit& value)
{
    if (!AcceptFinite(*this, kConfigurableLimitNames[limit], value))
        return;
    m_Limits[limit] = value;
    ApplySettings();
}

void ConfigurableJoint::SetDrive(Drive drive, const JointDrive& value)
{
    if (!AcceptFinite(*this, kConfigurableDriveNames[drive], value))
        return;
    m_Drives[drive] = value;
    ApplySettings();
}

void ConfigurableJoint::SetRotationDriveMode(int mode)
{
    m_RotationDriveMode = mode;
    ApplySettings();
}

void ConfigurableJoint::SetProjectionMode(int mode)
{
    m_ProjectionMode = mode;
    ApplySettings();
}

void ConfigurableJoint::SetProjectionDistance(float distance)
{
    if (!AcceptFinite(*this, "projectionDistance", {distance}))
        return;
    m_ProjectionDistance = distance;
    ApplySettings();
}

void ConfigurableJoint::SetProjectionAngle(float angle)
{
    if (!AcceptFinite(*this, "projectionAngle", {angle}))
        return;
    m_ProjectionAngle = angle;
    ApplySettings();
}

void ConfigurableJoint::SetTargetPosition(const Vector3f& position)
{
    if (!AcceptFinite(*this, "targetPosition", position))
        return;
    m_TargetPosition = position;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetDrivePosition(position);
}

void ConfigurableJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (!AcceptFinite(*this, "targetRotation", rotation))
        return;
    m_TargetRotation = rotation;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetDriveOrientation(rotation);
}

void ConfigurableJoint::SetTargetVelocity(const Vector3f& velocity)
{
    if (!AcceptFinite(*this, "targetVelocity", velocity))
        return;
    m_TargetVelocity = velocity;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetDriveLinearVelocity(velocity);
}

void ConfigurableJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    if (!AcceptFinite(*this, "targetAngularVelocity", velocity))
        return;
    m_TargetAngularVelocity = velocity;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetDriveAngularVelocity(velocity);
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool on)
{
    m_ConfiguredInWorldSpace = on;
    Recreate();
}

void ConfigurableJoint::SetSwapBodies(bool on)
{
    m_SwapBodies = on;
    Recreate();
}
