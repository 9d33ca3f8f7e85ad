#pragma once
// Base of the 2D joints (class id 230, abstract). Connects the Rigidbody2D of its own game object (body
// A) to the connected Rigidbody2D, or to the world's ground body when none is connected (body B), through
// one Box2D joint that it owns. The joint exists only while the component is enabled, both game objects
// are active and the bodies differ; whatever Box2D cannot change in place rebuilds it. Hinge and slider
// joints keep their zero angle across rebuilds unless told to forget it. Main thread only.
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class b2Body;
class b2Joint;
struct b2JointDef;
class Rigidbody2D;

class Joint2D : public Behaviour
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Joint2D, ClassID::kJoint2D, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Joint2D(MemLabel label) : Behaviour(label) {}
    ~Joint2D() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void DestroyJoint(bool forgetReferenceAngle);
    void RecreateJoint(bool forgetReferenceAngle);
    // The world went away with its joints: forget ours without touching Box2D.
    void ForgetJoint() { m_Joint = nullptr; }

    Rigidbody2D* GetConnectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool collide);
    b2Joint* GetJoint() const { return m_Joint; }

    // (0, 0) / 0 without a joint or for a step below 0.0001 s.
    Vector2f GetReactionForce(float timeStep) const;
    float GetReactionTorque(float timeStep) const;

  protected:
    // Builds the Box2D joint; each concrete joint fills its definition.
    virtual void CreateJoint() = 0;
    // False unless the game object is active and the connected body, when one resolves, is too (and,
    // with the flag, one resolves).
    bool CanCreateJoint(bool requireConnectedBody) const;
    // Sets both bodies, the collide flag and the user data, then creates the joint and wakes the bodies.
    // Body A is the Rigidbody2D of this game object: without one nothing is built and an error is logged.
    void FinishCreateJoint(b2JointDef& definition);
    b2Body* GetBodyA();
    b2Body* GetBodyB();

    b2Joint* m_Joint = nullptr;

  private:
    bool m_CollideConnected = false;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
};
