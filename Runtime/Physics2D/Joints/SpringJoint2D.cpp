/*
 * Implements the spring with a Box2D distance joint. The setters and CreateJoint all end in
 * ApplySpring, which rewrites length, range, stiffness and damping together because they depend on
 * each other.
 */
#include "Runtime/Physics2D/Joints/SpringJoint2D.h"

#include <cfloat>

#include <box2d/box2d.h>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Joints/DistanceJoint2D.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SpringJoint2D)

template <class TransferFunction> void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Distance);
    TRANSFER(m_DampingRatio);
    TRANSFER(m_Frequency);
}

NORVO_IMPLEMENT_TRANSFER(SpringJoint2D)

void SpringJoint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampJointDistance2D(m_Distance);
    m_DampingRatio = ClampField2D(m_DampingRatio, 0.0f, 1.0f);
    m_Frequency = ClampField2D(m_Frequency, 0.0f, 1000000.0f);
}

void SpringJoint2D::SetDistance(float distance)
{
    m_Distance = ClampJointDistance2D(distance);
    if (m_Joint)
        ApplySpring(*static_cast<b2DistanceJoint*>(m_Joint));
}

void SpringJoint2D::SetDampingRatio(float ratio)
{
    m_DampingRatio = ClampField2D(ratio, 0.0f, 1.0f);
    if (m_Joint)
        ApplySpring(*static_cast<b2DistanceJoint*>(m_Joint));
}

void SpringJoint2D::SetFrequency(float frequency)
{
    m_Frequency = ClampField2D(frequency, 0.0f, 1000000.0f);
    if (m_Joint)
        ApplySpring(*static_cast<b2DistanceJoint*>(m_Joint));
}

void SpringJoint2D::ApplySpring(b2DistanceJoint& joint) const
{
    const bool rod = m_Frequency <= 0.0f;
    // Box2D keeps min at or below max, so min is lowered first to let max shrink. Going from a rod
    // of 5 to one of 2, max would otherwise stop at 5.
    joint.SetMinLength(0.0f);
    joint.SetMaxLength(rod ? m_Distance : FLT_MAX);
    joint.SetMinLength(rod ? m_Distance : 0.0f);
    joint.SetLength(m_Distance);
    float stiffness = 0.0f, damping = 0.0f;
    // Stiffness follows from the combined mass: two bodies of mass 2 act as 1, so 1 Hz gives (2π)²
    // ≈ 39.5. A rod needs none, as its equal min and max already make it rigid.
    if (!rod)
        b2LinearStiffness(stiffness, damping, m_Frequency, m_DampingRatio, joint.GetBodyA(), joint.GetBodyB());
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
}

void SpringJoint2D::CreateJoint()
{
    b2DistanceJointDef definition;
    if (!PrepareAnchors(definition.localAnchorA, definition.localAnchorB, false))
        return;
    definition.length = m_Distance;
    definition.minLength = 0.0f;
    definition.maxLength = m_Distance;
    FinishCreateJoint(definition);
    // The range in the definition is provisional. ApplySpring needs the finished joint for its
    // bodies, and FinishCreateJoint may have built none.
    if (m_Joint)
        ApplySpring(*static_cast<b2DistanceJoint*>(m_Joint));
}
