#pragma once
// Box tests the baker and the queries share. Boxes that meet within a millimetre touch, so a portal
// flush with two cells' walls joins them.
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/Foundation/Math/Plane.h"

bool OcclusionBoxesTouch(const MinMaxAABB& a, const MinMaxAABB& b);
bool OcclusionBoxTouchesSphere(const MinMaxAABB& box, const Sphere& sphere);
// Not wholly behind any of the planes.
bool OcclusionBoxInPlanes(const MinMaxAABB& box, const Plane* planes, int count);
// The box together with its copy moved by offset: what it sweeps along offset.
MinMaxAABB OcclusionSweptBox(const MinMaxAABB& box, const Vector3f& offset);
