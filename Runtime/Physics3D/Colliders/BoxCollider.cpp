/*
 * Keeps a box shape in the physics kit in step with a local size and center. A size change goes
 * through ReCreate, because the half extents are fixed when Create fills the description, while a
 * center change only updates the pose through TransformChanged. GetGlobalExtents supplies the
 * scaled half extents for the shape, the bounds and the sweep skeleton, so these agree.
 */
#include "Runtime/Physics3D/Colliders/BoxCollider.h"

#include <cmath>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(BoxCollider)

BoxCollider::BoxCollider(MemLabel label) : Collider(label), m_Center(0, 0, 0), m_Size(0, 0, 0) {}

BoxCollider::~BoxCollider()
{
    Cleanup();
}

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_Size, kSimpleEditorMask);
    TRANSFER(m_Center);
}

NORVO_IMPLEMENT_TRANSFER(BoxCollider)

void BoxCollider::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

void BoxCollider::Reset()
{
    Super::Reset();
    AABB bounds;
    if (GetLocalFitBounds(bounds))
    {
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetSize(Vector3f(1, 1, 1));
        SetCenter(Vector3f(0, 0, 0));
    }
}

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so a live shape still has the old values; passing the
    // fields through their own setters brings it up to date.
    if (GetShapeIfExists())
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

Vector3f BoxCollider::GetGlobalExtents() const
{
    Transform* transform = GetTransform();
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    // The absolute value keeps mirrored scales usable: a size of 2 with a scale of -3 gives a half
    // extent of 3.
    return Vector3f(std::fabs(m_Size.x * scale.x * 0.5f), std::fabs(m_Size.y * scale.y * 0.5f),
                    std::fabs(m_Size.z * scale.z * 0.5f));
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    // The kit cannot resize a shape, so a live one is built again at the new size.
    ReCreate();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The dimensions do not depend on the center, so no rebuild is needed.
    TransformChanged(kOwnChange | kPositionChanged | kRotationChanged);
}

void BoxCollider::Create()
{
    Cleanup();
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeBox;
    description.dimensions = GetGlobalExtents();
    FinalizeCreate(description, true);
}

PhysicsKit::CCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale)
{
    const Vector3f a = GetGlobalExtents() * scale;
    // Corners 0 to 3 lie on the +x side and 4 to 7 on the -x side; within each four, odd indices
    // are at +z and the last two at +y. The triangle list relies on this order, with two triangles
    // for each of the six faces.
    const Vector3f vertices[] = {Vector3f(a.x, -a.y, -a.z), Vector3f(a.x, -a.y, a.z),   Vector3f(a.x, a.y, -a.z),
                                 Vector3f(a.x, a.y, a.z),   Vector3f(-a.x, -a.y, -a.z), Vector3f(-a.x, -a.y, a.z),
                                 Vector3f(-a.x, a.y, -a.z), Vector3f(-a.x, a.y, a.z)};
    const uint32_t triangles[] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                  4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return CreateSkeletonMesh(vertices, 8, triangles, 12);
}

bool BoxCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    return GetCenterPose(m_Center, Quaternionf(0, 0, 0, 1), pose);
}

AABB BoxCollider::GetBounds()
{
    PhysicsKit::Pose pose;
    // Without a live shape or a pose there is no box to measure, so the base class answers.
    if (!GetShapeIfExists() || !GetShapePose(pose))
        return Collider::GetBounds();
    return BoundsOfOrientedBox(pose, GetGlobalExtents());
}
