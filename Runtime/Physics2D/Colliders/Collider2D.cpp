/*
 * Builds, rebuilds and tears down the Box2D fixtures of a collider, and keeps contact records and
 * body mass in step with them. A subclass's CreateShapes asks GetBodyAndRelativeTransform for a
 * body and a matrix, maps its points through the matrix and hands the shapes to CreateFixtures;
 * DestroyFixtures undoes that. RecreateShapes runs the two in that order for load, trigger and
 * transform changes. The order matters because CreateFixtures appends to m_Fixtures, the list from
 * which the other methods also read whether anything is built and on which body.
 */
#include "Runtime/Physics2D/Colliders/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/TriggerOverlaps2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Collider2D)

namespace
{
// The transform-change mask bits a collider reads.
enum : int
{
    kColliderPositionChanged = 0x01,
    kColliderRotationChanged = 0x02,
    kColliderScaleChanged = 0x08,
    kColliderParentChanged = 0x20,
};

void OnCollider2DTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<Collider2D*>(receiver)->TransformChanged(payload.GetInt());
}

void OnCollider2DLayersChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

// Accepted as an owner when it is not the one going away, its game object is active and it has a body.
b2Body* AcceptedBody(Norvo::GameObject* owner, const Rigidbody2D* ignored)
{
    // An inactive owner counts as no owner, so the search in GetBodyAndRelativeTransform moves on
    // to the next ancestor.
    if (!owner || !owner->IsActive())
        return nullptr;
    Rigidbody2D* body = static_cast<Rigidbody2D*>(owner->FindComponentByClassID(ClassID::kRigidbody2D));
    if (!body || body == ignored)
        return nullptr;
    return body->GetBody();
}

// The rotation by minus the z angle of q.
Quaternionf InverseZRotationOf(const Quaternionf& q)
{
    // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so atan2 gives half the angle
    // directly. For 90 degrees z = w = 0.7071, half is 45 degrees and the result is (0, 0,
    // -0.7071, 0.7071). The x and y parts are not read, so a tilt out of the plane stays in the
    // collider's matrix.
    const float half = std::atan2(q.z, q.w);
    return Quaternionf(-0.0f, -0.0f, -std::sin(half), std::cos(half));
}

Rigidbody2D* RigidbodyOfBody(b2Body* body)
{
    // The ground body is static and has no rigid body behind it, so the type is tested before the
    // user data is read as one. UpdateBodyMass and GetAttachedRigidbody both rely on the null.
    if (!body || body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}
} // namespace

Collider2D::~Collider2D()
{
    // The world owns the fixtures; a collider deleted without deactivation must not leave them behind.
    if (!m_Fixtures.empty())
        DestroyFixtures(false);
    // No record may keep naming a collider that is gone.
    if (CollisionListener2D* listener = GetCollisionListener2D())
        listener->RemoveColliderContacts(this);
}

void Collider2D::InitializeClass()
{
    RegisterMessageHandler(ClassID::kCollider2D, Messages::kTransformChanged, &OnCollider2DTransformChanged,
                           kMessageParamInt);
    RegisterMessageHandler(ClassID::kCollider2D, Messages::kLayerChanged, &OnCollider2DLayersChanged, 0);
}

// The order of the fields and the alignment after the bool are the serialized layout, so changing
// either misreads stored data. Fixtures and error state are not written; they come back with the
// next build.
template <class TransferFunction> void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Material);
    TRANSFER(m_IsTrigger);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(Collider2D)

void Collider2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const int value = int(mode);
    // Modes other than 0, 4 and 16 leave the fixtures as they are. Of these three, mode 16 alone
    // asks for the contact records to be carried over the rebuild.
    if (IsGameObjectActive() && (value == 0 || value == 4 || value == 16))
        RecreateShapes(value == 16, nullptr);
}

void Collider2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

// Goes further than RemoveFromManager: besides the fixtures, the contact records and the ignored
// pairs that name this collider are dropped.
void Collider2D::Deactivate(int mode)
{
    Super::Deactivate(mode);
    DestroyFixtures(false);
    if (CollisionListener2D* listener = GetCollisionListener2D())
        listener->RemoveColliderContacts(this);
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveIgnoredPairs(static_cast<Behaviour*>(this));
}

void Collider2D::AddToManager()
{
    // AwakeFromLoad may have built the fixtures already. Without this test CreateFixtures would
    // append a second set to the first.
    if (m_Fixtures.empty())
        CreateShapes(nullptr);
}

void Collider2D::RemoveFromManager()
{
    DestroyFixtures(false);
}

bool Collider2D::IsGameObjectActive() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->IsActive();
}

Transform* Collider2D::GetTransform() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// An inactive object or a disabled collider ends with no fixtures and its contacts dropped,
// whatever keepContacts says. Otherwise the old fixtures go first and CreateShapes picks the owner
// afresh, passing over ignored.
void Collider2D::RecreateShapes(bool keepContacts, const Rigidbody2D* ignored)
{
    if (!IsGameObjectActive())
    {
        DestroyFixtures(false);
        return;
    }
    DestroyFixtures(GetEnabled() && keepContacts);
    if (GetEnabled())
        CreateShapes(ignored);
}

void Collider2D::DestroyFixtures(bool keepContacts)
{
    if (!m_Fixtures.empty())
    {
        // Must come before the removals below: DestroyFixture ends the touching contacts at once,
        // and the listener's end callbacks run inside it.
        if (CollisionListener2D* listener = GetCollisionListener2D())
            listener->SetColliderContactState(this, keepContacts ? CollisionListener2D::kExitPending
                                                                 : CollisionListener2D::kNone);
        // One body is enough to look at, since a build hangs all its shapes on the single body
        // given to CreateFixtures.
        b2Body* body = m_Fixtures.front()->GetBody();
        if (body->GetType() == b2_staticBody && GetPhysics2DGroundBody())
            body = GetPhysics2DGroundBody();
        // Box2D resets the mass from the densities after each removal and stops the process when a far,
        // thin shape cancels its own inertia out; the rigid body's rule runs after instead.
        std::vector<b2Fixture*> others;
        // With all densities at zero, the mass reset inside DestroyFixture finds no mass and no
        // inertia to work on. Fixtures of other colliders on the same body are remembered, except
        // those already at zero, which must stay there. With two fixtures of ours and one of a
        // neighbour, others holds one entry, whose density goes 1, 0, 1.
        if (body->GetType() == b2_dynamicBody)
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            {
                // The user data was stored as a Behaviour pointer, so this must be cast to the
                // same type before the addresses can be compared.
                if (fixture->GetUserData().pointer != reinterpret_cast<uintptr_t>(static_cast<Behaviour*>(this)) &&
                    fixture->GetDensity() != 0.0f)
                    others.push_back(fixture);
                fixture->SetDensity(0.0f);
            }
        TriggerOverlaps2D* overlaps = GetTriggerOverlaps2D();
        CollisionListener2D* listener = GetCollisionListener2D();
        // Newest first: Box2D keeps its fixture list newest at the head, so each removal is found at once.
        for (auto fixture = m_Fixtures.rbegin(); fixture != m_Fixtures.rend(); ++fixture)
        {
            // Box2D ends the fixture's own contacts inside DestroyFixture; the overlaps it never made end here.
            if (overlaps && listener)
                overlaps->RemoveFixture(*fixture, *listener);
            body->DestroyFixture(*fixture);
        }
        // The value 1 is the density CreateFixtures gives, so nothing had to be saved. SetDensity
        // leaves the mass alone, which is why the densities are restored before UpdateBodyMass
        // runs once for the whole removal.
        for (b2Fixture* fixture : others)
            fixture->SetDensity(1.0f);
        UpdateBodyMass(body);
    }
    // Remembered before the list is cleared, because the world may be renewed only once this
    // collider holds no pointers into it.
    const bool hadFixtures = !m_Fixtures.empty();
    m_Fixtures.clear();
    m_Fixtures.shrink_to_fit();
    // Reset even when there was nothing to destroy, so the CreateShapes that follows in a rebuild
    // starts from no error and reports its own result.
    m_ErrorState = kNoError;
    if (hadFixtures)
        RenewPhysics2DWorldIfEmpty();
}

b2Body* Collider2D::GetBodyAndRelativeTransform(const Rigidbody2D* ignored, Matrix4x4f& relative) const
{
    Transform* transform = GetTransform();
    if (!transform)
        return nullptr;
    const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrix();
    if (b2Body* own = AcceptedBody(GetGameObject(), ignored))
    {
        // The body sits at this very transform, so the translation is dropped and the z rotation
        // undone, which leaves scale and tilt. For an object at (5, 3), turned 90 degrees and
        // scaled by 2, the local point (1, 0) becomes (0, 2) without translation and (2, 0) after
        // the inverse turn.
        Matrix4x4f withoutTranslation = localToWorld;
        withoutTranslation.Get(0, 3) = 0.0f;
        withoutTranslation.Get(1, 3) = 0.0f;
        withoutTranslation.Get(2, 3) = 0.0f;
        Matrix4x4f rotation;
        rotation.SetTR(Vector3f(0.0f, 0.0f, 0.0f), InverseZRotationOf(transform->GetRotation()));
        MultiplyMatrices4x4(&rotation, &withoutTranslation, &relative);
        return own;
    }
    // The nearest accepted ancestor wins; inactive ones, ones without a body and the ignored rigid
    // body are stepped over.
    for (Transform* ancestor = transform->GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        b2Body* body = AcceptedBody(ancestor->GetGameObject(), ignored);
        if (!body)
            continue;
        const Quaternionf inverse = InverseZRotationOf(ancestor->GetRotation());
        Matrix4x4f rotation;
        rotation.SetTR(Vector3f(0.0f, 0.0f, 0.0f), inverse);
        // SetTR rotates first and translates afterwards, so the ancestor's position has to be
        // turned into its own frame before it is subtracted. For an ancestor at (10, 0) turned 90
        // degrees, the world point (10, 2) turns to (2, -10), the position to (0, -10), and the
        // difference is (2, 0).
        const Vector3f rotated = rotation.MultiplyPoint3(ancestor->GetPosition());
        Matrix4x4f frame;
        frame.SetTR(Vector3f(-rotated.x, -rotated.y, -rotated.z), inverse);
        MultiplyMatrices4x4(&frame, &localToWorld, &relative);
        return body;
    }
    // With no owner the shapes go to the ground body in world coordinates, scale included.
    relative = localToWorld;
    return GetPhysics2DGroundBody();
}

// CreateFixtures later overwrites the user data, friction, restitution, density and sensor flag,
// so the filter and the restitution threshold are the values that last. The shape is left for the
// caller to set.
void InitializeColliderFixtureDef(b2FixtureDef& definition)
{
    definition.filter.categoryBits = 0x0001;
    definition.filter.maskBits = 0xFFFF;
    definition.filter.groupIndex = 0;
    definition.userData.pointer = 0;
    definition.friction = 0.2f;
    definition.restitution = 0.0f;
    definition.density = 0.0f;
    definition.isSensor = false;
    // Below this speed a contact does not bounce: the settings' velocity threshold, fixture by fixture.
    definition.restitutionThreshold = GetPhysics2DVelocityThreshold();
}

void Collider2D::RefuseShapeOutOfReach()
{
    SetErrorState(kNoShapes);
    // The error state is set on each refusal but the warning is given once. The flag survives
    // DestroyFixtures and is cleared when CreateFixtures succeeds, so a collider rebuilt
    // repeatedly while out of reach does not flood the log.
    if (m_OutOfReachReported)
        return;
    m_OutOfReachReported = true;
    NORVO_WARNING_OBJECT(Format("The 2D collider on '%s' has a shape out of 2D physics' reach (not finite, or farther "
                                "than 1000000 from its body or its body from the origin); it makes no shapes",
                                GetGameObject() ? GetGameObject()->GetName() : ""),
                         GetInstanceID());
}

void Collider2D::CreateFixtures(b2FixtureDef& definition, b2Body* body, const std::vector<b2Shape*>* shapes)
{
    // Leaves the error state untouched: a disabled collider has not failed.
    if (!body || !IsGameObjectActive() || !GetEnabled())
        return;
    // The shapes are within reach of their body; a body placed out of reach (a transform far beyond
    // 10^6) takes them where Box2D's time of impact fails its own checks, so it gets none.
    if (!IsWithinReach2D(body->GetPosition().x, body->GetPosition().y))
    {
        RefuseShapeOutOfReach();
        return;
    }
    // Used when the collider has no material of its own and the settings offer no default one;
    // they replace the 0.2 friction of the initial definition.
    float friction = 0.4f;
    float restitution = 0.0f;
    PhysicsMaterial2D* material = m_Material.Get();
    if (!material)
        if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
            material = settings->GetDefaultMaterial();
    if (material)
    {
        friction = material->GetFriction();
        restitution = material->GetBounciness();
    }
    definition.friction = friction;
    definition.restitution = restitution;
    // Made without density so Box2D does not reset the mass itself (it stops the process on a far, thin
    // shape whose inertia cancels out); the rigid body's own rule runs after.
    definition.density = 0.0f;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Behaviour*>(this));
    definition.isSensor = m_IsTrigger;
    // A null list means the caller has already put its one shape into the definition.
    if (!shapes)
        m_Fixtures.push_back(body->CreateFixture(&definition));
    else
    {
        m_Fixtures.reserve(shapes->size());
        for (b2Shape* shape : *shapes)
        {
            b2FixtureDef copy = definition;
            copy.shape = shape;
            m_Fixtures.push_back(body->CreateFixture(&copy));
        }
    }
    // SetDensity does not recompute the mass, so the rigid body's rule runs once, below, however
    // many fixtures were made.
    for (b2Fixture* fixture : m_Fixtures)
        fixture->SetDensity(1.0f);
    m_OutOfReachReported = false;
    UpdateBodyMass(body);
}

void Collider2D::UpdateBodyMass(b2Body* body)
{
    // Box2D reset the mass from the densities; the rigid body's own rule decides it.
    if (Rigidbody2D* rigidbody = RigidbodyOfBody(body))
        rigidbody->ComputeMassData();
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    // Answers from the body the fixtures hang on now, not from the hierarchy. After a parent
    // change it therefore still names the old owner until the rebuild, which is what
    // TransformChanged compares against.
    return m_Fixtures.empty() ? nullptr : RigidbodyOfBody(m_Fixtures.front()->GetBody());
}

AABB Collider2D::GetBounds() const
{
    Transform* transform = GetTransform();
    const Vector3f position = transform ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    // Without fixtures the result is a box of zero size at the transform's position.
    if (m_Fixtures.empty())
        return AABB(position, Vector3f(0.0f, 0.0f, 0.0f));
    // Starts inside out, so the first box replaces both corners.
    b2Vec2 lower(FLT_MAX, FLT_MAX);
    b2Vec2 upper(-FLT_MAX, -FLT_MAX);
    for (b2Fixture* fixture : m_Fixtures)
    {
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child)
        {
            b2AABB box;
            shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
            // Box2D grows the boxes of edges and polygons by m_radius, which is a margin and not
            // part of the outline. A circle's radius is its real size and stays in.
            if (shape->GetType() == b2Shape::e_edge || shape->GetType() == b2Shape::e_polygon)
            {
                // Take the skin off again.
                const b2Vec2 skin(shape->m_radius, shape->m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            lower = b2Min(lower, box.lowerBound);
            upper = b2Max(upper, box.upperBound);
        }
    }
    // AABB takes centre and half size: x from 1 to 5 gives centre 3 and extent 2. The box is flat,
    // at the transform's z.
    return AABB(Vector3f((lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f, position.z),
                Vector3f((upper.x - lower.x) * 0.5f, (upper.y - lower.y) * 0.5f, 0.0f));
}

bool Collider2D::OverlapPoint(const Vector2f& worldPoint) const
{
    if (!IsGameObjectActive())
        return false;
    const b2Vec2 point(worldPoint.x, worldPoint.y);
    // Box2D's edge shapes have no inside and fail TestPoint for any point, so a collider made of
    // edges gives false.
    for (b2Fixture* fixture : m_Fixtures)
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), point))
            return true;
    return false;
}

void Collider2D::RefilterContacts()
{
    if (m_Fixtures.empty())
        return;
    m_Fixtures.front()->Refilter();
    if (TriggerOverlaps2D* overlaps = GetTriggerOverlaps2D())
        overlaps->Refilter(m_Fixtures.front());
}

void Collider2D::LayersChanged()
{
    RefilterContacts();
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == m_IsTrigger)
        return;
    m_IsTrigger = trigger;
    // The sensor flag is taken up when fixtures are made. An inactive or disabled collider just
    // stores it for its next build.
    if (IsGameObjectActive() && GetEnabled())
        RecreateShapes(true, nullptr);
}

PhysicsMaterial2D* Collider2D::GetMaterial() const
{
    return m_Material.Get();
}

void Collider2D::SetMaterial(PhysicsMaterial2D* material)
{
    // Existing fixtures keep their friction and restitution until the next rebuild.
    if (m_Material.Get() != material)
        m_Material = material;
}

void Collider2D::TransformChanged(int mask)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (!IsAddedToManager() || !manager || !manager->GetTransformMessagesEnabled())
        return;
    if (mask & kColliderParentChanged)
    {
        Rigidbody2D* wanted = nullptr;
        if (Norvo::GameObject* gameObject = GetGameObject())
            wanted = Rigidbody2D::FindAttachedRigidbody(*gameObject, nullptr);
        // Reparenting from under one rigid body to another makes the two differ and forces a
        // rebuild. Under the same owner, or none before and after, the remaining bits decide. The
        // return avoids building twice when position bits come in the same message.
        if (wanted != GetAttachedRigidbody())
        {
            RecreateShapes(true, nullptr);
            return;
        }
    }
    if (mask & (kColliderPositionChanged | kColliderRotationChanged | kColliderScaleChanged))
        RecreateShapes(true, nullptr);
}
