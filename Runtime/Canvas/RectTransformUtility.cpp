/*
 * Answers two kinds of question about canvas rectangles: whether a screen point hits one, and
 * where a point or rect lands once aligned to the canvas's pixels. Hit tests take the rect's
 * corners to world space and use either a camera ray or a flat distance. Snapping builds a
 * PixelGrid, adds the rounding offsets of the ancestors, rounds in canvas space and maps back to
 * the element's space. When no grid can be built, the input comes back unchanged.
 */
#include "Runtime/Canvas/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
const float kHomogeneousEpsilon = 1e-7f;

// M x (v, 1), divided by w; the origin when w is too small to divide by.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& v)
{
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m.Get(row, 0) * v.x + m.Get(row, 1) * v.y + m.Get(row, 2) * v.z + m.Get(row, 3);
    if (std::fabs(out[3]) <= kHomogeneousEpsilon)
        return Vector3f(0, 0, 0);
    return Vector3f(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
}

// What snapping needs of the canvas: the element-to-canvas matrix and its inverse, the canvas rect's
// origin and the root's scale. False when the input is to be returned as it is.
struct PixelGrid
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    float rx = 0;
    float ry = 0;
    float scale = 1;
    Transform* canvasTransform = nullptr;
};

bool MakePixelGrid(Transform* element, Canvas* canvas, PixelGrid& grid)
{
    if (!element || !canvas || canvas->GetRenderMode() == kCanvasWorldMode)
        return false;
    grid.scale = canvas->GetRootCanvas().GetScaleFactor();
    // SnapThroughGrid and PixelSnapOffset both divide by the scale, so a zero must be turned away
    // here.
    if (grid.scale == 0)
        return false;
    Norvo::GameObject* gameObject = canvas->GetGameObject();
    RectTransform* canvasRect =
        gameObject ? static_cast<RectTransform*>(gameObject->FindComponentDerivedFrom(ClassID::kRectTransform))
                   : nullptr;
    if (!canvasRect)
        return false;
    const Matrix4x4f worldToCanvas = canvasRect->GetWorldToLocalMatrix();
    const Matrix4x4f elementToWorld = element->GetLocalToWorldMatrix();
    // Takes element space to world and then to canvas space; the inverse brings snapped points
    // back.
    MultiplyMatrices4x4(&worldToCanvas, &elementToWorld, &grid.toCanvas);
    // A collapsed space has no way back: the input stays as it is.
    if (!Matrix4x4f::Invert_Full(grid.toCanvas, grid.fromCanvas))
        return false;
    const Rectf& rect = canvasRect->GetRect();
    grid.rx = rect.x;
    grid.ry = rect.y;
    grid.canvasTransform = canvasRect;
    return true;
}

Vector3f SnapThroughGrid(const PixelGrid& grid, const Vector3f& local)
{
    Vector3f c = ProjectPoint(grid.toCanvas, local);
    // Positions are counted in pixels from the canvas rect's origin and rounded, halves upwards.
    // With scale 2, origin -100 and x 10.3, 120.6 rounds to 121 and x becomes 10.5. The z value is
    // left alone, so the way back keeps the depth.
    const float fx = std::floor(grid.scale * c.x - grid.rx + 0.5f);
    const float fy = std::floor(grid.scale * c.y - grid.ry + 0.5f);
    c.x = (grid.rx + fx) / grid.scale;
    c.y = (grid.ry + fy) / grid.scale;
    return ProjectPoint(grid.fromCanvas, c);
}
} // namespace

float DistanceToSegment(const Vector3f& p, const Vector3f& a, const Vector3f& b)
{
    const Vector3f ab = b - a;
    const float lengthSquared = SqrMagnitude(ab);
    // t is the place of the nearest point along the line, 0 at a and 1 at b; outside that range
    // the nearer end counts. A segment of zero length is treated as the point a, which avoids
    // dividing by zero.
    const float t = lengthSquared == 0 ? 0 : Dot(p - a, ab) / lengthSquared;
    if (lengthSquared == 0 || t < 0)
        return Magnitude(p - a);
    if (t > 1)
        return Magnitude(p - b);
    return Magnitude(p - (a + ab * t));
}

float DistanceToQuad(const Vector3f corners[4], const Vector2f& point)
{
    bool inside = false;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[(i + 1) % 4];
        // Even-odd test: each edge crossed to the right of the point flips the result. An edge
        // counts only if its ends lie on different sides of the point's y, so a horizontal edge
        // never reaches the division and a corner shared by two edges is not counted twice.
        if ((point.y < a.y) != (point.y < b.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    if (inside)
        return 0;
    // The corners' z is dropped, so the distance is measured in the x-y plane alone.
    const Vector3f p(point.x, point.y, 0);
    float best = 0;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f a(corners[i].x, corners[i].y, 0);
        const Vector3f b(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y, 0);
        const float distance = DistanceToSegment(p, a, b);
        best = i == 0 ? distance : std::min(best, distance);
    }
    return best;
}

bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera)
{
    if (!rect)
        return true;
    const Rectf& r = rect->GetRect();
    // The corners run around the outline. DistanceToQuad needs neighbours to form its edges, and
    // the two triangles below share the diagonal from corner 0 to corner 2.
    const Vector3f local[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                               Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
    Vector3f world[4];
    for (int i = 0; i < 4; ++i)
        world[i] = rect->TransformPoint(local[i]);
    if (camera)
    {
        const Ray ray = camera->ScreenPointToRay(Vector3f(screenPoint.x, screenPoint.y, 0));
        return IntersectRayTriangle(ray, world[0], world[1], world[2]) ||
               IntersectRayTriangle(ray, world[0], world[2], world[3]);
    }
    // Without a camera, world x and y are compared directly with the screen point. Points exactly
    // on the outline have distance 0 and count as contained.
    return DistanceToQuad(world, screenPoint) == 0;
}

// Sums what rounding would add to each ancestor's position, leaving out the element itself and
// stop. At scale 1, parents at 10.3 and 5.4 give -0.3 and -0.4, together -0.7. If stop is not an
// ancestor, the walk runs to the top of the hierarchy. The scale must not be zero.
Vector3f PixelSnapOffset(Transform* element, Transform* stop, float scale)
{
    Vector3f sum(0, 0, 0);
    for (Transform* t = element ? element->GetParent() : nullptr; t && t != stop; t = t->GetParent())
    {
        const Vector3f& p = t->GetLocalPosition();
        // With 0.4999 an exact half rounds down, so 2.5 goes to 2, unlike in SnapThroughGrid.
        sum.x += std::floor(scale * p.x + 0.4999f) - scale * p.x;
        sum.y += std::floor(scale * p.y + 0.4999f) - scale * p.y;
    }
    return Vector3f(sum.x / scale, sum.y / scale, 0);
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    PixelGrid grid;
    if (!MakePixelGrid(element, canvas, grid))
        return point;
    const Vector3f q = Vector3f(point.x, point.y, 0) + PixelSnapOffset(element, grid.canvasTransform, grid.scale);
    const Vector3f r = SnapThroughGrid(grid, q);
    return Vector2f(r.x, r.y);
}

Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas)
{
    if (!rect)
        return Rectf();
    const Rectf r = rect->GetRect();
    PixelGrid grid;
    if (!MakePixelGrid(rect, canvas, grid))
        return r;
    const Vector3f o = PixelSnapOffset(rect, grid.canvasTransform, grid.scale);
    // Each edge is snapped through its midpoint, and the size is the gap between snapped edges,
    // not a rounded size. At scale 1, with the canvas origin at 0 and no other offsets, edges at
    // 0.4 and 10.6 go to 0 and 11, so a width of 10.2 becomes 11.
    const Vector3f left = SnapThroughGrid(grid, Vector3f(r.x, r.y + r.height / 2, 0) + o);
    const Vector3f bottom = SnapThroughGrid(grid, Vector3f(r.x + r.width / 2, r.y, 0) + o);
    const Vector3f right = SnapThroughGrid(grid, Vector3f(r.x + r.width, r.y + r.height / 2, 0) + o);
    const Vector3f top = SnapThroughGrid(grid, Vector3f(r.x + r.width / 2, r.y + r.height, 0) + o);
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
