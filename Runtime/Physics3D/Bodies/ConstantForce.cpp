#include "Runtime/Physics3D/Bodies/ConstantForce.h"

#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ConstantForce)

ConstantForce::ConstantForce(MemLabel label)
    : Behaviour(label), m_Force(0, 0, 0), m_RelativeForce(0, 0, 0), m_Torque(0, 0, 0), m_RelativeTorque(0, 0, 0),
      m_FixedUpdateNode(this)
{
}

ConstantForce::~ConstantForce()
{
    m_FixedUpdateNode.Unlink();
}

template <class TransferFunction> void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Force);
    TRANSFER(m_RelativeForce);
    TRANSFER(m_Torque);
    TRANSFER(m_RelativeTorque);
}

NORVO_IMPLEMENT_TRANSFER(ConstantForce)

void ConstantForce::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::FixedUpdate()
{
    Norvo::GameObject* gameObject = GetGameObject();
    Rigidbody* body = gameObject ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (!body)
    {
        NORVO_ERROR_OBJECT("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    body->AddForce(m_Force, PhysicsKit::kForce);
    body->AddRelativeForce(m_RelativeForce, PhysicsKit::kForce);
    body->AddTorque(m_Torque, PhysicsKit::kForce);
    body->AddRelativeTorque(m_RelativeTorque, PhysicsKit::kForce);
}

void ConstantForce::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kExecutionOrder);
}

void ConstantForce::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}
