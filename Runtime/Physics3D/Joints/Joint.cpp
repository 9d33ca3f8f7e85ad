#include "Runtime/Physics3D/Joints/Joint.h"

#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/VectorRotation.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Joint)

namespace
{
const float kPi = 3.1415927f;
const float kInfinity = std::numeric_limits<float>::infinity();

float KitLimit(float value)
{
    return value == kInfinity ? PhysicsKit::kMaxForce : value;
}

Vector3f UsableAxis(const Vector3f& axis)
{
    return SqrMagnitude(axis) < 0.00001f ? Vector3f(1, 0, 0) : axis;
}
} // namespace

float Joint::ToRadians(float degrees)
{
    return degrees / 360.0f * 2.0f * kPi;
}

float Joint::ToDegrees(float radians)
{
    return radians * 0.5f / kPi * 360.0f;
}

Joint::Joint(MemLabel label)
    : Norvo::Component(label), m_Anchor(0, 0, 0), m_ConnectedAnchor(0, 0, 0), m_Axis(1, 0, 0), m_BreakForce(kInfinity),
      m_BreakTorque(kInfinity)
{
}

Joint::~Joint()
{
    ReleaseKitJoint();
}

bool Joint::IsGameObjectActive() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->IsActive();
}

Transform* Joint::GetOwnTransform() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

Rigidbody* Joint::GetActiveConnectedBody() const
{
    Rigidbody* body = m_ConnectedBody.Get();
    Norvo::GameObject* gameObject = body ? body->GetGameObject() : nullptr;
    return gameObject && gameObject->IsActive() ? body : nullptr;
}

PhysicsKit::Joint* Joint::GetKitJoint() const
{
    if (!m_KitJoint)
        return nullptr;
    // The main scene may have been released (and its joints with it) since the joint was made.
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene || &m_KitJoint->GetScene() != scene)
        return nullptr;
    for (int i = 0; i < scene->GetJointCount(); ++i)
        if (&scene->GetJoint(i) == m_KitJoint)
            return m_KitJoint;
    return nullptr;
}

void Joint::ReleaseKitJoint()
{
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->GetScene().ReleaseJoint(*joint);
    m_KitJoint = nullptr;
    m_FramesSet = false;
}

void Joint::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsGameObjectActive())
        Create();
    else
        ReleaseKitJoint();
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Norvo::GameObject* gameObject = GetGameObject();
    Rigidbody* own = gameObject ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (own && m_ConnectedBody.Get() == own)
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Anchor = Vector3f(0, 0, 0);
    AABB bounds;
    if (Norvo::GameObject* gameObject = GetGameObject())
        if (CalculateLocalAABB(*gameObject, bounds))
            m_Anchor = Vector3f(0, bounds.m_Center.y + bounds.m_Extent.y, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

void Joint::Deactivate(int mode)
{
    ReleaseKitJoint();
    Super::Deactivate(mode);
}

void Joint::SetAxis(const Vector3f& axis)
{
    if (!AcceptFinite(*this, "axis", axis))
        return;
    m_Axis = axis;
    ApplyFrames(kFrameAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    if (!AcceptFinite(*this, "anchor", anchor))
        return;
    m_Anchor = anchor;
    ApplyFrames(kFrameAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    if (!AcceptFinite(*this, "connectedAnchor", anchor))
        return;
    m_ConnectedAnchor = anchor;
    ApplyFrames(kFrameAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool on)
{
    m_AutoConfigureConnectedAnchor = on;
    ApplyFrames(kFrameBoth);
}

void Joint::SetEnableCollision(bool on)
{
    if (PhysicsKit::Joint* joint = GetKitJoint())
    {
        std::unique_ptr<PhysicsKit::JointDescription> description = NewKitDescription();
        joint->SaveToDescription(*description);
        ApplyFixedSettings(*description);
        if (on)
            description->jointFlags |= PhysicsKit::kJointCollisionEnabled;
        else
            description->jointFlags &= ~static_cast<uint32_t>(PhysicsKit::kJointCollisionEnabled);
        joint->LoadFromDescription(*description);
    }
    m_EnableCollision = on;
}

void Joint::ApplyFrames(int flags)
{
    PhysicsKit::Joint* joint = GetKitJoint();
    if (!joint || !IsGameObjectActive())
        return;
    std::unique_ptr<PhysicsKit::JointDescription> description = NewKitDescription();
    joint->SaveToDescription(*description);
    ApplyFixedSettings(*description);
    FillFrames(*description, flags);
    joint->LoadFromDescription(*description);
}

void Joint::SetBreakForce(float force)
{
    if (!AcceptForceLimit(*this, "breakForce", force))
        return;
    m_BreakForce = force;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetBreakable(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
}

void Joint::SetBreakTorque(float torque)
{
    if (!AcceptForceLimit(*this, "breakTorque", torque))
        return;
    m_BreakTorque = torque;
    if (PhysicsKit::Joint* joint = GetKitJoint())
        joint->SetBreakable(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
}

void Joint::SetConnectedBody(PPtr<Rigidbody> body)
{
    m_ConnectedBody = body;
    if (IsGameObjectActive())
        Create();
}

void Joint::GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Transform* t = GetOwnTransform();
    Vector3f localAxis = UsableAxis(m_Axis);
    Vector3f localNormal = Cross(localAxis, m_Anchor);
    OrthoNormalize(localAxis, localNormal);
    if (!t)
    {
        anchor = m_Anchor;
        axis = localAxis;
        normal = localNormal;
        return;
    }
    anchor = t->TransformPoint(m_Anchor);
    axis = t->TransformDirection(localAxis);
    normal = t->TransformDirection(localNormal);
}

Vector3f Joint::GetWorldConnectedAnchor()
{
    Rigidbody* body = GetActiveConnectedBody();
    Transform* b = body ? body->GetTransform() : nullptr;
    if (m_AutoConfigureConnectedAnchor)
    {
        Transform* t = GetOwnTransform();
        const Vector3f world = t ? t->TransformPoint(m_Anchor) : m_Anchor;
        if (b)
        {
            m_ConnectedAnchor = b->InverseTransformPoint(world);
            return b->TransformPoint(m_ConnectedAnchor);
        }
        m_ConnectedAnchor = world;
        return world;
    }
    return b ? b->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::FillFrames(PhysicsKit::JointDescription& d, int flags)
{
    Vector3f anchor, axis, normal;
    GetWorldFrame(anchor, axis, normal);
    const Vector3f connected = GetWorldConnectedAnchor();
    Transform* t0 = GetOwnTransform();
    if (!t0)
        return;
    Rigidbody* body = GetActiveConnectedBody();
    Transform* t1 = body ? body->GetTransform() : nullptr;
    if (flags & kFrameAnchors)
        d.localAnchor[0] = t0->InverseTransformDirection(anchor - t0->GetPosition());
    if (flags & kFrameAxes)
    {
        d.localNormal[0] = t0->InverseTransformDirection(normal);
        d.localAxis[0] = t0->InverseTransformDirection(axis);
    }
    if (t1)
    {
        if (flags & kFrameAnchors)
            d.localAnchor[1] = t1->InverseTransformDirection(connected - t1->GetPosition());
        if (flags & kFrameAxes)
        {
            d.localAxis[1] = t1->InverseTransformDirection(axis);
            d.localNormal[1] = t1->InverseTransformDirection(normal);
        }
    }
    else
    {
        if (flags & kFrameAnchors)
            d.localAnchor[1] = connected;
        if (flags & kFrameAxes)
        {
            d.localAxis[1] = axis;
            d.localNormal[1] = normal;
        }
    }
}

bool Joint::FillCommonDesc(PhysicsKit::JointDescription& d, int ownIndex)
{
    d.maxForce = KitLimit(m_BreakForce);
    d.maxTorque = KitLimit(m_BreakTorque);
    d.userData = this;
    if (m_EnableCollision)
        d.jointFlags |= PhysicsKit::kJointCollisionEnabled;
    else
        d.jointFlags &= ~static_cast<uint32_t>(PhysicsKit::kJointCollisionEnabled);

    Norvo::GameObject* gameObject = GetGameObject();
    Rigidbody* own = gameObject ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (!own)
    {
        NORVO_ERROR_OBJECT(std::string("The joint '") + GetClassName() + "' on '" +
                               (gameObject ? gameObject->GetName() : std::string()) +
                               "' needs a Rigidbody on its game object; no joint is made.",
                           GetInstanceID());
        return false;
    }
    bool changed = false;
    own->CreateActor(true);
    own->SetPoseFromTransform();
    if (d.actors[ownIndex] != own->GetActor())
    {
        d.actors[ownIndex] = own->GetActor();
        changed = true;
    }
    PhysicsKit::Actor* other = nullptr;
    if (Rigidbody* connected = GetActiveConnectedBody())
    {
        connected->CreateActor(true);
        connected->SetPoseFromTransform();
        other = connected->GetActor();
    }
    if (d.actors[1 - ownIndex] != other)
    {
        d.actors[1 - ownIndex] = other;
        changed = true;
    }
    if (changed)
        ReleaseKitJoint();
    if (!m_FramesSet || !GetKitJoint())
    {
        FillFrames(d, kFrameBoth);
        m_FramesSet = true;
    }
    return true;
}

void Joint::ReadBackIfSimulating(PhysicsKit::JointDescription& description) const
{
    PhysicsKit::Joint* joint = GetKitJoint();
    if (joint && joint->GetState() == PhysicsKit::kJointSimulating)
        joint->SaveToDescription(description);
}

void Joint::LoadOrCreate(const PhysicsKit::JointDescription& description)
{
    if (PhysicsKit::Joint* joint = GetKitJoint())
    {
        joint->LoadFromDescription(description);
        return;
    }
    PhysicsKit::Scene* scene = GetMainScene();
    m_KitJoint = scene ? scene->CreateJoint(description) : nullptr;
}
