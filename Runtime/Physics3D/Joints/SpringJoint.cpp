/*
 * Implements a damped spring between two anchors on the kit's distance joint. Create builds a full
 * description from the stored fields, while each setter stores a finite value and then patches its
 * own part of the live joint through UpdateKitJoint. Both paths take the distances from FillBand.
 * Without a live joint a setter changes just the field, which the next Create picks up.
 */
#include "Runtime/Physics3D/Joints/SpringJoint.h"

#include <algorithm>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SpringJoint)

SpringJoint::SpringJoint(MemLabel label) : Joint(label) {}

template <class TransferFunction> void SpringJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Anchors are transferred but the axis is left out of the data.
    TransferLeading(transfer, true, false);
    transfer.Transfer(m_Spring, "m_Spring", kSimpleEditorMask);
    transfer.Transfer(m_Damper, "m_Damper", kSimpleEditorMask);
    transfer.Transfer(m_MinDistance, "m_MinDistance", kSimpleEditorMask);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", kSimpleEditorMask);
    TransferTrailing(transfer);
}

NORVO_IMPLEMENT_TRANSFER(SpringJoint)

void SpringJoint::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_MinDistance = 0;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

std::unique_ptr<PhysicsKit::JointDescription> SpringJoint::NewKitDescription() const
{
    return std::unique_ptr<PhysicsKit::JointDescription>(new PhysicsKit::DistanceJointDescription());
}

void SpringJoint::FillBand(PhysicsKit::DistanceJointDescription& d) const
{
    // A minimum of 3 with a maximum of 1 reaches the kit as 1 to 3 while the fields keep 3 and 1,
    // so the two ends can be set in either order.
    d.minDistance = std::min(m_MinDistance, m_MaxDistance);
    d.maxDistance = std::max(m_MinDistance, m_MaxDistance);
}

void SpringJoint::Create()
{
    PhysicsKit::DistanceJointDescription d;
    // Must come before the assignments below, or the live joint's old settings would overwrite the
    // new ones.
    ReadBackIfSimulating(d);
    d.spring.spring = m_Spring;
    d.spring.damper = m_Damper;
    FillBand(d);
    d.flags |= PhysicsKit::kDistanceMaxEnforced | PhysicsKit::kDistanceMinEnforced | PhysicsKit::kDistanceSpringEnabled;
    if (FillCommonDesc(d, 0))
        LoadOrCreate(d);
}

template <class Change> void SpringJoint::UpdateKitJoint(Change change)
{
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint)
        return;
    PhysicsKit::DistanceJointDescription d;
    // Starts from the live settings because a fresh description would load defaults for everything
    // `change` leaves alone.
    joint->SaveToDescription(d);
    change(d);
    joint->LoadFromDescription(d);
}

void SpringJoint::SetSpring(float spring)
{
    if (!AcceptFinite(*this, "spring", {spring}))
        return;
    m_Spring = spring;
    UpdateKitJoint([this](PhysicsKit::DistanceJointDescription& d) { d.spring.spring = m_Spring; });
}

void SpringJoint::SetDamper(float damper)
{
    if (!AcceptFinite(*this, "damper", {damper}))
        return;
    m_Damper = damper;
    UpdateKitJoint([this](PhysicsKit::DistanceJointDescription& d) { d.spring.damper = m_Damper; });
}

void SpringJoint::SetMinDistance(float distance)
{
    if (!AcceptFinite(*this, "minDistance", {distance}))
        return;
    m_MinDistance = distance;
    UpdateKitJoint([this](PhysicsKit::DistanceJointDescription& d) { FillBand(d); });
}

void SpringJoint::SetMaxDistance(float distance)
{
    if (!AcceptFinite(*this, "maxDistance", {distance}))
        return;
    m_MaxDistance = distance;
    UpdateKitJoint([this](PhysicsKit::DistanceJointDescription& d) { FillBand(d); });
}
