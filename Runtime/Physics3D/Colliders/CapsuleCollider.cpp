/*
 * Keeps a capsule shape in the physics kit in step with a local radius, height, direction and
 * center. Radius and height changes rebuild the shape, while direction and center only change its
 * pose, which GetShapePose composes from the center and DirectionRotation. GetGlobalExtents
 * converts the whole height into the kit's cylinder height, and creation, bounds and the sweep
 * skeleton all start from its result.
 */
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CapsuleCollider)

namespace
{
// Floor for the scaled sizes, so that a zero scale or a zero field still gives a positive radius
// and height.
const float kMinCapsuleSize = 0.00001f;
} // namespace

CapsuleCollider::CapsuleCollider(MemLabel label)
    : Collider(label), m_Radius(0.5f), m_Height(1.0f), m_Direction(1), m_Center(0, 0, 0)
{
}

CapsuleCollider::~CapsuleCollider()
{
    Cleanup();
}

template <class TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_Radius, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Height, kSimpleEditorMask);
    TRANSFER(m_Direction);
    TRANSFER(m_Center);
}

NORVO_IMPLEMENT_TRANSFER(CapsuleCollider)

void CapsuleCollider::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    AABB bounds;
    if (GetLocalFitBounds(bounds))
    {
        // The wider horizontal half extent becomes the radius and the full vertical extent the
        // height: half extents of (0.3, 1, 0.4) give radius 0.4 and height 2.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        SetHeight(bounds.m_Extent.y * 2.0f);
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GetShapeIfExists())
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // The loaded direction has no setter call above, so this refreshes the pose for it.
        TransformChanged(kOwnChange);
    }
    Super::AwakeFromLoad(mode);
}

Vector2f CapsuleCollider::GetGlobalExtents() const
{
    Transform* transform = GetTransform();
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float radius = std::max(kMinCapsuleSize, m_Radius * across);
    const float length = std::max(kMinCapsuleSize, std::fabs(m_Height * scale.y));
    // Both caps are taken off the whole length. Radius 0.5 and height 2 under a scale of (1, 2, 3)
    // give radius 1.5, length 4 and cylinder height 1. When the caps use up the length, as with
    // the default 0.5 and 1, the floor applies and the capsule is practically a sphere.
    const float height = std::max(kMinCapsuleSize, length - 2.0f * m_Radius * across);
    return Vector2f(radius, height);
}

Quaternionf CapsuleCollider::DirectionRotation(int direction)
{
    switch (direction)
    {
    case 0:
        // A quarter turn about Z, which takes Y to -X. The capsule is the same at both ends, so
        // the sign does not matter.
        return Quaternionf(0, 0, 0.70710677f, 0.70710677f);
    case 2:
        // A quarter turn about X, which takes Y to Z.
        return Quaternionf(0.70710677f, 0, 0, 0.70710677f);
    default:
        // A half turn about X, as the single-precision axis-angle conversion of pi gives it.
        return Quaternionf(1, 0, 0, -4.371139e-08f);
    }
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    ReCreate();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    ReCreate();
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = direction;
    // The extents ignore the direction, so turning the existing shape is enough.
    TransformChanged(kOwnChange);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    TransformChanged(kOwnChange | kPositionChanged | kRotationChanged);
}

void CapsuleCollider::Create()
{
    Cleanup();
    const Vector2f extents = GetGlobalExtents();
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeCapsule;
    description.radius = extents.x;
    description.height = extents.y;
    FinalizeCreate(description, true);
}

// Two square rings at +-b joined to each other and to a tip beyond each end, along the shape's own
// axis (local y).
PhysicsKit::CCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale)
{
    const Vector2f extents = GetGlobalExtents();
    const float r = scale * extents.x;
    const float b = scale * extents.y;
    const Vector3f vertices[] = {Vector3f(0, -r - b, 0), Vector3f(-r, -b, 0),  Vector3f(0, -b, -r), Vector3f(r, -b, 0),
                                 Vector3f(0, -b, r),     Vector3f(-r, b, 0),   Vector3f(0, b, -r),  Vector3f(r, b, 0),
                                 Vector3f(0, b, r),      Vector3f(0, b + r, 0)};
    // Four triangles fan out from tip 0, eight form the sides between the two rings, and four
    // close the ring at tip 9. Changing the vertex order breaks these indices.
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                  3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return CreateSkeletonMesh(vertices, 10, triangles, 16);
}

bool CapsuleCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    return GetCenterPose(m_Center, DirectionRotation(m_Direction), pose);
}

AABB CapsuleCollider::GetBounds()
{
    PhysicsKit::Pose pose;
    if (!GetShapeIfExists() || !GetShapePose(pose))
        return Collider::GetBounds();
    const Vector2f extents = GetGlobalExtents();
    // From the middle to one cap centre in world space. The absolute components plus the radius on
    // each axis enclose both caps: an upright capsule with radius 0.5 and cylinder height 1 gets
    // (0.5, 1, 0.5).
    const Vector3f end = RotateVectorByQuat(pose.rotation, Vector3f(0, extents.y * 0.5f, 0));
    const Vector3f extent(std::fabs(end.x) + extents.x, std::fabs(end.y) + extents.x, std::fabs(end.z) + extents.x);
    return AABB(pose.position, extent);
}
