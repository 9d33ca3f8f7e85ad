/*
 * Gives a ray-like collider its capsule shape and keeps that shape up to date. Create measures the
 * length in world scale and passes a description to the base class, while GetShapePose supplies
 * the placement. The setters store first and touch the shape only if there is one, so they can be
 * called at any time.
 */
#include "Runtime/Physics3D/Colliders/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"

NORVO_IMPLEMENT_OBJECT_CLASS(RaycastCollider)

RaycastCollider::RaycastCollider(MemLabel label) : Collider(label), m_Center(0, 0, 0), m_Length(1) {}

RaycastCollider::~RaycastCollider()
{
    Cleanup();
}

template <class TransferFunction> void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_Center, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Length, kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(RaycastCollider)

void RaycastCollider::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Length = 1;
    m_Center = Vector3f(0, 0, 0);
}

// Unlike ResetToDefaults, this fits the ray to the object's local bounds when there are some, and
// goes through the setters so that an existing shape follows.
void RaycastCollider::Reset()
{
    Super::Reset();
    AABB bounds;
    if (GetLocalFitBounds(bounds))
    {
        SetLength(bounds.m_Extent.y);
        SetCenter(bounds.m_Center);
    }
    else
    {
        SetLength(1);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void RaycastCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GetShapeIfExists())
    {
        // Loading wrote the fields directly, so the setters are called with the fields' own values
        // just to bring the existing shape in line.
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

float RaycastCollider::GetGlobalLength() const
{
    Transform* transform = GetTransform();
    const float scaleY = transform ? transform->GetLossyScale().y : 1.0f;
    // Length 2 at Y scale -3 gives 6. A zero length or scale gives 0.00001, so the capsule height
    // stays above zero.
    return std::max(0.00001f, std::fabs(m_Length * scaleY));
}

// The kit cannot resize a capsule in place, so a new length makes the shape anew.
void RaycastCollider::SetLength(float length)
{
    m_Length = length;
    if (GetShapeIfExists())
        ReCreate();
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // Moving the center leaves the capsule's size alone, so this goes through TransformChanged and
    // not ReCreate.
    if (GetShapeIfExists())
        TransformChanged(kOwnChange | kPositionChanged | kRotationChanged);
}

void RaycastCollider::Create()
{
    Cleanup();
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeCapsule;
    description.radius = KitRadius(GetIsTrigger());
    description.height = GetGlobalLength();
    FinalizeCreate(description, true);
}

// The kit capsule's own +Y runs along the object's local -Y, starting half the length above center.
bool RaycastCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    const Vector3f start(m_Center.x, m_Center.y - m_Length * 0.5f, m_Center.z);
    return GetCenterPose(start, CapsuleCollider::DirectionRotation(1), pose);
}
