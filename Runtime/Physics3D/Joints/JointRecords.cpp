/*
 * Checks, converts and serializes the limit and drive records that joints store. AcceptFinite
 * judges a whole record at once, ToKit copies it into the kit's own struct, and Transfer lays out
 * its serialized fields. The records keep their stored units, and conversion happens on the way to
 * the kit.
 */
#include "Runtime/Physics3D/Joints/JointRecords.h"

#include "Platform/PhysicsKit/KitJointDescriptions.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"
#include "Runtime/Physics3D/Joints/Joint.h"

bool AcceptFinite(const Object& owner, const char* property, const SoftJointLimit& limit)
{
    return AcceptFinite(owner, property, {limit.limit, limit.bounciness, limit.spring, limit.damper});
}

bool AcceptFinite(const Object& owner, const char* property, const JointDrive& drive)
{
    // The maximum force has its own check because +infinity is legal there but not for the spring
    // and damper. A failure in the first pair ends the test before the force is looked at.
    return AcceptFinite(owner, property, {drive.positionSpring, drive.positionDamper}) &&
           AcceptForceLimit(owner, property, drive.maximumForce);
}

PhysicsKit::SoftLimit SoftJointLimit::ToKit(bool angular) const
{
    PhysicsKit::SoftLimit kit;
    // Only this value can be an angle: 90 reaches the kit as about 1.571 when angular and as 90
    // when linear.
    kit.value = angular ? Joint::ToRadians(limit) : limit;
    kit.restitution = bounciness;
    kit.spring = spring;
    kit.damping = damper;
    return kit;
}

template <class TransferFunction> void SoftJointLimit::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(limit, "limit", kSimpleEditorMask);
    transfer.Transfer(bounciness, "bounciness", kSimpleEditorMask);
    transfer.Transfer(spring, "spring", kSimpleEditorMask);
    transfer.Transfer(damper, "damper", kSimpleEditorMask);
}

NORVO_INSTANTIATE_SERIALIZE(SoftJointLimit)

PhysicsKit::D6Drive JointDrive::ToKit() const
{
    PhysicsKit::D6Drive kit;
    kit.driveType = static_cast<uint32_t>(mode);
    kit.spring = positionSpring;
    kit.damping = positionDamper;
    kit.forceLimit = maximumForce;
    return kit;
}

template <class TransferFunction> void JointDrive::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(mode, "mode", kSimpleEditorMask);
    transfer.Transfer(positionSpring, "positionSpring", kSimpleEditorMask);
    transfer.Transfer(positionDamper, "positionDamper", kSimpleEditorMask);
    transfer.Transfer(maximumForce, "maximumForce", kSimpleEditorMask);
}

NORVO_INSTANTIATE_SERIALIZE(JointDrive)
