#pragma once
// Stateless overlap tests on boxes, spheres, planes, rays, segments and triangles, shared by culling,
// lights, physics and navigation. Out-parameters are written only on a hit, except that
// IntersectRayPlane writes the distance whenever the ray is not parallel to the plane. Any thread.
#include <cstdint>

class AABB;
struct Plane;
struct Ray;
struct Sphere;
struct Vector3f;

// Touching boxes overlap.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Touching boxes do not overlap.
bool IntersectAABBAABBStrict(const AABB& a, const AABB& b);
// A sphere that only touches the box does not reach into it.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);

// False as soon as the box lies wholly behind one plane; a count below 1 gives true.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count);
bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]);
// IntersectAABBPlaneBounds over an array: writes the indices of the boxes that pass, in order, and
// returns how many did. indices needs room for count entries.
int CollectAABBsInPlaneBounds(const AABB* boxes, int count, const Plane* planes, int planeCount, int* indices);
// Tests plane i only when bit i of mask is set; at most 32 planes.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, uint32_t mask);
// The first min(count, 32) planes.
bool TestPlanesAABB(const Plane* planes, int count, const AABB& box);
// The smallest amount by which p lies behind any plane it lies behind; 0 when it is behind none.
float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count);

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float* distance);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);
// True when the plane lies ahead of the origin.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* distance);
// Both end points count as crossings.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f* point);
float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c);
