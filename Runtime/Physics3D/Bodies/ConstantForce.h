#pragma once
// Pushes the Rigidbody of its game object by the same force and torque every fixed step (class id
// 75). It sits in the fixed behaviour list at order -1, so its forces are in before the physics step.
// Vectors set between steps act at the next one. Main thread only.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"

class ConstantForce : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(ConstantForce, ClassID::kConstantForce, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum
    {
        kExecutionOrder = -1
    };

    explicit ConstantForce(MemLabel label);
    ~ConstantForce() override;

    void ResetToDefaults() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // World-space force and torque, and the same in the body's local space.
    const Vector3f& GetForce() const { return m_Force; }
    void SetForce(const Vector3f& force) { m_Force = force; }
    const Vector3f& GetRelativeForce() const { return m_RelativeForce; }
    void SetRelativeForce(const Vector3f& force) { m_RelativeForce = force; }
    const Vector3f& GetTorque() const { return m_Torque; }
    void SetTorque(const Vector3f& torque) { m_Torque = torque; }
    const Vector3f& GetRelativeTorque() const { return m_RelativeTorque; }
    void SetRelativeTorque(const Vector3f& torque) { m_RelativeTorque = torque; }

  private:
    Vector3f m_Force;
    Vector3f m_RelativeForce;
    Vector3f m_Torque;
    Vector3f m_RelativeTorque;
    BehaviourListNode m_FixedUpdateNode;
};
