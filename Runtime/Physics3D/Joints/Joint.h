#pragma once
// Base of the 3D joint components (class id 57, abstract). A joint ties the Rigidbody of its own game
// object to a connected body, or to the world when there is none. It owns at most one kit joint in
// the main scene: created by Create (on load, activation and a new connected body), re-created when
// either actor changes, released on deactivation and destruction. When the kit breaks it, the break
// report forgets the handle and the physics manager destroys the component after "OnJointBreak".
// Subclasses build their own kind of kit description; the frames and common fields are filled here.
// Main thread only.
#include <memory>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"

namespace PhysicsKit
{
class Joint;
struct JointDescription;
} // namespace PhysicsKit
class Rigidbody;
class Transform;

class Joint : public Norvo::Component
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Joint, ClassID::kJoint, Norvo::Component)

  public:
    // Flags of ApplyFrames and FillFrames.
    enum : int
    {
        kFrameAxes = 1,
        kFrameAnchors = 2,
        kFrameBoth = 3,
    };

    explicit Joint(MemLabel label);
    ~Joint() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool on);
    // Updates the live kit joint's collision bit first.
    virtual void SetEnableCollision(bool on);
    virtual void GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    // Builds the kit description and creates the kit joint or loads it into the live one.
    virtual void Create() = 0;
    // Re-sends anchors (kFrameAnchors) and/or axes (kFrameAxes) to the live kit joint of an active object.
    virtual void ApplyFrames(int flags);

    const Vector3f& GetAxis() const { return m_Axis; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakForce(float force);
    void SetBreakTorque(float torque);
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(PPtr<Rigidbody> body);

    // The live kit joint, or null (also when the main scene it lived in is gone).
    PhysicsKit::Joint* GetKitJoint() const;
    void ReleaseKitJoint();
    // The kit broke and frees its joint: only the handle goes.
    void ForgetKitJoint() { m_KitJoint = nullptr; }

    void FillFrames(PhysicsKit::JointDescription& description, int flags);
    // False (with an error naming the joint) when the own game object has no Rigidbody.
    bool FillCommonDesc(PhysicsKit::JointDescription& description, int ownIndex);
    Vector3f GetWorldConnectedAnchor();

    // Radians from degrees, and back, as the joints convert.
    static float ToRadians(float degrees);
    static float ToDegrees(float radians);

  protected:
    // A description of the class's kit kind with the kit's defaults.
    virtual std::unique_ptr<PhysicsKit::JointDescription> NewKitDescription() const = 0;
    // Settings every read-back description gets before it is loaded again (the character joint's).
    virtual void ApplyFixedSettings(PhysicsKit::JointDescription&) const {}
    // Reads the live kit joint's settings back when it is simulating.
    void ReadBackIfSimulating(PhysicsKit::JointDescription& description) const;
    // Loads into the live kit joint, or creates one (a refusal leaves none).
    void LoadOrCreate(const PhysicsKit::JointDescription& description);
    bool IsGameObjectActive() const;
    Transform* GetOwnTransform() const;
    // The connected body, when it resolves and its game object is active.
    Rigidbody* GetActiveConnectedBody() const;

    template <class TransferFunction> void TransferLeading(TransferFunction& transfer, bool withAnchors, bool withAxis);
    template <class TransferFunction> void TransferTrailing(TransferFunction& transfer);

    PhysicsKit::Joint* m_KitJoint = nullptr;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis;
    bool m_FramesSet = false;
    float m_BreakForce;
    float m_BreakTorque;
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;
};

template <class TransferFunction>
void Joint::TransferLeading(TransferFunction& transfer, bool withAnchors, bool withAxis)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kSimpleEditorMask);
    if (!withAnchors)
        return;
    transfer.Transfer(m_Anchor, "m_Anchor", kSimpleEditorMask);
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis", kSimpleEditorMask);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", kSimpleEditorMask);
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", kSimpleEditorMask);
}

template <class TransferFunction> void Joint::TransferTrailing(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}
