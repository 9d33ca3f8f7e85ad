#pragma once
// Moving boxes between spaces, and the corners of a projected view volume.
class AABB;
class Matrix4x4f;
struct Quaternionf;
struct Vector3f;

// Affine m (rows below 2 are not read); nine absolute products instead of eight corners.
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& result);
// Rotation, then translation.
void TransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result);
// Box of the eight transformed corners.
void TransformAABBByCorners(const AABB& box, const Matrix4x4f& m, AABB& result);
// The box seen in the space of position and rotation.
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result);
// Clip-cube corners through m with the perspective divide, in MinMaxAABB corner order (near face
// first for an inverse projection); a corner with |w| <= 1e-7 becomes (0, 0, 0).
void CalculateFrustumCorners(const Matrix4x4f& m, Vector3f corners[8]);
