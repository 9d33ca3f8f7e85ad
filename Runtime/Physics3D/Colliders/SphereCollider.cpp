/*
 * Keeps a sphere's radius and center in local space and describes them to the kit with the scale
 * worked in. A new radius goes through ReCreate, while a new center is only reported through
 * TransformChanged. Reset and loading use the same two setters, so the fields and a live shape
 * stay in step.
 */
#include "Runtime/Physics3D/Colliders/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SphereCollider)

namespace
{
// Keeps zero and negative sizes from reaching the kit.
const float kMinSphereSize = 0.00001f;
} // namespace

SphereCollider::SphereCollider(MemLabel label) : Collider(label), m_Radius(0.5f), m_Center(0, 0, 0) {}

SphereCollider::~SphereCollider()
{
    Cleanup();
}

template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_Radius, kSimpleEditorMask);
    TRANSFER(m_Center);
}

NORVO_IMPLEMENT_TRANSFER(SphereCollider)

void SphereCollider::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::Reset()
{
    Super::Reset();
    AABB bounds;
    if (GetLocalFitBounds(bounds))
    {
        // The largest half-extent becomes the radius: extents of 1, 2 and 0.5 give 2, which covers
        // each axis but not the corners of the box.
        SetRadius(std::max(bounds.m_Extent.x, std::max(bounds.m_Extent.y, bounds.m_Extent.z)));
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetRadius(0.5f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Without a shape there is nothing to refresh, since Create reads the fields itself.
    if (GetShapeIfExists())
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

float SphereCollider::GetGlobalRadius() const
{
    Transform* transform = GetTransform();
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float largest = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
    // A radius of 0.5 under a scale of (1, -3, 2) gives 1.5; a zero scale gives the floor.
    return std::max(kMinSphereSize, std::fabs(m_Radius * largest));
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    ReCreate();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The scale bit is left out, because moving the center does not alter the radius.
    TransformChanged(kOwnChange | kPositionChanged | kRotationChanged);
}

void SphereCollider::Create()
{
    Cleanup();
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeSphere;
    description.radius = GetGlobalRadius();
    FinalizeCreate(description, true);
}

// An octahedron inside the sphere.
PhysicsKit::CCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale)
{
    const float a = scale * GetGlobalRadius();
    const Vector3f vertices[] = {Vector3f(0, -a, 0), Vector3f(-a, 0, 0), Vector3f(0, 0, -a),
                                 Vector3f(a, 0, 0),  Vector3f(0, 0, a),  Vector3f(0, a, 0)};
    // Each triple is one of the eight faces: vertex 0 is the bottom, 5 the top, and 1 to 4 the
    // ring between them.
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return CreateSkeletonMesh(vertices, 6, triangles, 8);
}

bool SphereCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    // A sphere is the same from all sides, so its local rotation is the identity.
    return GetCenterPose(m_Center, Quaternionf(0, 0, 0, 1), pose);
}

AABB SphereCollider::GetBounds()
{
    Transform* transform = GetTransform();
    if (!GetShapeIfExists() || !transform)
        return Collider::GetBounds();
    const float radius = GetGlobalRadius();
    // The extent needs no rotation, and the radius already contains the scale.
    return AABB(transform->TransformPoint(m_Center), Vector3f(radius, radius, radius));
}
