#pragma once
// Base of the 3D collider components (class id 56). A collider owns one kit shape while its game
// object is active and the collider enabled, with the game object's layer as its group and the
// collider as its user data. The shape is a part of the actor of the nearest active Rigidbody on its
// game object or above (posed relative to that body's transform), otherwise it sits on a static actor
// of its own in the main scene, posed from the transform. Subclasses fill the shape's geometry
// (Create) and its world pose (GetShapePose). Main thread, never while the kit scene simulates.
#include <cstdint>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Physics3D/PhysicMaterialClassName.h"

namespace PhysicsKit
{
class CCDSkeleton;
class Shape;
struct ShapeDescription;
struct Pose;
} // namespace PhysicsKit

class Rigidbody;
class Transform;
struct Quaternionf;
struct Ray;
struct RaycastHitRecord;

class Collider : public Norvo::Component
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Collider, ClassID::kCollider, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    // Transform change bits ("OnTransformChanged"), and the bit colliders add for their own changes.
    enum : uint32_t
    {
        kPositionChanged = 0x1,
        kRotationChanged = 0x2,
        kScaleChanged = 0x8,
        kParentChanged = 0x20,
        kOwnChange = 0x80000000u,
    };

    explicit Collider(MemLabel label);
    ~Collider() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    void OnMessageMaskChanged(uint32_t mask) override;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetIsTrigger() const { return m_IsTrigger; }
    virtual void SetIsTrigger(bool trigger);
    virtual bool SupportsMaterial() const { return true; }
    int GetMaterialInstanceID() const { return m_Material.GetInstanceID(); }
    // Logs for a class without materials, but stores the reference anyway.
    void SetMaterial(int materialInstanceID);

    // The shape, created first when the game object is active, the collider enabled and none exists.
    PhysicsKit::Shape* GetShape();
    PhysicsKit::Shape* GetShapeIfExists() const { return m_Shape; }

    // Releases any shape and builds it again from the current values (no shape when inactive).
    virtual void Create() = 0;
    virtual void Cleanup();
    void ReCreate();
    // Create with `ignored` passed over when looking for a body (it is releasing its actor).
    void RecreateIgnoring(const Rigidbody* ignored);
    // The body whose actor holds the shape; null for a static shape or none.
    Rigidbody* GetAttachedRigidbody() const;
    // The nearest active body on the game object or up the hierarchy, other than `ignored`.
    Rigidbody* FindNewAttachedRigidbody(const Rigidbody* ignored) const;
    // Recomputes the body's mass after a size or centre change.
    void UpdateRigidbodyMass();
    // Gives the shape a fresh CCD skeleton when its body's collision detection is continuous, and
    // releases the one it had.
    void UpdateCCDSkeleton();
    // The shape's swept stand-in for continuous collision at `scale` times its size, in the shape's
    // frame, created through the SDK (which owns it); null for kinds that have none.
    virtual PhysicsKit::CCDSkeleton* CreateCCDSkeleton(float /*scale*/) { return nullptr; }
    virtual void TransformChanged(uint32_t mask);
    void OnLayerChanged();

    // The world axis-aligned box of the shape; the transform position with zero extents without one.
    virtual AABB GetBounds();
    // The closest point of the bounds to `point` and its squared distance (+inf when unknown).
    void ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& squaredDistance);
    // This collider's shape alone; +infinity is the largest finite float.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHitRecord& hit);
    // Height-field colliders: texture coordinates per metre along X and Z (the reciprocal sizes of
    // their terrain), for ray hits; false for every other kind.
    virtual bool GetTexCoordScale(float& /*perMetreX*/, float& /*perMetreZ*/) const { return false; }

    Transform* GetTransform() const;

  protected:
    // The shape's world pose; false (with the error logged) when it is not finite.
    virtual bool GetShapePose(PhysicsKit::Pose& pose) const;
    // Completes and checks the description, then puts the shape on its body's actor or on a static
    // actor of its own.
    void FinalizeCreate(PhysicsKit::ShapeDescription& description, bool setMaterial);
    // The shape's pose from the transform: the global pose of a static actor, the local pose on a body.
    void FetchPoseFromTransform();
    // The pose at the transformed local `center`, turned by the world rotation times `turn`; false
    // (with the error logged) when not finite.
    bool GetCenterPose(const Vector3f& center, const Quaternionf& turn, PhysicsKit::Pose& pose) const;
    bool CanHaveShape() const;
    // The world box around a box of these half extents posed at `pose`.
    static AABB BoundsOfOrientedBox(const PhysicsKit::Pose& pose, const Vector3f& halfExtents);
    // Fit to the game object's renderer or mesh bounds in local space; false without any.
    bool GetLocalFitBounds(AABB& bounds) const;
    // A skeleton of these vertices and triangles (three indices each), or null without an SDK.
    static PhysicsKit::CCDSkeleton* CreateSkeletonMesh(const Vector3f* vertices, uint32_t vertexCount,
                                                       const uint32_t* indices, uint32_t triangleCount);
    // For a subclass whose shape lives on an actor it does not make itself (a kit controller's).
    void AdoptShape(PhysicsKit::Shape* shape) { m_Shape = shape; }
    void StoreIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    // For a subclass that writes its own layout instead of the base's fields.
    template <class TransferFunction> void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled", 257);
    }
    // The body a running RecreateIgnoring passes over; null otherwise.
    const Rigidbody* GetIgnoredRigidbody() const { return m_IgnoredRigidbody; }

  private:
    uint16_t GetMaterialKitIndex() const;
    bool GetPoseRelativeTo(const Rigidbody& body, PhysicsKit::Pose& local) const;

    PPtr<PhysicMaterialClassName> m_Material;
    PhysicsKit::Shape* m_Shape;
    const Rigidbody* m_IgnoredRigidbody; // only while RecreateIgnoring runs
    bool m_IsTrigger;
    bool m_Enabled;
};
