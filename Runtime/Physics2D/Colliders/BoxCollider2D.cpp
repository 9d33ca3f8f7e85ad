/*
 * Turns a rectangle in local space into a four-cornered Box2D polygon on the collider's body. Size
 * and centre come from defaults, from the object's local bounds in Reset, from loaded data or from
 * the setters, which rebuild the shapes only when a value really changes. CreateShapes maps the
 * corners into body space and stops before making fixtures if the object is inactive, has no body,
 * lies out of reach or gives an invalid polygon.
 */
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/box2d.h>

#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(BoxCollider2D)

namespace
{
const float kMinBoxSide = 0.0001f;

float ClampSide(float value)
{
    // NaN fails this test and so becomes 0.0001, as zero and negative sides do; positive infinity
    // passes through.
    return value > kMinBoxSide ? value : kMinBoxSide;
}
} // namespace

template <class TransferFunction> void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Size);
    TRANSFER(m_Center);
}

NORVO_IMPLEMENT_TRANSFER(BoxCollider2D)

void BoxCollider2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::Reset()
{
    Super::Reset();
    AABB bounds;
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject && CalculateLocalAABB(*gameObject, bounds))
    {
        // The bounds hold half sizes, so an extent of 1.5 gives a side of 3, and a flat one of 0
        // gives 0.0001.
        m_Size = Vector2f(ClampSide(bounds.m_Extent.x * 2.0f), ClampSide(bounds.m_Extent.y * 2.0f));
        m_Center = Vector2f(bounds.m_Center.x, bounds.m_Center.y);
    }
    else
    {
        m_Size = Vector2f(1.0f, 1.0f);
        m_Center = Vector2f(0.0f, 0.0f);
    }
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Tested before clamping, because ClampSide would let infinity through and turn NaN into
    // 0.0001; one bad side resets both to 1.
    if (!IsFinite2D(m_Size.x) || !IsFinite2D(m_Size.y))
        m_Size = Vector2f(1.0f, 1.0f);
    else
        m_Size = Vector2f(ClampSide(m_Size.x), ClampSide(m_Size.y));
    if (!IsFinite2D(m_Center.x) || !IsFinite2D(m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    // Comparing the clamped size means that setting 0 on a side already at 0.0001 causes no
    // rebuild.
    const Vector2f clamped(ClampSide(size.x), ClampSide(size.y));
    if (clamped.x == m_Size.x && clamped.y == m_Size.y)
        return;
    m_Size = clamped;
    RecreateShapes(true, nullptr);
}

void BoxCollider2D::SetCenter(const Vector2f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    RecreateShapes(true, nullptr);
}

void BoxCollider2D::CreateShapes(const Rigidbody2D* ignored)
{
    if (!IsGameObjectActive())
        return;
    Matrix4x4f relative;
    b2Body* body = GetBodyAndRelativeTransform(ignored, relative);
    if (!body)
        return;
    const float hx = m_Size.x * 0.5f;
    const float hy = m_Size.y * 0.5f;
    // Corners run counter-clockwise: size (2, 4) around (1, 0) gives (0, -2), (2, -2), (2, 2), (0,
    // 2).
    const Vector2f corners[4] = {Vector2f(m_Center.x - hx, m_Center.y - hy), Vector2f(m_Center.x + hx, m_Center.y - hy),
                                 Vector2f(m_Center.x + hx, m_Center.y + hy),
                                 Vector2f(m_Center.x - hx, m_Center.y + hy)};
    Vector2f points[4];
    b2Vec2 vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f mapped = relative.MultiplyPoint3(Vector3f(corners[i].x, corners[i].y, 0.0f));
        points[i] = Vector2f(mapped.x, mapped.y);
        vertices[i].Set(mapped.x, mapped.y);
    }
    bool reachable = true;
    for (const Vector2f& point : points)
        reachable = reachable && IsWithinReach2D(point.x, point.y);
    if (!reachable)
    {
        RefuseShapeOutOfReach();
        return;
    }
    if (!IsValidPolygonShape2D(points, 4))
    {
        SetErrorState(kNoShapes);
        return;
    }
    b2PolygonShape shape;
    shape.Set(vertices, 4);
    // Replaces the radius that the b2PolygonShape constructor set.
    shape.m_radius = GetPhysics2DPolygonRadius();
    b2FixtureDef definition;
    InitializeColliderFixtureDef(definition);
    definition.shape = &shape;
    CreateFixtures(definition, body, nullptr);
}
