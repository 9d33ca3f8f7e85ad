/*
 * Cuts closed paths, which may be concave or have holes, into the convex polygons Box2D accepts.
 * CreateShapes finds the body and matrix, TessellatePaths moves the paths into body space and
 * returns one shape per usable piece, and CreateFixtures makes the fixtures. The error state tells
 * the outcomes apart: no shapes at all, or some pieces dropped.
 */
#include "Runtime/Physics2D/Colliders/PolygonColliderBase2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <cmath>

#include <box2d/box2d.h>

#include "Platform/Tessellator/PolygonTessellator.h"
#include "Runtime/TexturesText/Sprites/Polygon2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PolygonColliderBase2D)

namespace
{
// The square of 0.005; squared distances are compared to save the root.
const float kMinPathPointDistanceSquared = 2.5e-5f;
// The square of 1000000, the reach of 2D physics.
const float kMaxPathDistanceSquared = 1e12f;
const int kMaxPiecePoints = 8;

float PathDistanceSquared(const Vector2f& a, const Vector2f& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The path in body space, near-duplicates dropped; empty when any point is non-finite or too far away.
std::vector<Vector2f> TransformPathPoints(const Polygon2D::Path& path, const Matrix4x4f& relative)
{
    std::vector<Vector2f> points;
    points.reserve(path.size());
    for (const Vector2f& point : path)
    {
        const Vector3f p = relative.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // One bad point discards the whole path, since leaving it out would change the outline.
        // The negated comparison also refuses NaN.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            !(lengthSquared <= kMaxPathDistanceSquared))
            return std::vector<Vector2f>();
        const Vector2f flat(p.x, p.y);
        if (points.empty() || PathDistanceSquared(flat, points.back()) > kMinPathPointDistanceSquared)
            points.push_back(flat);
    }
    return points;
}
} // namespace

void PolygonColliderBase2D::CreateShapes(const Rigidbody2D* ignored)
{
    if (!IsGameObjectActive())
        return;
    const Polygon2D& polygon = GetPolygon();
    if (polygon.GetPathCount() == 0 || polygon.GetPath(0).size() <= 2)
    {
        // Nothing to build is a failure too, so scripts can tell it from a good shape.
        SetErrorState(kNoShapes);
        return;
    }
    Matrix4x4f relative;
    b2Body* body = GetBodyAndRelativeTransform(ignored, relative);
    if (!body)
        return;
    std::vector<b2Shape*> shapes;
    if (!TessellatePaths(shapes, relative))
    {
        // Replaces the dropped-pieces state that TessellatePaths may have set when not one piece
        // was left.
        SetErrorState(kNoShapes);
        return;
    }
    b2FixtureDef definition;
    InitializeColliderFixtureDef(definition);
    CreateFixtures(definition, body, &shapes);
    // TessellatePaths allocated the shapes and Box2D has cloned them by now, so they are freed
    // here.
    for (b2Shape* shape : shapes)
        delete static_cast<b2PolygonShape*>(shape);
}

bool PolygonColliderBase2D::TessellatePaths(std::vector<b2Shape*>& shapes, const Matrix4x4f& relative)
{
    PolygonTessellator* tess = NewPolygonTessellator();
    int contours = 0;
    for (const Polygon2D::Path& path : GetPolygon().GetPaths())
    {
        if (path.size() <= 2)
            continue;
        const std::vector<Vector2f> points = TransformPathPoints(path, relative);
        // A path that TransformPathPoints refused goes in as an empty contour and still counts; if
        // nothing else was added, the element count below ends the build.
        AddPolygonContour(tess, 2, points.data(), int(sizeof(Vector2f)), int(points.size()));
        ++contours;
    }
    // Odd winding fills areas enclosed an odd number of times. A path inside another encloses its
    // area twice and becomes a hole, whichever way either path runs.
    if (contours == 0 || !TessellatePolygons(tess, kTessWindingOdd, kTessPolygons, kMaxPiecePoints, 2, nullptr) ||
        GetTessElementCount(tess) == 0)
    {
        DeletePolygonTessellator(tess);
        return false;
    }
    // Both arrays belong to the tessellator, so it is deleted only after the loop.
    const float* vertices = GetTessVertices(tess);
    const int* elements = GetTessElements(tess);
    const int elementCount = GetTessElementCount(tess);
    shapes.reserve(size_t(elementCount));
    for (int element = 0; element < elementCount; ++element)
    {
        Vector2f piece[kMaxPiecePoints];
        int count = 0;
        for (int i = 0; i < kMaxPiecePoints; ++i)
        {
            // Each piece takes 8 slots, so piece 2 starts at slot 16. A triangle fills three of
            // them and a negative index marks the end.
            const int index = elements[element * kMaxPiecePoints + i];
            if (index < 0)
                break;
            const Vector2f vertex(vertices[index * 2], vertices[index * 2 + 1]);
            // Checked again because the tessellator can add vertices of its own where outlines
            // cross.
            if (count == 0 || PathDistanceSquared(vertex, piece[count - 1]) > kMinPathPointDistanceSquared)
                piece[count++] = vertex;
        }
        // A sliver or degenerate piece is skipped and the others are still built.
        if (count <= 2 || !IsValidPolygonShape2D(piece, count))
        {
            SetErrorState(kSomeShapesDropped);
            continue;
        }
        b2Vec2 points[kMaxPiecePoints];
        for (int i = 0; i < count; ++i)
            points[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape* shape = new b2PolygonShape();
        shape->Set(points, count);
        shape->m_radius = GetPhysics2DPolygonRadius();
        // Ownership passes to the caller through the list.
        shapes.push_back(shape);
    }
    DeletePolygonTessellator(tess);
    return !shapes.empty();
}
