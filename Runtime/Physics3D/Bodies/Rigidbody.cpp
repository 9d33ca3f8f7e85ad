/*
 * Keeps one physics kit actor in step with the component's serialized fields. AwakeFromLoad builds
 * the actor in the main or inactive scene, gives it the fields and the transform's pose, and links
 * the body into the manager's depth and interpolation lists; Deactivate normally moves it to the
 * inactive scene. Changing scenes means saving the body state, releasing the actor and creating
 * another, so an actor pointer must not be held across CreateActor. Property setters generally
 * write the field and then the actor, while getters prefer the actor and fall back to the field or
 * a fixed default.
 */
#include "Runtime/Physics3D/Bodies/Rigidbody.h"

#include <cmath>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/BodyChecks.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/CollisionMessageGroups.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Rigidbody)

namespace
{
// Seconds a woken body stays awake at least.
const float kWakeSeconds = 0.4f;
// Body flags every actor carries besides the ones the fields decide.
const uint32_t kDefaultBodyFlags = 0x900;
// Exclusive lower bound for the inertia components: SetInertiaTensor refuses a component equal to
// it as well.
const float kMinimumInertia = 1.1920929e-7f;

void OnRigidbodyTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    // The payload carries the change bits as a signed int; the cast gives TransformChanged the
    // unsigned mask it tests bit by bit.
    static_cast<Rigidbody*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void OnRigidbodyAnimatorMove(Object* receiver, int, MessagePayload& payload)
{
    // A payload without a record is ignored. The record is passed by reference because
    // ApplyRootMotion marks it as handled.
    if (AnimatorMoveRecord* record = payload.GetObject<AnimatorMoveRecord>())
        static_cast<Rigidbody*>(receiver)->ApplyRootMotion(*record);
}

// A component without a game object counts as inactive, so AwakeFromLoad puts its actor in the
// inactive scene.
bool IsGameObjectActive(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject && gameObject->IsActive();
}

int SolverIterationCount()
{
    // Without a manager a new body description still needs a count, so 6 is used.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager ? manager->GetSolverIterationCount() : 6;
}
} // namespace

// Creates no actor: until AwakeFromLoad calls CreateActor, setters change only the fields and
// getters return them or fixed defaults.
Rigidbody::Rigidbody(MemLabel label)
    : Norvo::Component(label), m_Mass(1.0f), m_Drag(0), m_AngularDrag(0.05f), m_InMainScene(false),
      m_ImplicitMassDistribution(true), m_UseGravity(true), m_IsKinematic(false), m_Constraints(0),
      m_CollisionDetection(0), m_AppliedCollisionDetection(0), m_Interpolate(kInterpolateNone), m_Interpolation(nullptr)
{
}

Rigidbody::~Rigidbody()
{
    // A removed component was deactivated first, which sent its colliders elsewhere already.
    ReleaseActor(false);
    // ReleaseActor unlinks this node too; unlinking again keeps the manager's list from pointing
    // into a destroyed body whichever way it got here.
    m_Link.depthNode.Unlink();
}

void Rigidbody::InitializeClass()
{
    // The parameter kinds given here must match what the handlers read from the payload: an int
    // for the change mask, an AnimatorMoveRecord for root motion.
    RegisterMessageHandler(ClassID::kRigidbody, Messages::kTransformChanged, &OnRigidbodyTransformChanged,
                           kMessageParamInt);
    RegisterMessageHandler(ClassID::kRigidbody, Messages::kAnimatorMoveBuiltin, &OnRigidbodyAnimatorMove,
                           kMessageParamAnimatorMove);
}

template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of the transfers below is the stored layout, so moving or inserting a field
    // changes how existing data is read. The applied detection mode and the implicit mass flag are
    // runtime state and are not transferred.
    transfer.SetVersion(2);
    TRANSFER_WITH_FLAGS(m_Mass, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Drag, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_AngularDrag, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_UseGravity, kSimpleEditorMask);
    TRANSFER(m_IsKinematic);
    TRANSFER(m_Interpolate);
    // Gravity, kinematic and interpolation are three single bytes in a row; aligning here puts the
    // following int constraints back on a boundary.
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_Constraints, 0x400001);
    TRANSFER(m_CollisionDetection);
}

NORVO_IMPLEMENT_TRANSFER(Rigidbody)

Transform* Rigidbody::GetTransform() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

void Rigidbody::ResetToDefaults()
{
    Super::ResetToDefaults();
    // With a live actor the defaults go through the setters so that kit and fields change
    // together; without one, writing the fields is enough, since CreateActor reads them later.
    if (PhysicsKit::Actor* actor = GetActor())
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0);
        SetConstraints(0);
        m_IsKinematic = false;
        // The flag is cleared directly on the actor, because the field alone would leave the kit
        // treating the body as kinematic.
        actor->ClearBodyFlag(PhysicsKit::kBodyKinematic);
        UpdateInterpolationRecord();
        m_Link.writeBackSuppression = 0;
        SetUseGravity(true);
        SetCollisionDetectionMode(kDiscrete);
    }
    else
    {
        m_Mass = 1.0f;
        m_Drag = 0;
        m_AngularDrag = 0.05f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = kInterpolateNone;
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN is caught along with zero and negative masses. A
    // mass of -3 or NaN becomes 1e-7, while 0.5 stays.
    if (!(m_Mass > 1e-7f))
        m_Mass = 1e-7f;
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool active = IsGameObjectActive(*this);
    // Must come before the setters and the pose, which need an actor to act on. It does nothing
    // when the actor is already in the right scene.
    CreateActor(active);
    // CreateActor may have kept the old actor or copied its state, so fields changed since then
    // are pushed again here. After a load from disk, a newly built actor already took mass,
    // damping, gravity, kinematic state and constraints from its description.
    if (!(mode & kDidLoadFromDisk))
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationRecord();
    if (active)
        SetPoseFromTransform();
    // SetPoseFromTransform has just set the suppression for a kinematic body, and that has to
    // survive; a dynamic body must have its simulated pose written back.
    if (!m_IsKinematic)
        m_Link.writeBackSuppression = 0;
    if ((mode & kActivateAwakeFromLoad) && GetTransform())
    {
        // Colliders already on static actors or on a body further up join this one.
        MessagePayload payload = MessagePayload::Empty();
        GetTransform()->BroadcastMessage(Messages::kForceRecreateCollider, payload);
    }
    // Comes last because it needs the actor and the scene flag that CreateActor settles, and
    // because releasing an old actor took the body off its list.
    UpdateDepthListLink();
}

void Rigidbody::Deactivate(int mode)
{
    // Mode 3: the game object is being destroyed; the destructor releases the actor.
    if (mode != 3)
        CreateActor(false);
    // Still needed after CreateActor: mode 3 skips that call, and it can also return early without
    // releasing anything.
    m_Link.depthNode.Unlink();
    Super::Deactivate(mode);
}

void Rigidbody::CreateActor(bool inMainScene)
{
    PhysicsKit::Actor* actor = GetActor();
    // Repeated calls for the same scene are cheap and keep the actor, its shapes and its
    // velocities.
    if (actor && m_InMainScene == inMainScene)
        return;
    // The scene is looked up before anything is released, so when it is missing an existing actor
    // stays where it is.
    PhysicsKit::Scene* scene = inMainScene ? GetMainScene() : GetInactiveScene();
    if (!scene)
        return;
    PhysicsKit::BodyDescription body;
    // These values serve as a starting point; for a body that changes scenes,
    // SaveBodyToDescription then works on the same description.
    body.wakeUpCounter = kWakeSeconds;
    body.maxAngularVelocity = -1;
    body.sleepLinearVelocity = -1;
    body.sleepAngularVelocity = -1;
    body.ccdMotionThreshold = 0;
    body.flags = kDefaultBodyFlags;
    body.solverIterationCount = SolverIterationCount();
    if (actor)
    {
        // The state has to be read before ReleaseActor destroys the actor that holds it. The
        // colliders build again elsewhere in the meantime, as this body has no actor at that
        // moment.
        actor->SaveBodyToDescription(body);
        ReleaseActor(true);
    }
    else
    {
        // Unit inertia is also what UpdateMassDistribution sets for a body without usable shapes.
        body.massSpaceInertia = Vector3f(1, 1, 1);
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        // Constraint bits have the same values as the kit's freeze flags, so they are combined
        // without translation. With gravity on, a dynamic body and constraints 0x70, the result is
        // 0x900 | 0x70 = 0x970.
        body.flags = kDefaultBodyFlags | (m_UseGravity ? 0u : PhysicsKit::kBodyDisableGravity) |
                     (m_IsKinematic ? PhysicsKit::kBodyKinematic : 0u) |
                     static_cast<uint32_t>(m_Constraints & kConstraintsMask);
    }
    PhysicsKit::ActorDescription description;
    description.hasBody = true;
    description.body = body;
    // The back pointer leads from a kit actor to this component.
    description.userData = this;
    actor = scene->CreateActor(description);
    // The link is what the manager reads, so actor and transform are refreshed together whenever
    // an actor is created.
    m_Link.actor = actor;
    m_Link.transform = GetTransform();
    m_InMainScene = inMainScene;
    // The collision group belongs to the actor and not to the saved fields, so a new actor in the
    // main scene gets it again from the game object's current messages.
    if (actor && inMainScene)
        if (Norvo::GameObject* gameObject = GetGameObject())
            OnMessageMaskChanged(gameObject->GetSupportedMessages());
    // ReleaseActor deleted the old record, and the scene flag may have changed, so the record is
    // decided anew.
    UpdateInterpolationRecord();
}

void Rigidbody::ReleaseActor(bool recreateColliders)
{
    if (PhysicsKit::Actor* actor = GetActor())
    {
        // The colliders are collected first because Cleanup can change the shape list that the
        // loop walks. Shapes without user data have no collider to notify and are left out.
        std::vector<Collider*> colliders;
        for (int i = 0; i < actor->GetShapeCount(); ++i)
            if (Collider* collider = static_cast<Collider*>(actor->GetShape(i).GetUserData()))
                colliders.push_back(collider);
        for (Collider* collider : colliders)
            collider->Cleanup();
        // The order matters: colliders let go of their shapes while the actor still exists, and
        // the link is cleared before they build again, so nothing reaches the released actor
        // through GetActor.
        actor->GetScene().ReleaseActor(*actor);
        m_Link.actor = nullptr;
        if (recreateColliders)
            for (Collider* collider : colliders)
                collider->RecreateIgnoring(this);
        if (m_Interpolation)
        {
            // Unlink before deleting, since the manager's interpolation list runs through the node
            // inside the record.
            m_Interpolation->node.Unlink();
            delete m_Interpolation;
            m_Interpolation = nullptr;
        }
        // Colliders that build on the next actor read the current mode, so no difference is left
        // to apply.
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    m_Link.depthNode.Unlink();
}

void Rigidbody::UpdateInterpolationRecord()
{
    // The link gets the mode even when no record is kept, so the manager's view follows the field.
    m_Link.interpolation = m_Interpolate;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // A record exists only for an interpolating body with an actor in the main scene and a manager
    // to hold the list; when one condition fails, the old record goes.
    if (m_Interpolate == kInterpolateNone || !m_InMainScene || !GetActor() || !manager)
    {
        if (m_Interpolation)
        {
            m_Interpolation->node.Unlink();
            delete m_Interpolation;
            m_Interpolation = nullptr;
        }
        return;
    }
    // Switching between two interpolating modes keeps the record and the history in it.
    if (m_Interpolation)
        return;
    m_Interpolation = new InterpolationRecord();
    m_Interpolation->previousPosition = Vector3f(0, 0, 0);
    m_Interpolation->previousRotation = Quaternionf(0, 0, 0, 1);
    m_Interpolation->body = &m_Link;
    // The stored pose is only a zero placeholder at this point, so the record starts with its skip
    // mark set to keep interpolation from blending from the origin.
    m_Interpolation->skip = 1;
    manager->GetInterpolationList().PushBack(m_Interpolation->node);
}

void Rigidbody::UpdateDepthListLink()
{
    // Unlinking first keeps the body out of two lists when its depth changes, and out of any list
    // when the conditions below fail.
    m_Link.depthNode.Unlink();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Transform* transform = GetTransform();
    if (!m_InMainScene || !GetActor() || !manager || !transform)
        return;
    // Depth is the number of ancestors: 0 for a root transform, 2 for a grandchild of a root.
    // Transforms without a body count as well.
    int depth = 0;
    for (Transform* parent = transform->GetParent(); parent; parent = parent->GetParent())
        ++depth;
    manager->AddRigidbodyByDepth(depth, m_Link);
}

void Rigidbody::SkipInterpolationOnce()
{
    // Used when a dynamic body is teleported, so that it doesn't appear to glide from its old
    // place.
    if (m_Interpolation)
        m_Interpolation->skip = 1;
}

void Rigidbody::OnMessageMaskChanged(uint32_t mask)
{
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    // The group follows which messages the game object can receive; CreateActor calls this as
    // well, so later changes and new actors take the same path.
    actor->SetGroup(ActorGroupForMessageMask(mask));
}

void Rigidbody::UpdateMassDistribution()
{
    PhysicsKit::Actor* actor = GetActor();
    // Once a script has set the centre or inertia, recomputing from shapes would overwrite its
    // values.
    if (!m_ImplicitMassDistribution || !actor)
        return;
    // Looks for one shape that gives mass. Triggers, raycast colliders and wheel colliders don't
    // count; a shape without a collider does. The first match is enough, because the kit then
    // works over the actor's shapes itself.
    for (int i = 0; i < actor->GetShapeCount(); ++i)
    {
        const PhysicsKit::Shape& shape = actor->GetShape(i);
        const Collider* collider = static_cast<const Collider*>(shape.GetUserData());
        if (shape.IsTrigger() || (collider && (collider->GetClassID() == ClassID::kRaycastCollider ||
                                               collider->GetClassID() == ClassID::kWheelCollider)))
            continue;
        // Density 0 with a total mass: the mass stays at m_Mass while centre and inertia come from
        // the shapes.
        actor->UpdateMassFromShapes(0, m_Mass);
        return;
    }
    // No shape gives mass, so the centre and inertia left from earlier shapes are replaced by
    // neutral values.
    actor->SetMass(m_Mass);
    actor->SetCMassOffsetLocalPosition(Vector3f(0, 0, 0));
    actor->SetMassSpaceInertiaTensor(Vector3f(1, 1, 1));
}

void Rigidbody::SetPoseFromTransform()
{
    PhysicsKit::Actor* actor = GetActor();
    Transform* transform = GetTransform();
    if (!actor || !transform)
        return;
    PhysicsKit::Pose pose;
    transform->GetPositionAndRotation(pose.position, pose.rotation);
    // A bad pose is refused before it reaches the kit, and the actor keeps its last one.
    if (!IsFiniteValue(pose.position) || !IsFiniteValue(pose.rotation))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return;
    }
    actor->SetGlobalPose(pose);
    if (m_IsKinematic)
    {
        // A kinematic body gets the pose as its move target too, so that target and current pose
        // agree. The suppression marks the transform as the source of this pose.
        actor->MoveGlobalPose(pose);
        m_Link.writeBackSuppression = 1;
    }
}

// --- properties -------------------------------------------------------------------------------------

float Rigidbody::GetMass() const
{
    return GetActor() ? GetActor()->GetMass() : m_Mass;
}

void Rigidbody::SetMass(float mass)
{
    if (!std::isfinite(mass))
    {
        NORVO_ERROR_OBJECT("Mass must be a finite number", GetInstanceID());
        return;
    }
    m_Mass = mass;
    if (!GetActor())
        return;
    // In implicit mode centre and inertia have to follow the new mass; in explicit mode only the
    // mass changes and the script's values stay.
    if (m_ImplicitMassDistribution)
        UpdateMassDistribution();
    else
        GetActor()->SetMass(mass);
}

float Rigidbody::GetDrag() const
{
    return GetActor() ? GetActor()->GetLinearDamping() : m_Drag;
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (GetActor())
        GetActor()->SetLinearDamping(drag);
}

float Rigidbody::GetAngularDrag() const
{
    return GetActor() ? GetActor()->GetAngularDamping() : m_AngularDrag;
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (GetActor())
        GetActor()->SetAngularDamping(drag);
}

bool Rigidbody::GetUseGravity() const
{
    return GetActor() ? !(GetActor()->GetBodyFlags() & PhysicsKit::kBodyDisableGravity) : m_UseGravity;
}

void Rigidbody::SetUseGravity(bool use)
{
    m_UseGravity = use;
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    if (use)
    {
        actor->ClearBodyFlag(PhysicsKit::kBodyDisableGravity);
        // A sleeping body would otherwise hang in place after gravity returns.
        actor->WakeUp(kWakeSeconds);
    }
    else
        actor->RaiseBodyFlag(PhysicsKit::kBodyDisableGravity);
}

bool Rigidbody::GetIsKinematic() const
{
    return GetActor() ? (GetActor()->GetBodyFlags() & PhysicsKit::kBodyKinematic) != 0 : m_IsKinematic;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (PhysicsKit::Actor* actor = GetActor())
    {
        if (kinematic)
            actor->RaiseBodyFlag(PhysicsKit::kBodyKinematic);
        else
            actor->ClearBodyFlag(PhysicsKit::kBodyKinematic);
    }
    // Clearing the suppression lets the next write-back carry the actor's pose, whichever state
    // the body changed to.
    UpdateInterpolationRecord();
    m_Link.writeBackSuppression = 0;
}

int Rigidbody::GetConstraints() const
{
    if (!GetActor())
        return m_Constraints;
    int bits = 0;
    // Walks the six freeze bits from 2 to 64, which together make 0x7E, so other body flags never
    // appear in the result.
    for (int bit = 2; bit <= 64; bit <<= 1)
        if (GetActor()->GetBodyFlags() & static_cast<uint32_t>(bit))
            bits |= bit;
    return bits;
}

void Rigidbody::SetConstraints(int bits)
{
    PhysicsKit::Actor* actor = GetActor();
    if (actor)
    {
        // A freed axis starts moving at once, even on a sleeping body.
        if (m_Constraints & ~bits)
            actor->WakeUp(kWakeSeconds);
        // Clearing the whole mask first removes bits that the new value lacks. Going from 0x7E to
        // 0x70 frees 0x0E, which also triggers the wake-up above. That test needs the old
        // m_Constraints, so the field is stored last.
        actor->ClearBodyFlag(kConstraintsMask);
        actor->RaiseBodyFlag(static_cast<uint32_t>(bits & kConstraintsMask));
    }
    m_Constraints = bits & kConstraintsMask;
}

bool Rigidbody::GetFreezeRotation() const
{
    // True only with all three rotation bits set: 0x30 gives false, 0x7E gives true.
    return (GetConstraints() & kFreezeRotation) == kFreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    const int bits = GetConstraints();
    // Position bits are kept in both directions: unfreezing 0x7E leaves 0x0E.
    SetConstraints(freeze ? (bits | kFreezeRotation) : (bits & ~(kFreezeRotation | 1)));
}

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    PhysicsKit::Actor* actor = GetActor();
    if (!actor)
        return;
    // Shapes pick up the mode when they are built, so the colliders build again. They are
    // collected beforehand because that changes the actor's shape list.
    std::vector<Collider*> colliders;
    for (int i = 0; i < actor->GetShapeCount(); ++i)
        if (Collider* collider = static_cast<Collider*>(actor->GetShape(i).GetUserData()))
            colliders.push_back(collider);
    for (Collider* collider : colliders)
        collider->ReCreate();
}

void Rigidbody::SetInterpolation(int mode)
{
    m_Interpolate = static_cast<uint8_t>(mode);
    UpdateInterpolationRecord();
}

bool Rigidbody::GetDetectCollisions() const
{
    // The kit flag means disabled, hence the negation. Without an actor the answer is true, and
    // SetDetectCollisions has no field to remember a value in.
    return !GetActor() || !(GetActor()->GetActorFlags() & PhysicsKit::kActorDisableCollision);
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (PhysicsKit::Actor* actor = GetActor())
    {
        if (detect)
            actor->ClearActorFlag(PhysicsKit::kActorDisableCollision);
        else
            actor->RaiseActorFlag(PhysicsKit::kActorDisableCollision);
    }
}

bool Rigidbody::GetUseConeFriction() const
{
    return GetActor() && (GetActor()->GetActorFlags() & PhysicsKit::kActorConeFriction);
}

void Rigidbody::SetUseConeFriction(bool use)
{
    if (PhysicsKit::Actor* actor = GetActor())
    {
        if (use)
            actor->RaiseActorFlag(PhysicsKit::kActorConeFriction);
        else
            actor->ClearActorFlag(PhysicsKit::kActorConeFriction);
    }
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return GetActor() ? GetActor()->GetCMassLocalPose().position : Vector3f(0, 0, 0);
}

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    if (!IsFiniteValue(center))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return;
    }
    // Set after the check, so a refused value leaves the implicit distribution in force.
    m_ImplicitMassDistribution = false;
    if (GetActor())
        GetActor()->SetCMassOffsetLocalPosition(center);
}

Vector3f Rigidbody::GetWorldCenterOfMass() const
{
    return GetActor() ? GetActor()->GetCMassGlobalPosition() : Vector3f(0, 0, 0);
}

Vector3f Rigidbody::GetInertiaTensor() const
{
    return GetActor() ? GetActor()->GetMassSpaceInertiaTensor() : Vector3f(1, 1, 1);
}

void Rigidbody::SetInertiaTensor(const Vector3f& tensor)
{
    m_ImplicitMassDistribution = false;
    // The negated comparison refuses NaN, zero and negative components; infinity passes it and is
    // stopped by the finite test.
    if (!(tensor.x > kMinimumInertia && tensor.y > kMinimumInertia && tensor.z > kMinimumInertia) ||
        !IsFiniteValue(tensor))
    {
        NORVO_ERROR_OBJECT("Inertia tensor must be larger then zero in all coordinates.", GetInstanceID());
        return;
    }
    if (GetActor())
        GetActor()->SetMassSpaceInertiaTensor(tensor);
}

Quaternionf Rigidbody::GetInertiaTensorRotation() const
{
    return GetActor() ? GetActor()->GetCMassLocalPose().rotation : Quaternionf(0, 0, 0, 1);
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    if (!IsFiniteValue(rotation))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return;
    }
    m_ImplicitMassDistribution = false;
    if (GetActor())
        GetActor()->SetCMassOffsetLocalOrientation(NormalizeSafe(rotation));
}

void Rigidbody::SetDensity(float density)
{
    // Passes a density and a total of 0, the reverse of the call in UpdateMassDistribution.
    if (GetActor() && std::isfinite(density))
        GetActor()->UpdateMassFromShapes(density, 0);
}

Vector3f Rigidbody::GetVelocity() const
{
    return GetActor() ? GetActor()->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (!IsFiniteValue(velocity))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return;
    }
    if (GetActor())
        GetActor()->SetLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return GetActor() ? GetActor()->GetAngularVelocity() : Vector3f(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (!IsFiniteValue(velocity))
    {
        NORVO_ERROR_OBJECT("Invalid parameter because it was infinity or nan.", GetInstanceID());
        return;
    }
    if (GetActor())
        GetActor()->SetAngularVelocity(velocity);
}

float Rigidbody::GetSleepVelocity() const
{
    return GetActor() ? GetActor()->GetSleepLinearVelocity() : 0.0f;
}

void Rigidbody::SetSleepVelocity(float velocity)
{
    // Sleep thresholds, the angular speed limit and the solver count live on the actor alone, so
    // setting them without one has no effect.
    if (GetActor())
        GetActor()->SetSleepLinearVelocity(velocity);
}

float Rigidbody::GetSleepAngularVelocity() const
{
    return GetActor() ? GetActor()->GetSleepAngularVelocity() : 0.0f;
}

void Rigidbody::SetSleepAngularVelocity(float velocity)
{
    if (GetActor())
        GetActor()->SetSleepAngularVelocity(velocity);
}

float Rigidbody::GetMaxAngularVelocity() const
{
    return GetActor() ? GetActor()->GetMaxAngularVelocity() : 0.0f;
}

void Rigidbody::SetMaxAngularVelocity(float velocity)
{
    if (GetActor())
        GetActor()->SetMaxAngularVelocity(velocity);
}

int Rigidbody::GetSolverIterationCount() const
{
    // Returns 0 without an actor, not the manager's count that a new actor would start with.
    return GetActor() ? GetActor()->GetSolverIterationCount() : 0;
}

void Rigidbody::SetSolverIterationCount(int count)
{
    if (GetActor())
        GetActor()->SetSolverIterationCount(count);
}

void Rigidbody::Sleep()
{
    if (GetActor())
        GetActor()->PutToSleep();
}

bool Rigidbody::IsSleeping() const
{
    // A body without an actor counts as awake.
    return GetActor() && GetActor()->IsSleeping();
}

void Rigidbody::WakeUp()
{
    if (GetActor())
        GetActor()->WakeUp(kWakeSeconds);
}
