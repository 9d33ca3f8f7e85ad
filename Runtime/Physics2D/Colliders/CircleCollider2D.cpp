/*
 * Gives the collider's body one circle, its centre mapped through the body-relative transform and
 * its radius scaled separately, so it stays round under uneven scale. Radius and centre come from
 * defaults, fitted bounds, loaded data or the setters, and the radius is clamped to 0.0001 to
 * 1000000 on the way in and again after scaling. An inactive object or one without a body gets no
 * circle.
 */
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CircleCollider2D)

namespace
{
const float kMinRadius = 0.0001f;
const float kMaxRadius = 1000000.0f;
} // namespace

template <class TransferFunction> void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Radius);
    TRANSFER(m_Center);
}

NORVO_IMPLEMENT_TRANSFER(CircleCollider2D)

void CircleCollider2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Radius = 0.5f;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::Reset()
{
    Super::Reset();
    AABB bounds;
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject && CalculateLocalAABB(*gameObject, bounds))
    {
        // The larger half size wins: extents 2 and 1 give radius 2, which spans the longer side
        // but leaves the corners of the bounds outside.
        m_Radius = ClampField2D(std::max(bounds.m_Extent.x, bounds.m_Extent.y), kMinRadius, kMaxRadius);
        m_Center = Vector2f(bounds.m_Center.x, bounds.m_Center.y);
    }
    else
    {
        m_Radius = 0.5f;
        m_Center = Vector2f(0.0f, 0.0f);
    }
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampField2D(m_Radius, kMinRadius, kMaxRadius);
    if (!IsFinite2D(m_Center.x) || !IsFinite2D(m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::SetRadius(float radius)
{
    const float clamped = ClampField2D(radius, kMinRadius, kMaxRadius);
    if (clamped == m_Radius)
        return;
    m_Radius = clamped;
    // Nothing in CreateShapes is refused because of the radius, so with no shapes present storing
    // it is enough. SetCenter rebuilds regardless, since a moved centre can come back within
    // reach.
    if (GetShapeCount() > 0)
        RecreateShapes(true, nullptr);
}

void CircleCollider2D::SetCenter(const Vector2f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    RecreateShapes(true, nullptr);
}

void CircleCollider2D::CreateShapes(const Rigidbody2D* ignored)
{
    if (!IsGameObjectActive())
        return;
    Matrix4x4f relative;
    b2Body* body = GetBodyAndRelativeTransform(ignored, relative);
    if (!body)
        return;
    const Vector3f centre = relative.MultiplyPoint3(Vector3f(m_Center.x, m_Center.y, 0.0f));
    const Vector3f scale = GetTransform()->GetLossyScale();
    // Like a box's corners: a centre out of reach would take the body's centre of mass where Box2D's
    // squared distances overflow.
    if (!IsWithinReach2D(centre.x, centre.y) || !IsFinite2D(scale.x) || !IsFinite2D(scale.y))
    {
        RefuseShapeOutOfReach();
        return;
    }
    // Absolute values keep a mirrored scale from giving a negative radius: 0.5 at scale (-3, 2)
    // becomes 1.5.
    float radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Scaling can carry a valid radius out of range, so it is clamped again; at scale 0 the circle
    // shrinks to 0.0001 and is still built.
    radius = ClampField2D(std::max(radius, kMinRadius), kMinRadius, kMaxRadius);
    b2CircleShape shape;
    shape.m_p.Set(centre.x, centre.y);
    shape.m_radius = radius;
    b2FixtureDef definition;
    InitializeColliderFixtureDef(definition);
    definition.shape = &shape;
    CreateFixtures(definition, body, nullptr);
}
