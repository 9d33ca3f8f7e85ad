/*
 * Turns a list of local points into a row of Box2D edges on the collider's body. CreateShapes maps
 * the points into body space, thins them, joins each kept point to the next and passes the edges
 * to CreateFixtures. SetPoints replaces the list and rebuilds at once, while Reset fits a line to
 * the object's bounds and goes through SetPoints.
 */
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/box2d.h>

#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics2D/Physics2DMath.h"

NORVO_IMPLEMENT_OBJECT_CLASS(EdgeCollider2D)

namespace
{
const float kMinPointDistanceSquared = 5.0249997e-5f;
} // namespace

template <class TransferFunction> void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Points);
}

NORVO_IMPLEMENT_TRANSFER(EdgeCollider2D)

void EdgeCollider2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Points.assign({Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)});
}

void EdgeCollider2D::Reset()
{
    Super::Reset();
    AABB bounds;
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !CalculateLocalAABB(*gameObject, bounds))
        return;
    if (bounds.m_Extent.x < kMinPointDistanceSquared)
    {
        m_Points.assign({Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)});
        return;
    }
    // A level line across the box at the height of its centre: centre (1, 2) with x extent 3 gives
    // (-2, 2) to (4, 2).
    const Vector2f line[2] = {Vector2f(bounds.m_Center.x - bounds.m_Extent.x, bounds.m_Center.y),
                              Vector2f(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.y)};
    SetPoints(line, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count)
{
    if (!points || count < 2)
        return false;
    m_Points.assign(points, points + count);
    RecreateShapes(true, nullptr);
    return true;
}

void EdgeCollider2D::CreateShapes(const Rigidbody2D* ignored)
{
    if (!IsGameObjectActive())
        return;
    if (m_Points.size() < 2)
    {
        SetErrorState(kNoShapes);
        return;
    }
    Matrix4x4f relative;
    b2Body* body = GetBodyAndRelativeTransform(ignored, relative);
    if (!body)
        return;
    // Leaving a point out does not split the line: the points on either side of it are joined by
    // one edge.
    std::vector<b2Vec2> retained;
    retained.reserve(m_Points.size());
    for (const Vector2f& point : m_Points)
    {
        const Vector3f mapped = relative.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        // Like a polygon path's: a point out of Box2D's reach is left out.
        if (!IsWithinReach2D(mapped.x, mapped.y))
            continue;
        const b2Vec2 candidate(mapped.x, mapped.y);
        // Measured from the last point kept, not the last one read, so small steps add up. Of
        // points at x = 0, 0.004 and 0.008 the second is dropped (0.000016) and the third kept
        // (0.000064).
        if (retained.empty() || b2DistanceSquared(candidate, retained.back()) > kMinPointDistanceSquared)
            retained.push_back(candidate);
    }
    if (retained.size() < 2)
    {
        SetErrorState(kNoShapes);
        return;
    }
    // Sized once and never grown, because shapes holds pointers to its elements. It must also
    // outlive CreateFixtures, where Box2D takes its copies.
    std::vector<b2EdgeShape> edges(retained.size() - 1);
    std::vector<b2Shape*> shapes;
    shapes.reserve(edges.size());
    for (size_t i = 0; i + 1 < retained.size(); ++i)
    {
        edges[i].SetTwoSided(retained[i], retained[i + 1]);
        edges[i].m_radius = GetPhysics2DPolygonRadius();
        shapes.push_back(&edges[i]);
    }
    b2FixtureDef definition;
    InitializeColliderFixtureDef(definition);
    CreateFixtures(definition, body, &shapes);
}
