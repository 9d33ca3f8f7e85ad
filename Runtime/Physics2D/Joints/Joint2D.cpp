/*
 * Ties the life of a Box2D joint to that of its component. Loading, enabling and the setters go
 * through RecreateJoint, which destroys the old joint and, on an active object with the component
 * enabled, calls the subclass's CreateJoint. That override fills a definition and hands it to
 * FinishCreateJoint, which adds the bodies and stores the result in m_Joint. A null m_Joint is a
 * normal state, so code that uses the joint tests for it first.
 */
#include "Runtime/Physics2D/Joints/Joint2D.h"

#include <box2d/box2d.h>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Joint2D)

namespace
{
bool IsJointObjectActive(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject && gameObject->IsActive();
}

Rigidbody2D* OwnRigidbody(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<Rigidbody2D*>(gameObject->FindComponentByClassID(ClassID::kRigidbody2D)) : nullptr;
}
} // namespace

// The subclass part is already gone here, so the virtual call reaches this class's DestroyJoint
// and not an override.
Joint2D::~Joint2D()
{
    // The world owns the joint; a component destroyed without deactivation must not leave it behind.
    if (m_Joint)
        DestroyJoint(true);
}

template <class TransferFunction> void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_CollideConnected);
    transfer.Align();
    TRANSFER(m_ConnectedRigidBody);
}

NORVO_IMPLEMENT_TRANSFER(Joint2D)

void Joint2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // After AddComponent the reset that follows the add has taken the joint the activation built.
    if (mode == kDefaultAwakeFromLoad || (mode & kInstantiateOrCreateFromCodeAwakeFromLoad))
        RecreateJoint(false);
}

void Joint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    DestroyJoint(true);
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::Deactivate(int mode)
{
    // Modes 2 and 3 also drop a saved zero angle; after other modes the next joint resumes from
    // it.
    DestroyJoint(mode == 2 || mode == 3);
    Super::Deactivate(mode);
}

void Joint2D::AddToManager()
{
    RecreateJoint(false);
}

void Joint2D::RemoveFromManager()
{
    DestroyJoint(false);
}

void Joint2D::DestroyJoint(bool)
{
    if (!m_Joint)
        return;
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

void Joint2D::RecreateJoint(bool forgetReferenceAngle)
{
    // Must come first: an override reads the zero angle from the live joint, and CreateJoint would
    // otherwise overwrite m_Joint while the old joint stayed in the world.
    DestroyJoint(forgetReferenceAngle);
    if (IsJointObjectActive(*this) && GetEnabled())
        CreateJoint();
}

Rigidbody2D* Joint2D::GetConnectedBody() const
{
    return m_ConnectedRigidBody.Get();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_ConnectedRigidBody = body;
    // A saved zero angle describes the old pair of bodies, so it is forgotten.
    RecreateJoint(true);
}

void Joint2D::SetCollideConnected(bool collide)
{
    m_CollideConnected = collide;
    // Box2D takes this flag at creation, hence the rebuild; the pair is unchanged, so the zero
    // angle is kept.
    RecreateJoint(false);
}

bool Joint2D::CanCreateJoint(bool requireConnectedBody) const
{
    if (!IsJointObjectActive(*this) || !GetPhysics2DWorld())
        return false;
    Rigidbody2D* connected = m_ConnectedRigidBody.Get();
    if (!connected)
        return !requireConnectedBody;
    return IsJointObjectActive(*connected);
}

b2Body* Joint2D::GetBodyA()
{
    Rigidbody2D* own = OwnRigidbody(*this);
    return own ? own->CreateBody() : nullptr;
}

b2Body* Joint2D::GetBodyB()
{
    if (Rigidbody2D* connected = m_ConnectedRigidBody.Get())
        return connected->CreateBody();
    return GetPhysics2DGroundBody();
}

void Joint2D::FinishCreateJoint(b2JointDef& definition)
{
    if (!IsJointObjectActive(*this))
        return;
    b2Body* bodyA = GetBodyA();
    b2Body* bodyB = GetBodyB();
    if (!bodyA)
    {
        NORVO_ERROR_OBJECT(Format("Cannot create 2D joint on '%s' as it has no Rigidbody2D.", GetName()),
                           GetInstanceID());
        return;
    }
    if (!bodyB)
        return;
    // Reached when the connected body is this object's own Rigidbody2D; a Box2D joint needs two
    // distinct bodies.
    if (bodyA == bodyB)
    {
        NORVO_WARNING_OBJECT(Format("Cannot create 2D joint on '%s' as it connects to itself.\n", GetName()),
                             GetInstanceID());
        return;
    }
    definition.bodyA = bodyA;
    definition.bodyB = bodyB;
    definition.collideConnected = m_CollideConnected;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = GetPhysics2DWorld()->CreateJoint(&definition);
    // A sleeping body would not respond to the new constraint until something else woke it.
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
}

Vector2f Joint2D::GetReactionForce(float timeStep) const
{
    if (!m_Joint || timeStep < 0.0001f)
        return Vector2f();
    // Box2D scales the last step's impulse by the inverse step: an impulse of 0.4 at 0.02 s gives
    // 0.4 × 50 = 20. The guard above keeps the divisor away from zero.
    const b2Vec2 force = m_Joint->GetReactionForce(1.0f / timeStep);
    return Vector2f(force.x, force.y);
}

float Joint2D::GetReactionTorque(float timeStep) const
{
    if (!m_Joint || timeStep < 0.0001f)
        return 0.0f;
    return m_Joint->GetReactionTorque(1.0f / timeStep);
}
