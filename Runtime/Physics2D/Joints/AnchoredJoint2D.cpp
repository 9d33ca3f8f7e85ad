#include "Runtime/Physics2D/Joints/AnchoredJoint2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AnchoredJoint2D)

namespace
{
void ZeroIfNotFinite(Vector2f& anchor)
{
    if (!IsFinite2D(anchor.x) || !IsFinite2D(anchor.y))
        anchor = Vector2f();
}

Vector3f LossyScaleOf(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    return transform ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}
} // namespace

template <class TransferFunction> void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Anchor);
    TRANSFER(m_ConnectedAnchor);
}

NORVO_IMPLEMENT_TRANSFER(AnchoredJoint2D)

void AnchoredJoint2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Anchor = Vector2f();
    m_ConnectedAnchor = Vector2f();
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    ZeroIfNotFinite(m_Anchor);
    ZeroIfNotFinite(m_ConnectedAnchor);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    if (m_Joint)
        RecreateJoint(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (m_Joint)
        RecreateJoint(false);
}

bool AnchoredJoint2D::PrepareAnchors(b2Vec2& anchorA, b2Vec2& anchorB, bool requireConnectedBody)
{
    if (!CanCreateJoint(requireConnectedBody))
        return false;
    const Vector3f scaleA = LossyScaleOf(*this);
    Rigidbody2D* connected = GetConnectedBody();
    const Vector3f scaleB = connected ? LossyScaleOf(*connected) : Vector3f(1.0f, 1.0f, 1.0f);
    anchorA.Set(m_Anchor.x * scaleA.x, m_Anchor.y * scaleA.y);
    anchorB.Set(m_ConnectedAnchor.x * scaleB.x, m_ConnectedAnchor.y * scaleB.y);
    return true;
}
