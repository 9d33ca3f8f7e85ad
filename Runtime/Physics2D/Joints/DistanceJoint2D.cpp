#include "Runtime/Physics2D/Joints/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(DistanceJoint2D)

float ClampJointDistance2D(float distance)
{
    return ClampField2D(distance, 0.005f, 1000000.0f);
}

template <class TransferFunction> void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Distance);
    TRANSFER(m_MaxDistanceOnly);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(DistanceJoint2D)

void DistanceJoint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampJointDistance2D(m_Distance);
}

void DistanceJoint2D::SetDistance(float distance)
{
    m_Distance = ClampJointDistance2D(distance);
    if (!m_Joint)
        return;
    b2DistanceJoint* joint = static_cast<b2DistanceJoint*>(m_Joint);
    if (!m_MaxDistanceOnly)
        joint->SetMinLength(0.0f); // lets the maximum drop below the old minimum
    joint->SetMaxLength(m_Distance);
    if (!m_MaxDistanceOnly)
        joint->SetMinLength(m_Distance);
    joint->SetLength(m_Distance);
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly)
{
    if (maxOnly == m_MaxDistanceOnly)
        return;
    m_MaxDistanceOnly = maxOnly;
    if (m_Joint)
        RecreateJoint(false);
}

void DistanceJoint2D::CreateJoint()
{
    b2DistanceJointDef definition;
    if (!PrepareAnchors(definition.localAnchorA, definition.localAnchorB, false))
        return;
    definition.length = m_Distance;
    definition.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    definition.maxLength = m_Distance;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    FinishCreateJoint(definition);
}
