/*
 * Keeps a b2Body in step with the component's serialized fields and its transform. The fields are
 * the lasting state: CreateBody builds a body from them, DestroyBody takes it away, and the
 * setters of serialized fields store the value whether or not a body exists. Whatever makes Box2D
 * work out the mass afresh has to be followed by ComputeMassData. TransformChanged carries outside
 * edits of the transform to the body, while m_MotionState holds the last synced pose and tells
 * which moves are pending.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joints/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/TriggerOverlaps2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Rigidbody2D)

namespace
{
const float kMaxBodyValue = 1000000.0f;
const float kMinMass = 0.0001f;

// The transform-change mask bits a Rigidbody2D reads.
enum : int
{
    kBodyPositionChanged = 0x01,
    kBodyRotationChanged = 0x02,
    kBodyScaleChanged = 0x08,
    kBodyParentChanged = 0x20,
};

// The trigger overlaps count the kinematic bodies: +1 for one that becomes kinematic, -1 for one that
// stops being kinematic or goes.
void CountKinematicBody(const b2Body* body, int change)
{
    // Looks at the type the body has now, so a type change needs -1 before SetType and +1 after
    // it, and DestroyBody must call this while the body still exists. Going from dynamic to
    // kinematic gives 0 and then +1.
    if (body && body->GetType() == b2_kinematicBody)
        if (TriggerOverlaps2D* overlaps = GetTriggerOverlaps2D())
            overlaps->CountKinematicBody(change);
}

void OnRigidbody2DTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(payload.GetInt());
}

void OnRigidbody2DAnimatorMove(Object* receiver, int, MessagePayload& payload)
{
    if (AnimatorMoveRecord* record = payload.GetObject<AnimatorMoveRecord>())
        static_cast<Rigidbody2D*>(receiver)->AnimatorMove(*record);
}

bool IsGameObjectActive(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject && gameObject->IsActive();
}

// Collects the enabled colliders of this object and then, recursively, of its children. An
// inactive game object ends the search for its whole subtree; a child with a Rigidbody2D of its
// own does not, so its colliders are in the list too.
void CollectEnabledColliders(Transform& transform, std::vector<Collider2D*>& colliders)
{
    Norvo::GameObject* gameObject = transform.GetGameObject();
    if (!gameObject || !gameObject->IsActive())
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(gameObject->GetComponentClassIDAtIndex(i), ClassID::kCollider2D))
        {
            Collider2D* collider = static_cast<Collider2D*>(gameObject->GetComponentPtrAtIndex(i));
            if (collider->GetEnabled())
                colliders.push_back(collider);
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectEnabledColliders(*child, colliders);
}
} // namespace

Rigidbody2D::Rigidbody2D(MemLabel label) : Norvo::Component(label), m_ManagerLink(this), m_MotionState(this)
{
    ResetToDefaults();
}

Rigidbody2D::~Rigidbody2D()
{
    // Deactivation normally took the body; a component deleted without it must not leave one behind.
    if (m_Body)
        DestroyBody(3);
    m_MotionState.interpolationLink.Unlink();
    m_ManagerLink.Unlink();
}

void Rigidbody2D::InitializeClass()
{
    RegisterMessageHandler(ClassID::kRigidbody2D, Messages::kTransformChanged, &OnRigidbody2DTransformChanged,
                           kMessageParamInt);
    RegisterMessageHandler(ClassID::kRigidbody2D, Messages::kAnimatorMoveBuiltin, &OnRigidbody2DAnimatorMove,
                           kMessageParamAnimatorMove);
}

// The custom centre of mass and the custom inertia are not transferred: they are runtime settings,
// and ResetToDefaults switches them off through their flags.
template <class TransferFunction> void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Mass);
    TRANSFER(m_LinearDrag);
    TRANSFER(m_AngularDrag);
    TRANSFER(m_GravityScale);
    TRANSFER(m_FixedAngle);
    TRANSFER(m_IsKinematic);
    TRANSFER(m_Interpolate);
    TRANSFER(m_SleepingMode);
    TRANSFER(m_CollisionDetection);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(Rigidbody2D)

void Rigidbody2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = kNoInterpolation;
    m_SleepingMode = kStartAwake;
    m_CollisionDetection = 0;
    m_UseCustomCenterOfMass = false;
    m_UseCustomInertia = false;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = ClampField2D(m_Mass, kMinMass, kMaxBodyValue);
    m_LinearDrag = ClampField2D(m_LinearDrag, 0.0f, kMaxBodyValue);
    m_AngularDrag = ClampField2D(m_AngularDrag, 0.0f, kMaxBodyValue);
    m_GravityScale = std::isnan(m_GravityScale) ? 1.0f : Clamp2D(m_GravityScale, -kMaxBodyValue, kMaxBodyValue);
    if (m_Interpolate >= 3)
        m_Interpolate = kNoInterpolation;
    if (m_SleepingMode >= 3)
        m_SleepingMode = kStartAwake;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

void Rigidbody2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsGameObjectActive(*this) && !m_Body)
        CreateBody();
    // A body made just now already has the fields from its definition. In modes other than a disk
    // load or a creation from code, the body may be older than the field values, so they are
    // pushed to it again.
    if (!(mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad)))
        ApplySerializedFieldsToBody();
    // A component added by code can find colliders that already built their shapes without this
    // body, so they are rebuilt.
    if (mode & kInstantiateOrCreateFromCodeAwakeFromLoad)
        AttachColliders();
}

void Rigidbody2D::ApplySerializedFieldsToBody()
{
    SetMass(m_Mass);
    m_LinearDrag = Clamp2D(m_LinearDrag, 0.0f, kMaxBodyValue);
    m_AngularDrag = Clamp2D(m_AngularDrag, 0.0f, kMaxBodyValue);
    if (m_Body && !m_MotionState.movePending)
        m_Body->SetLinearDamping(m_LinearDrag);
    if (m_Body && !m_MotionState.rotatePending)
        m_Body->SetAngularDamping(m_AngularDrag);
    SetGravityScale(m_GravityScale);
    SetIsKinematic(m_IsKinematic);
    if (m_Body)
    {
        m_Body->SetFixedRotation(m_FixedAngle);
        ComputeMassData();
        m_Body->SetBullet(m_CollisionDetection == 1);
    }
    m_MotionState.interpolationValid = false;
    SetSleepMode(m_SleepingMode);
}

void Rigidbody2D::Deactivate(int mode)
{
    DestroyBody(mode);
    Super::Deactivate(mode);
}

Transform* Rigidbody2D::GetTransform() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Returns the existing body if there is one. Without a world it returns null and the component
// stays without a body. On an inactive game object the body starts at the origin with angle 0, the
// definition's defaults.
b2Body* Rigidbody2D::CreateBody()
{
    if (m_Body)
        return m_Body;
    b2World* world = GetPhysics2DWorld();
    if (!world)
        return nullptr;
    b2BodyDef definition;
    definition.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    Transform* transform = GetTransform();
    m_MotionState.syncedIsWorldPose = false;
    if (transform && IsGameObjectActive(*this))
    {
        transform->GetPositionAndRotation(m_MotionState.synced.position, m_MotionState.synced.rotation);
        m_MotionState.syncedIsWorldPose = true;
        definition.position.Set(m_MotionState.synced.position.x, m_MotionState.synced.position.y);
        definition.angle = ZAngleOf(m_MotionState.synced.rotation);
    }
    definition.linearDamping = m_LinearDrag;
    definition.angularDamping = m_AngularDrag;
    definition.gravityScale = m_GravityScale;
    definition.allowSleep = m_SleepingMode != kNeverSleep;
    definition.awake = m_SleepingMode != kStartAsleep;
    definition.fixedRotation = m_FixedAngle;
    definition.bullet = m_CollisionDetection == 1;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Body = world->CreateBody(&definition);
    CountKinematicBody(m_Body, +1);
    // There are no fixtures yet, so a dynamic body gets m_Mass, a centre at its origin and, unless
    // the angle is fixed, an inertia of 1.
    ComputeMassData();
    m_MotionState.interpolationValid = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
    // The colliders are not attached here: a loaded or activated batch wakes rigid bodies before
    // colliders, which then build on this body; only AddComponent attaches the ones already there.
    return m_Body;
}

// Takes the body apart in a fixed order: joints, listener contacts, collider shapes, then the
// body. Box2D destroys a body's joints and fixtures along with it, so the components must let go
// of theirs first or they would hold dangling pointers. The joints are gathered before any is
// destroyed, because that changes the edge list.
void Rigidbody2D::DestroyBody(int deactivateMode)
{
    if (!m_Body)
        return;
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge; edge = edge->next)
        if (Joint2D* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer))
            joints.push_back(joint);
    const bool destroying = deactivateMode == 2 || deactivateMode == 3;
    for (Joint2D* joint : joints)
        joint->DestroyJoint(destroying);
    // The colliders fall back to an ancestor's body or the ground body, or only lose their fixtures
    // when this game object goes inactive (they are on their way out with it).
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext())
    {
        Collider2D* collider = static_cast<Collider2D*>(reinterpret_cast<Behaviour*>(fixture->GetUserData().pointer));
        if (collider && (colliders.empty() || colliders.back() != collider))
            colliders.push_back(collider);
    }
    if (CollisionListener2D* listener = GetCollisionListener2D())
        listener->RemoveRigidbodyContacts(this);
    const bool active = IsGameObjectActive(*this);
    for (Collider2D* collider : colliders)
    {
        if (active)
            collider->RecreateShapes(false, this);
        else
            collider->DestroyFixtures(false);
    }
    CountKinematicBody(m_Body, -1);
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    m_Body = nullptr;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveRigidbody(*this);
    RenewPhysics2DWorldIfEmpty();
}

// Drops the pointer without telling joints, colliders, the listener or the kinematic count, so it
// fits only a body that is gone already or goes with its world. CreateBody can build a new one
// afterwards.
void Rigidbody2D::ForgetBody()
{
    m_Body = nullptr;
    m_MotionState.interpolationLink.Unlink();
    m_ManagerLink.Unlink();
}

void Rigidbody2D::AttachColliders()
{
    Transform* transform = GetTransform();
    if (!transform)
        return;
    std::vector<Collider2D*> colliders;
    CollectEnabledColliders(*transform, colliders);
    for (Collider2D* collider : colliders)
        collider->RecreateShapes(false, nullptr);
}

void Rigidbody2D::RecreateJoints()
{
    if (!m_Body)
        return;
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge; edge = edge->next)
        if (Joint2D* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer))
            joints.push_back(joint);
    for (Joint2D* joint : joints)
        joint->RecreateJoint(!IsPlayModeActive());
}

// Climbs from the game object itself through its parents, so the nearest Rigidbody2D on an active
// object wins. The climb passes over excluded even if its object is active. The result may not
// have a b2Body yet, as m_Body is not looked at.
Rigidbody2D* Rigidbody2D::FindAttachedRigidbody(Norvo::GameObject& gameObject, const Rigidbody2D* excluded)
{
    for (Transform* transform = static_cast<Transform*>(gameObject.GetTransform()); transform;
         transform = transform->GetParent())
    {
        Norvo::GameObject* owner = transform->GetGameObject();
        if (!owner)
            continue;
        Rigidbody2D* body = static_cast<Rigidbody2D*>(owner->FindComponentByClassID(ClassID::kRigidbody2D));
        if (body && body != excluded && owner->IsActive())
            return body;
    }
    return nullptr;
}

void Rigidbody2D::WakeBody()
{
    if (m_Body)
        m_Body->SetAwake(true);
}

// Sets a dynamic body's mass to m_Mass; the fixture densities decide just how that mass is spread,
// that is, the centre and the inertia. It has to run again after a change of type, fixed rotation
// or custom values.
void Rigidbody2D::ComputeMassData()
{
    if (!m_Body || m_Body->GetType() != b2_dynamicBody)
        return;
    float mass = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    float inertia = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext())
    {
        // Colliders mark triggers as sensors; they shape neither the centre nor the inertia.
        if (fixture->GetDensity() == 0.0f || fixture->IsSensor())
            continue;
        b2MassData fixtureMass;
        fixture->GetShape()->ComputeMass(&fixtureMass, fixture->GetDensity());
        mass += fixtureMass.mass;
        center += fixtureMass.mass * fixtureMass.center;
        inertia += fixtureMass.I;
    }
    // Up to here center is a sum weighted by mass. Without any massed fixture it stays at the
    // origin, and mass becomes 1 to keep the division below defined.
    if (mass > 0.0f)
        center *= 1.0f / mass;
    else
        mass = 1.0f;

    b2MassData result;
    result.mass = m_Mass;
    result.center = center;
    result.I = 0.0f;
    if (!m_FixedAngle)
    {
        if (inertia > 0.0f)
        {
            // Box2D gives each shape's inertia about the body origin; this moves the sum to the
            // centre of mass and scales it to m_Mass. A fixture of mass 4 at (1, 0) with inertia 6
            // leaves 6 - 4 * 1 = 2, and with m_Mass 2 that is 2 * (2 / 4) = 1. Below, originShare
            // is 2 * 1 = 2 and result.I is 3.
            inertia -= mass * b2Dot(center, center);
            inertia = m_UseCustomInertia ? m_CustomInertia : inertia * (m_Mass / mass);
            if (m_UseCustomCenterOfMass)
                result.center = b2Vec2(m_CustomCenterOfMass.x, m_CustomCenterOfMass.y);
        }
        // Reached without massed fixtures, or when the subtraction leaves nothing. The body still
        // has to be able to turn, so it gets an inertia of 1 and the centre from the fixtures.
        if (!(inertia > 0.0f))
        {
            inertia = 1.0f;
            result.center = center;
        }
        // Box2D takes the inertia about the body origin, and stops the process when taking the centre's
        // share off again leaves nothing (a tiny inertia far from the origin): such a body gets none.
        const float originShare = m_Mass * b2Dot(result.center, result.center);
        result.I = inertia + originShare;
        if (!(result.I - originShare > 0.0f))
            result.I = 0.0f;
    }
    m_Body->SetMassData(&result);
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = Clamp2D(mass, kMinMass, kMaxBodyValue);
    ComputeMassData();
}

void Rigidbody2D::SetDrag(float drag)
{
    m_LinearDrag = Clamp2D(drag, 0.0f, kMaxBodyValue);
    // While a move is pending the body's damping is not touched, and the new value waits in the
    // field.
    if (m_Body && !m_MotionState.movePending)
        m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    m_AngularDrag = Clamp2D(drag, 0.0f, kMaxBodyValue);
    if (m_Body && !m_MotionState.rotatePending)
        m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = Clamp2D(scale, -kMaxBodyValue, kMaxBodyValue);
    if (!m_Body || m_MotionState.movePending)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // A sleeping body would not feel the new gravity, so it is woken; a scale of 0 gives it no
    // reason to move.
    if (m_GravityScale != 0.0f && !std::isnan(m_GravityScale))
        WakeBody();
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (!m_Body)
        return;
    CountKinematicBody(m_Body, -1);
    // On a real change of type Box2D resets the mass from the fixtures, so ComputeMassData has to
    // follow to restore m_Mass on a dynamic body.
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    CountKinematicBody(m_Body, +1);
    ComputeMassData();
    WakeBody();
    if (!kinematic)
        return;
    // During a pending move the velocities to clear are the saved copies; otherwise the old speed
    // could come back after the move on a body that is now kinematic.
    if (m_MotionState.movePending || m_MotionState.rotatePending)
    {
        m_MotionState.savedVelocity = Vector2f(0.0f, 0.0f);
        m_MotionState.savedAngularVelocity = 0.0f;
    }
    else
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
}

void Rigidbody2D::SetFixedAngle(bool fixedAngle)
{
    m_FixedAngle = fixedAngle;
    if (!m_Body)
        return;
    // A change here stops the spin and makes Box2D derive the mass from the fixture densities.
    // ComputeMassData brings back m_Mass and sets the inertia to 0 for a fixed angle or works it
    // out anew.
    m_Body->SetFixedRotation(fixedAngle);
    ComputeMassData();
}

// The three mode setters store what scripts give them; the consistency check corrects it at the next
// check, and until then the readers treat unknown modes as described beside each.
void Rigidbody2D::SetInterpolation(int mode)
{
    // The cast keeps the low 8 bits: -1 is stored as 255, which CheckConsistency later resets,
    // while 258 becomes 2 and passes as a known mode.
    m_Interpolate = uint8_t(mode);
    m_MotionState.interpolationValid = false;
}

void Rigidbody2D::SetCollisionDetection(int mode)
{
    m_CollisionDetection = uint8_t(mode);
    if (m_Body)
        m_Body->SetBullet(m_CollisionDetection == 1);
}

void Rigidbody2D::SetSleepMode(int mode)
{
    m_SleepingMode = uint8_t(mode);
    if (!m_Body)
        return;
    // Only kNeverSleep forbids sleep, so unknown modes allow it. kStartAsleep has its effect in
    // CreateBody and does not put an existing body to sleep.
    if (m_SleepingMode == kNeverSleep)
    {
        m_Body->SetSleepingAllowed(false);
        WakeBody();
    }
    else if (!m_Body->IsSleepingAllowed())
        m_Body->SetSleepingAllowed(true);
}

Vector2f Rigidbody2D::GetCenterOfMass() const
{
    if (!m_Body)
        return Vector2f();
    const b2Vec2& center = m_Body->GetLocalCenter();
    return Vector2f(center.x, center.y);
}

Vector2f Rigidbody2D::GetWorldCenterOfMass() const
{
    if (!m_Body)
        return Vector2f();
    const b2Vec2& center = m_Body->GetWorldCenter();
    return Vector2f(center.x, center.y);
}

void Rigidbody2D::SetCenterOfMass(const Vector2f& center)
{
    // Without a body the call is dropped, not stored for later as SetMass does. Once taken, the
    // custom centre stays in force through later ComputeMassData calls until ResetToDefaults
    // clears the flag.
    if (!m_Body)
        return;
    m_CustomCenterOfMass = center;
    m_UseCustomCenterOfMass = true;
    ComputeMassData();
}

float Rigidbody2D::GetInertia() const
{
    if (!m_Body)
        return 0.0f;
    if (m_UseCustomInertia)
        return m_CustomInertia;
    return m_Body->GetInertia();
}

void Rigidbody2D::SetInertia(float inertia)
{
    if (!m_Body)
        return;
    m_CustomInertia = Clamp2D(inertia, kMinMass, kMaxBodyValue);
    m_UseCustomInertia = true;
    ComputeMassData();
}

void Rigidbody2D::TransformChanged(int mask)
{
    if (!m_Body)
        return;
    Physics2DManager* manager = GetPhysics2DManager();
    const bool physicsWriting = manager && !manager->GetTransformMessagesEnabled();
    // With transform messages off, the manager itself is writing poses. Such writes are ignored
    // under writeGuard and for an awake dynamic body, whose pose comes from the simulation. A
    // kinematic or sleeping body goes on and takes the new pose.
    if (physicsWriting && (m_MotionState.writeGuard || (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())))
        return;
    // Beyond the manager's own writes (above), the next write-back reads the transform afresh unless
    // the pose is read here.
    m_MotionState.syncedIsWorldPose = false;
    if ((mask & kBodyParentChanged) && manager)
        manager->AddRigidbody(*this);

    Transform* transform = GetTransform();
    if (!transform)
        return;
    const bool positionChanged = (mask & kBodyPositionChanged) != 0;
    const bool rotationChanged = (mask & kBodyRotationChanged) != 0;
    if (!positionChanged && !rotationChanged)
    {
        if (mask & kBodyScaleChanged)
            RecreateJoints();
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    bool teleport = positionChanged;
    // With interpolation, a write that lands on the position already synced must not count as a
    // jump, or it would cut the interpolation off. With synced x at 2, x 2.00005 is no teleport,
    // while 2.001 is; both axes have to be within the limit.
    if (positionChanged && m_Interpolate == kInterpolate && m_MotionState.interpolationValid &&
        std::fabs(position.x - m_MotionState.synced.position.x) < 0.0001f &&
        std::fabs(position.y - m_MotionState.synced.position.y) < 0.0001f)
        teleport = false;
    m_MotionState.synced.position = position;
    m_MotionState.synced.rotation = rotation;
    m_MotionState.syncedIsWorldPose = true;
    if (rotationChanged || teleport)
    {
        // A part the mask does not name is taken from the body, so turning the transform does not
        // move the body, and moving it does not turn the body.
        const b2Vec2 target = positionChanged ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
        const float angle = rotationChanged ? ZAngleOf(rotation) : m_Body->GetAngle();
        m_Body->SetTransform(target, angle);
        WakeBody();
        m_MotionState.current.position = position;
        m_MotionState.current.rotation = rotation;
    }
    // An edit from outside ends pending moves, so they cannot carry the body away from the pose
    // just set; the manager's own writes leave them running.
    if (!physicsWriting)
    {
        if (teleport)
            m_MotionState.interpolationValid = false;
        if (positionChanged)
            FinishMovePosition();
        if (rotationChanged)
            FinishMoveRotation();
    }
    RecreateJoints();
}

// Puts the body back at the origin with angle 0. The velocities are cleared as well, since an
// unusable one would spoil the new pose at the next step; a static body has none to clear.
void Rigidbody2D::ResetInvalidPose()
{
    if (!m_Body)
        return;
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
    RecreateJoints();
}
