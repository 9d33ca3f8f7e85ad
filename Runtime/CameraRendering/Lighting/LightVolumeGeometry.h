#pragma once
// Geometry of light volumes and shadow regions: polygon clipping, the screen bounds of a clipped
// polygon set, the spot-light pyramid, frustum slices with their bounding spheres, and the focus
// points of a shadow cascade. Pure functions on caller-owned arrays; scratch space is fixed and on
// the stack. Polygon counts and vertex counts are bytes; inputs beyond the scratch capacities below
// are refused with an error and give no result.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Matrix4x4f;
class MinMaxAABB;

// Frustum corners: 0-3 on the near face, corner i + 4 the far partner of corner i.
constexpr int kFrustumCornerCount = 8;
// Scratch capacities.
constexpr int kProjectedBoundsMaxPolygons = 64;
constexpr int kProjectedBoundsMaxVertices = 128;
constexpr int kFocusMaxPolygons = 128;
constexpr int kFocusMaxPolygonVertices = 256;
constexpr int kFocusMaxCutPoints = 256;

// One Sutherland-Hodgman step keeping n.v + d >= 0. out needs room for 2 x count vertices; each
// emitted intersection is also appended to cutPoints (room for 2 more) and counted in cutCount.
// True when the clipped polygon keeps a vertex.
bool ClipPolygonByPlane(uint8_t count, const Vector3f* vertices, const Plane& plane, uint8_t* outCount, Vector3f* out,
                        uint8_t* cutCount, Vector3f* cutPoints);

// Clips each polygon by plane, projects the survivors through matrix (w ~ 0 counts as the origin)
// and grows bounds, then clamps min.xy up to -1 and max.xy down to 1.
void CalculateProjectedPolygonBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds);

// Apex, then the four base corners at (-1,-1), (1,-1), (1,1), (-1,1) of the light's x and y axes.
void CalculateSpotLightPyramid(float range, float cotangent, const Matrix4x4f& lightToWorld, Vector3f out[5]);

// The slice between fractions a and b of the way from the near to the far face.
void CalculateFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f out[8]);
void CalculateFrustumSliceSphere(const Vector3f corners[8], Vector3f& center, float& radius);
// Coplanar points give non-finite results.
void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius);

// The frustum clipped to the box, each vertex followed by its exit point from the box along -dir.
void CalculateShadowFocusPoints(const Vector3f corners[8], const Vector3f& dir, const MinMaxAABB& box,
                                std::vector<Vector3f>& out);
