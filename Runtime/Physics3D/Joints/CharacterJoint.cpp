/*
 * Maps twist and swing limits and a rotation drive onto the kit's D6 joint, with linear motion
 * locked and angular motion limited. Create describes the whole joint and, once it exists, gives
 * it a target rotation. The limit and drive setters store their field, then save the live joint's
 * description, edit the part concerned and load it back. GetWorldFrame also records
 * m_FrameRotation, which SetTargetRotation reads, so the frame has to be worked out before a
 * target is set.
 */
#include "Runtime/Physics3D/Joints/CharacterJoint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/VectorRotation.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CharacterJoint)

namespace
{
// Applied again after each SaveToDescription in this class, so the three angular motions go back
// as limited whatever the saved description held.
void MarkAngularLimited(PhysicsKit::D6JointDescription& d)
{
    d.swing1Motion = d.swing2Motion = d.twistMotion = PhysicsKit::kMotionLimited;
}
} // namespace

CharacterJoint::CharacterJoint(MemLabel label)
    : Joint(label), m_TargetRotation(0, 0, 0, 1), m_TargetAngularVelocity(0, 0, 0), m_FrameRotation(0, 0, 0, 1),
      m_SwingAxis(0, 1, 0)
{
}

template <class TransferFunction> void CharacterJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferLeading(transfer, true, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferTrailing(transfer);
}

NORVO_IMPLEMENT_TRANSFER(CharacterJoint)

void CharacterJoint::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_RotationDrive.positionSpring = 50;
    m_RotationDrive.positionDamper = 5;
    m_RotationDrive.maximumForce = 20;
    m_LowTwistLimit = m_HighTwistLimit = m_Swing1Limit = m_Swing2Limit = SoftJointLimit();
    m_LowTwistLimit.limit = -20;
    m_HighTwistLimit.limit = 70;
    m_Swing1Limit.limit = 40;
    m_Swing2Limit.limit = 0;
}

void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    // Twist limits are signed and swing limits start at 0: a low twist of -200 becomes -180, and a
    // swing of -10 becomes 0. The order of low and high is left to FillTwist.
    m_LowTwistLimit.limit = std::min(180.0f, std::max(-180.0f, m_LowTwistLimit.limit));
    m_HighTwistLimit.limit = std::min(180.0f, std::max(-180.0f, m_HighTwistLimit.limit));
    m_Swing1Limit.limit = std::min(180.0f, std::max(0.0f, m_Swing1Limit.limit));
    m_Swing2Limit.limit = std::min(180.0f, std::max(0.0f, m_Swing2Limit.limit));
}

std::unique_ptr<PhysicsKit::JointDescription> CharacterJoint::NewKitDescription() const
{
    return std::unique_ptr<PhysicsKit::JointDescription>(new PhysicsKit::D6JointDescription());
}

void CharacterJoint::ApplyFixedSettings(PhysicsKit::JointDescription& description) const
{
    MarkAngularLimited(static_cast<PhysicsKit::D6JointDescription&>(description));
}

void CharacterJoint::GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Transform* t = GetOwnTransform();
    // An axis of almost no length has no usable direction, so X stands in for it. The work is done
    // on copies, and the stored axes stay as they were set.
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1, 0, 0) : m_Axis;
    Vector3f swing = m_SwingAxis;
    OrthoNormalize(localAxis, swing);
    // With no transform the local values are returned as they are, and m_FrameRotation keeps its
    // previous value.
    if (!t)
    {
        anchor = m_Anchor;
        axis = localAxis;
        normal = swing;
        return;
    }
    anchor = t->TransformPoint(m_Anchor);
    axis = t->TransformDirection(localAxis);
    normal = t->TransformDirection(swing);
    const Vector3f cross = Cross(axis, normal);
    Matrix3x3f rows;
    const Vector3f* row[3] = {&axis, &normal, &cross};
    // The axis, the normal and their cross product form the rows. They make a rotation only
    // because they are of unit length and at right angles, which OrthoNormalize sees to.
    for (int r = 0; r < 3; ++r)
    {
        rows.Get(r, 0) = row[r]->x;
        rows.Get(r, 1) = row[r]->y;
        rows.Get(r, 2) = row[r]->z;
    }
    Quaternionf q;
    MatrixToQuaternion(rows, q);
    m_FrameRotation = q * Conjugate(t->GetRotation());
}

void CharacterJoint::FillTwist(PhysicsKit::D6JointDescription& d) const
{
    d.twistLimitLow = m_LowTwistLimit.ToKit(true);
    d.twistLimitHigh = m_HighTwistLimit.ToKit(true);
    // If the low value exceeds the high one, the two whole limits trade places and not just their
    // values. Only the description is changed; the fields stay as set.
    if (d.twistLimitLow.value > d.twistLimitHigh.value)
        std::swap(d.twistLimitLow, d.twistLimitHigh);
}

void CharacterJoint::FillDrives(PhysicsKit::D6JointDescription& d) const
{
    PhysicsKit::D6Drive drive = m_RotationDrive.ToKit();
    drive.driveType = m_DriveType;
    // Swing, twist and slerp all get the same drive, so the settings hold whichever of them the
    // kit uses.
    d.swingDrive = d.twistDrive = d.slerpDrive = drive;
}

void CharacterJoint::Create()
{
    PhysicsKit::D6JointDescription d;
    // This comes first so that the settings written below win over anything read back.
    ReadBackIfSimulating(d);
    d.xMotion = d.yMotion = d.zMotion = PhysicsKit::kMotionLocked;
    FillTwist(d);
    d.swing1Limit = m_Swing1Limit.ToKit(true);
    d.swing2Limit = m_Swing2Limit.ToKit(true);
    MarkAngularLimited(d);
    d.driveAngularVelocity = m_TargetAngularVelocity;
    d.flags = PhysicsKit::kD6SlerpDrive;
    FillDrives(d);
    if (!FillCommonDesc(d, 0))
        return;
    LoadOrCreate(d);
    // The target can only be given to an existing kit joint, so this follows LoadOrCreate. The
    // object's current rotation becomes the target and replaces one set earlier.
    if (Transform* t = GetOwnTransform())
        SetTargetRotation(t->GetRotation());
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    if (!AcceptFinite(*this, "swingAxis", axis))
        return;
    m_SwingAxis = axis;
    // GetWorldFrame reads m_SwingAxis, so the field is stored before the frames are applied.
    ApplyFrames(kFrameAxes);
}

void CharacterJoint::UpdateLimit(LimitKind kind)
{
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint)
        return;
    PhysicsKit::D6JointDescription d;
    // Starting from the joint's own description keeps the settings that this limit does not touch.
    joint->SaveToDescription(d);
    MarkAngularLimited(d);
    // Both twist limits are written together, because changing one can alter which of them is the
    // lower.
    if (kind == kTwistLimits)
        FillTwist(d);
    else if (kind == kSwing1)
        d.swing1Limit = m_Swing1Limit.ToKit(true);
    else
        d.swing2Limit = m_Swing2Limit.ToKit(true);
    joint->LoadFromDescription(d);
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit)
{
    if (!AcceptFinite(*this, "lowTwistLimit", limit))
        return;
    m_LowTwistLimit = limit;
    UpdateLimit(kTwistLimits);
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit)
{
    if (!AcceptFinite(*this, "highTwistLimit", limit))
        return;
    m_HighTwistLimit = limit;
    UpdateLimit(kTwistLimits);
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit)
{
    if (!AcceptFinite(*this, "swing1Limit", limit))
        return;
    m_Swing1Limit = limit;
    UpdateLimit(kSwing1);
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit)
{
    if (!AcceptFinite(*this, "swing2Limit", limit))
        return;
    m_Swing2Limit = limit;
    UpdateLimit(kSwing2);
}

void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (!AcceptFinite(*this, "targetRotation", rotation))
        return;
    // Without a kit joint the target is not even stored; Create later takes one from the
    // transform.
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint)
        return;
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    // (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1). A length near 0 gives the identity,
    // which avoids dividing by it.
    m_TargetRotation = length < 0.00001f ? Quaternionf(0, 0, 0, 1)
                                         : Quaternionf(rotation.x / length, rotation.y / length, rotation.z / length,
                                                       rotation.w / length);
    // A conjugate equals the inverse only for a unit quaternion, hence the normalizing above. An
    // identity target gives the identity here, whatever the frame.
    joint->SetDriveOrientation(m_FrameRotation * Conjugate(m_TargetRotation) * Conjugate(m_FrameRotation));
}

void CharacterJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    if (!AcceptFinite(*this, "targetAngularVelocity", velocity))
        return;
    m_TargetAngularVelocity = velocity;
    // The kit has a direct call for this value, so no description is saved and loaded. Without a
    // joint the field waits for Create.
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetDriveAngularVelocity(velocity);
}

void CharacterJoint::SetRotationDrive(const JointDrive& drive)
{
    if (!AcceptFinite(*this, "rotationDrive", drive))
        return;
    m_RotationDrive = drive;
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint)
        return;
    PhysicsKit::D6JointDescription d;
    joint->SaveToDescription(d);
    MarkAngularLimited(d);
    FillDrives(d);
    joint->LoadFromDescription(d);
}
