/*
 * Ties a collider component to one kit shape and keeps the two in step. Create, written by
 * subclasses, fills a shape description and hands it to FinalizeCreate, which picks the owning
 * actor: the nearest active body's, or a new static one. Cleanup undoes either case. m_Shape is
 * the state shared by nearly everything here: while it is null the setters only store their
 * values, and the next build reads them. Transform, layer and recreate messages arrive through the
 * static handlers at the top and either adjust the live shape or rebuild it.
 */
#include "Runtime/Physics3D/Colliders/Collider.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCCDSkeleton.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Colliders/ShapeChecks.h"
#include "Runtime/Physics3D/CollisionMessageGroups.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Collider)

namespace
{
const uint32_t kTriggerShapeFlags = PhysicsKit::kShapeTriggerEnable;

void OnColliderTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    // The mask travels as a signed int; the cast back to unsigned keeps the top bit, so kOwnChange
    // (0x80000000) survives although the int is negative.
    static_cast<Collider*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void OnColliderLayersChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<Collider*>(receiver)->OnLayerChanged();
}

void OnColliderForceRecreate(Object* receiver, int, MessagePayload&)
{
    Collider* collider = static_cast<Collider*>(receiver);
    Norvo::GameObject* gameObject = collider->GetGameObject();
    // Unlike ReCreate, this builds a shape even when the collider had none, so activity and the
    // enabled state have to be tested here first.
    if (gameObject && gameObject->IsActive() && collider->GetEnabled())
        collider->Create();
}

bool RaycastsHitTriggers()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager, triggers count as hit by raycasts, so TriggerFlags leaves raycasting on.
    return manager ? manager->GetRaycastsHitTriggers() : true;
}

// Skeletons are half the shape's size, so they stay clear of the surfaces the shape rests on.
const float kCCDSkeletonScale = 0.5f;

// Accepts null, so callers can pass whatever the shape held. A skeleton can only go back through
// the SDK, so nothing happens once that is gone.
void ReleaseSkeleton(PhysicsKit::CCDSkeleton* skeleton)
{
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    if (skeleton && sdk)
        sdk->ReleaseCCDSkeleton(*skeleton);
}

uint32_t TriggerFlags(uint32_t flags, bool trigger)
{
    // Both bits are cleared before either is set. A trigger that had raycasting disabled therefore
    // gets it back when it becomes solid, and all unrelated flags pass through untouched.
    flags &= ~(kTriggerShapeFlags | PhysicsKit::kShapeDisableRaycasting);
    if (trigger)
    {
        flags |= kTriggerShapeFlags;
        if (!RaycastsHitTriggers())
            flags |= PhysicsKit::kShapeDisableRaycasting;
    }
    return flags;
}
} // namespace

Collider::Collider(MemLabel label)
    : Norvo::Component(label), m_Shape(nullptr), m_IgnoredRigidbody(nullptr), m_IsTrigger(false), m_Enabled(true)
{
}

Collider::~Collider()
{
    // Subclasses release their shape in their own destructors; this catches a base-only teardown.
    Collider::Cleanup();
}

void Collider::InitializeClass()
{
    // The handlers are registered for the base class id and cast their receiver straight to
    // Collider, so they must stay limited to this class and those derived from it.
    RegisterMessageHandler(ClassID::kCollider, Messages::kTransformChanged, &OnColliderTransformChanged,
                           kMessageParamInt);
    RegisterMessageHandler(ClassID::kCollider, Messages::kLayerChanged, &OnColliderLayersChanged, 0);
    RegisterMessageHandler(ClassID::kCollider, Messages::kForceRecreateCollider, &OnColliderForceRecreate, 0);
}

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A class without materials leaves the field out entirely, so its serialized layout differs
    // from that of the others. The answer of SupportsMaterial must not change between writing and
    // reading.
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_IsTrigger, kSimpleEditorMask);
    transfer.Transfer(m_Enabled, "m_Enabled", 257);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(Collider)

Transform* Collider::GetTransform() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Every condition has to hold, including an existing main scene. GetShape and AwakeFromLoad rely
// on this test, so a collider woken before there is a scene just stays without a shape.
bool Collider::CanHaveShape() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return m_Enabled && gameObject && gameObject->IsActive() && GetMainScene();
}

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!CanHaveShape())
    {
        Cleanup();
        return;
    }
    // Loading writes the fields directly, past the setters. A shape that already exists is
    // therefore given its material and trigger state again; a missing one picks both up in
    // FinalizeCreate when GetShape builds it.
    if (m_Shape)
    {
        // Tested here because SetMaterial logs an error for classes without materials.
        if (SupportsMaterial())
            SetMaterial(m_Material.GetInstanceID());
        SetIsTrigger(m_IsTrigger);
    }
    GetShape();
}

void Collider::Deactivate(int mode)
{
    Cleanup();
    Super::Deactivate(mode);
}

// Builds lazily. When Create fails, m_Shape stays null and the next call tries again.
PhysicsKit::Shape* Collider::GetShape()
{
    if (!m_Shape && CanHaveShape())
        Create();
    return m_Shape;
}

void Collider::Cleanup()
{
    if (!m_Shape)
        return;
    // The actor and skeleton are read while the shape is still alive, because releasing it makes
    // both unreachable through it. The member is cleared before the release, so it never points at
    // a freed shape.
    PhysicsKit::Shape& shape = *m_Shape;
    PhysicsKit::Actor& actor = shape.GetActor();
    PhysicsKit::CCDSkeleton* skeleton = shape.GetCCDSkeleton();
    m_Shape = nullptr;
    // A body keeps its actor (and its mass) when one of its colliders goes.
    if (actor.IsDynamic() && actor.GetUserData())
        actor.ReleaseShape(shape);
    else
        actor.GetScene().ReleaseActor(actor);
    // Comes after the shape is gone, since until then the shape still refers to the skeleton.
    ReleaseSkeleton(skeleton);
}

void Collider::UpdateCCDSkeleton()
{
    Rigidbody* body = GetAttachedRigidbody();
    if (!m_Shape || !body || body->GetCollisionDetectionMode() == Rigidbody::kDiscrete)
        return;
    PhysicsKit::CCDSkeleton* old = m_Shape->GetCCDSkeleton();
    // The new skeleton replaces the old one on the shape before the old one is released, so the
    // shape never holds a released skeleton.
    m_Shape->SetCCDSkeleton(CreateCCDSkeleton(kCCDSkeletonScale));
    ReleaseSkeleton(old);
}

PhysicsKit::CCDSkeleton* Collider::CreateSkeletonMesh(const Vector3f* vertices, uint32_t vertexCount,
                                                      const uint32_t* indices, uint32_t triangleCount)
{
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    if (!sdk)
        return nullptr;
    PhysicsKit::SimpleTriangleMesh mesh;
    mesh.numVertices = vertexCount;
    mesh.numTriangles = triangleCount;
    // The strides describe tightly packed arrays: one Vector3f per vertex and three 32-bit
    // indices, 12 bytes, per triangle.
    mesh.pointStrideBytes = sizeof(Vector3f);
    mesh.triangleStrideBytes = 3 * sizeof(uint32_t);
    mesh.points = vertices;
    mesh.triangles = indices;
    return sdk->CreateCCDSkeleton(mesh);
}

void Collider::ReCreate()
{
    if (!m_Shape)
        return;
    Cleanup();
    Create();
}

// Works without a current shape too, unlike ReCreate. The ignored body reaches FinalizeCreate
// through the member because Create takes no arguments, and it is cleared right after so that
// later builds consider that body again.
void Collider::RecreateIgnoring(const Rigidbody* ignored)
{
    if (!CanHaveShape())
        return;
    m_IgnoredRigidbody = ignored;
    Create();
    m_IgnoredRigidbody = nullptr;
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    if (!m_Shape || !m_Shape->GetActor().IsDynamic())
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData());
}

Rigidbody* Collider::FindNewAttachedRigidbody(const Rigidbody* ignored) const
{
    // Starts at the collider's own transform, so a body on the same game object wins over one on a
    // parent. Inactive bodies and the ignored one are passed over and the search goes on upwards.
    for (Transform* transform = GetTransform(); transform; transform = transform->GetParent())
    {
        Norvo::GameObject* gameObject = transform->GetGameObject();
        if (!gameObject)
            continue;
        Rigidbody* body = gameObject->QueryComponent<Rigidbody>();
        if (body && body != ignored && gameObject->IsActive())
            return body;
    }
    return nullptr;
}

void Collider::UpdateRigidbodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

// Takes the offset in world space and turns it by the inverse of the body's rotation. With the
// body at (10,0,0) turned 90 degrees about Y and the shape at (15,0,0), the offset (5,0,0) becomes
// the local position (0,0,5). The body's scale plays no part, as its actor has none.
bool Collider::GetPoseRelativeTo(const Rigidbody& body, PhysicsKit::Pose& local) const
{
    PhysicsKit::Pose world;
    if (!GetShapePose(world))
        return false;
    Transform* bodyTransform = body.GetTransform();
    if (!bodyTransform)
        return false;
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    bodyTransform->GetPositionAndRotation(bodyPosition, bodyRotation);
    const Quaternionf inverse = Conjugate(NormalizeSafe(bodyRotation));
    local.position = RotateVectorByQuat(inverse, world.position - bodyPosition);
    local.rotation = NormalizeSafe(inverse * world.rotation);
    if (!IsPoseFinite(local))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return false;
    }
    return true;
}

void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // One path serves both directions: after the release GetShape builds a new shape when
    // enabling, and returns null when disabling because CanHaveShape then fails.
    Cleanup();
    GetShape();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (!m_Shape)
        return;
    m_Shape->SetFlags(TriggerFlags(m_Shape->GetFlags(), trigger));
    UpdateRigidbodyMass(); // trigger shapes weigh nothing
}

uint16_t Collider::GetMaterialKitIndex() const
{
    PPtr<PhysicMaterial> reference;
    reference.SetInstanceID(m_Material.GetInstanceID());
    PhysicMaterial* material = reference;
    return material ? material->GetKitMaterialIndex() : 0;
}

void Collider::SetMaterial(int materialInstanceID)
{
    if (!SupportsMaterial())
    {
        const std::string message =
            "Setting the Material property is not supported for Colliders of type " + GetClassName() + ".";
        NORVO_ERROR_OBJECT(message.c_str(), GetInstanceID());
    }
    m_Material.SetInstanceID(materialInstanceID);
    if (m_Shape)
        m_Shape->SetMaterialIndex(GetMaterialKitIndex());
}

void Collider::FinalizeCreate(PhysicsKit::ShapeDescription& description, bool setMaterial)
{
    PhysicsKit::Scene* scene = GetMainScene();
    Norvo::GameObject* gameObject = GetGameObject();
    if (!scene || !gameObject)
        return;
    // Settings kept by the component override what the subclass put in the description, so Create
    // need not set them. Validation comes afterwards and sees the final values, before any actor
    // is made.
    description.flags = TriggerFlags(description.flags, m_IsTrigger);
    description.userData = this;
    if (setMaterial)
        description.materialIndex = GetMaterialKitIndex();
    description.group = static_cast<uint16_t>(gameObject->GetLayer());
    if (!IsShapeDescriptionValid(description))
    {
        NORVO_ERROR_OBJECT("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to "
                           "fix it.",
                           GetInstanceID());
        return;
    }
    if (Rigidbody* body = FindNewAttachedRigidbody(m_IgnoredRigidbody))
    {
        // The body's actor has to exist before the shape can be added to it, and the body may not
        // have made one yet.
        body->CreateActor(true);
        PhysicsKit::Actor* actor = body->GetActor();
        if (!actor)
        {
            NORVO_ERROR_OBJECT("Could not create actor. Maybe you are using too many colliders or rigidbodies in "
                               "your scene?",
                               GetInstanceID());
            return;
        }
        // Done before the skeleton is created, so this early return leaves nothing to release.
        if (!GetPoseRelativeTo(*body, description.localPose))
            return;
        if (body->GetCollisionDetectionMode() != Rigidbody::kDiscrete)
        {
            if (body->GetCollisionDetectionMode() == Rigidbody::kContinuousDynamic)
                description.flags |= PhysicsKit::kShapeDynamicDynamicCCD;
            description.ccdSkeleton = CreateCCDSkeleton(kCCDSkeletonScale);
        }
        m_Shape = actor->CreateShape(description);
        // A shape that was created holds the skeleton until Cleanup; when creation fails nobody
        // does, so it is released at once.
        if (!m_Shape)
            ReleaseSkeleton(description.ccdSkeleton);
        // Triggers, raycast colliders and wheel colliders do not count towards the mass, so adding
        // one does not cause a recomputation.
        if (m_Shape && !m_IsTrigger && GetClassID() != ClassID::kRaycastCollider &&
            GetClassID() != ClassID::kWheelCollider)
            body->UpdateMassDistribution();
        return;
    }

    PhysicsKit::Pose pose;
    if (!GetShapePose(pose))
        return;

    PhysicsKit::ActorDescription actorDescription;
    // The actor itself carries the world pose here, which is why FetchPoseFromTransform later
    // moves the actor for a static shape but the shape's local pose on a body.
    actorDescription.globalPose = pose;
    actorDescription.hasBody = false;
    actorDescription.shapes.push_back(description);
    PhysicsKit::Actor* actor = scene->CreateActor(actorDescription);
    if (!actor || actor->GetShapeCount() == 0)
    {
        NORVO_ERROR_OBJECT("Could not create actor. Maybe you are using too many colliders or rigidbodies in your "
                           "scene?",
                           GetInstanceID());
        return;
    }
    m_Shape = &actor->GetShape(0);
    // The new actor has no group from the message mask yet, and the next mask change may be far
    // off, so the current mask is applied now.
    OnMessageMaskChanged(gameObject->GetSupportedMessages());
}

void Collider::OnMessageMaskChanged(uint32_t mask)
{
    // A body's actor is shared by several colliders and its group is not set from a single one of
    // them.
    if (!m_Shape || m_Shape->GetActor().IsDynamic())
        return;
    m_Shape->GetActor().SetGroup(ActorGroupForMessageMask(mask));
}

void Collider::OnLayerChanged()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (m_Shape && gameObject)
        m_Shape->SetGroup(static_cast<uint16_t>(gameObject->GetLayer()));
}

bool Collider::GetShapePose(PhysicsKit::Pose& pose) const
{
    return GetCenterPose(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), pose);
}

bool Collider::GetCenterPose(const Vector3f& center, const Quaternionf& turn, PhysicsKit::Pose& pose) const
{
    Transform* transform = GetTransform();
    if (!transform)
        return false;
    // The centre goes through the full transform, scale included: at position (1,0,0) with scale 2
    // and no rotation, the centre (0,1,0) lands at (1,2,0). The rotation applies `turn` first,
    // then the transform's own.
    pose.position = transform->TransformPoint(center);
    pose.rotation = transform->GetRotation() * turn;
    if (!IsPoseFinite(pose))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return false;
    }
    return true;
}

void Collider::FetchPoseFromTransform()
{
    if (!m_Shape)
        return;
    PhysicsKit::Pose pose;
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        if (GetPoseRelativeTo(*body, pose))
            m_Shape->GetActor().SetShapeLocalPose(*m_Shape, pose);
        return;
    }
    if (GetShapePose(pose))
        m_Shape->GetActor().SetGlobalPose(pose);
}

void Collider::TransformChanged(uint32_t mask)
{
    if (!m_Shape)
        return;
    // A new parent may bring a nearer body, or take the old one away.
    if ((mask & kParentChanged) && GetAttachedRigidbody() != FindNewAttachedRigidbody(nullptr))
    {
        ReCreate();
        return;
    }
    // A parent change that leaves the same body in charge falls through to here and only needs a
    // new pose.
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        if (mask & kScaleChanged)
        {
            ReCreate();
            return;
        }
        FetchPoseFromTransform();
        // When the body sits on this same game object, a move carries both along and the local
        // pose stays as it was, so the mass distribution still holds. It shifts when the collider
        // is on a child, or when the collider itself changed.
        if (body->GetGameObject() != GetGameObject() || (mask & kOwnChange))
            body->UpdateMassDistribution();
        return;
    }
    // The kit cannot resize a shape in place, so a scale change builds it again at the new size.
    if (mask & kScaleChanged)
        ReCreate();
    else
        FetchPoseFromTransform();
}

AABB Collider::GetBounds()
{
    Transform* transform = GetTransform();
    return AABB(transform ? transform->GetPosition() : Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void Collider::ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& squaredDistance)
{
    squaredDistance = std::numeric_limits<float>::infinity();
    const AABB bounds = GetBounds();
    const Vector3f minimum = bounds.GetMin();
    const Vector3f maximum = bounds.GetMax();
    squaredDistance = 0;
    // Clamps each axis on its own. For bounds from (-1,-1,-1) to (1,1,1), the point (3,0,-2) gives
    // (1,0,-1) and a squared distance of 4 + 0 + 1 = 5. A point inside is its own closest point,
    // at distance 0.
    for (int axis = 0; axis < 3; ++axis)
    {
        float value = point[axis];
        if (value < minimum[axis])
            value = minimum[axis];
        else if (value > maximum[axis])
            value = maximum[axis];
        closest[axis] = value;
        const float delta = point[axis] - value;
        squaredDistance += delta * delta;
    }
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHitRecord& hit)
{
    if (!m_Shape)
        return false;
    PhysicsKit::Scene& scene = m_Shape->GetActor().GetScene();
    if (std::isinf(maxDistance))
        maxDistance = PhysicsKit::kMaxForce;
    // The kit casts per scene; this shape's group narrows the candidates, and its hit is picked out.
    std::vector<PhysicsKit::RaycastHit> hits;
    // The group is the game object's layer, used as a bit number: layer 8 gives the mask 256.
    // Other shapes on that layer can still be hit, so the loop below compares shapes.
    scene.RaycastAllShapes(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes, hits, 1u << m_Shape->GetGroup(),
                           maxDistance);
    for (const PhysicsKit::RaycastHit& kitHit : hits)
    {
        if (kitHit.shape != m_Shape)
            continue;
        hit.point = kitHit.point;
        hit.normal = kitHit.normal;
        hit.faceID = kitHit.faceID;
        hit.distance = kitHit.distance;
        hit.barycentric = Vector2f(kitHit.u, kitHit.v);
        hit.collider = this;
        return true;
    }
    return false;
}

// Rotates each half axis and adds up the absolute components, which gives the tightest
// axis-aligned box. Half extents (2,1,1) turned 90 degrees about Y become (1,1,2); turned 45
// degrees they become about (2.12,1,2.12).
AABB Collider::BoundsOfOrientedBox(const PhysicsKit::Pose& pose, const Vector3f& halfExtents)
{
    Vector3f extent(0, 0, 0);
    const Vector3f axes[3] = {Vector3f(halfExtents.x, 0, 0), Vector3f(0, halfExtents.y, 0),
                              Vector3f(0, 0, halfExtents.z)};
    for (const Vector3f& axis : axes)
    {
        const Vector3f rotated = RotateVectorByQuat(pose.rotation, axis);
        extent.x += std::fabs(rotated.x);
        extent.y += std::fabs(rotated.y);
        extent.z += std::fabs(rotated.z);
    }
    return AABB(pose.position, extent);
}

bool Collider::GetLocalFitBounds(AABB& bounds) const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && CalculateLocalAABB(*gameObject, bounds);
}
