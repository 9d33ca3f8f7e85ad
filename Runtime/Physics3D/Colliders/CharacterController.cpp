/*
 * Moves a character as a capsule controller of the physics kit and carries the result back to its
 * transform. SimpleMove and ApplyRootMotion add gravity to a fall speed they share and end in
 * Move, which sweeps the capsule, sends the collected hits as messages and then updates flags,
 * velocity and transform. Changes from the other side arrive in TransformChanged, so Move mutes
 * that message while it writes the position itself. Handlers called during Move may release the
 * controller, and Move stops touching its members when that happens.
 */
#include "Runtime/Physics3D/Colliders/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitController.h"
#include "Platform/PhysicsKit/KitControllerManager.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/ControllerHitReport.h"
#include "Runtime/Physics3D/Colliders/ControllerManagerHolder.h"
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CharacterController)

namespace
{
const float kMinControllerSize = 0.00001f;
const float kControllerPi = 3.14159265358979f;

// One row of the layer matrix is the mask. With no manager or no row for the layer, the controller
// collides with every layer.
uint32_t ControllerCollisionMask(uint32_t layer)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!manager)
        return 0xFFFFFFFFu;
    const std::vector<uint32_t>& matrix = manager->GetLayerCollisionMatrix();
    return layer < matrix.size() ? matrix[layer] : 0xFFFFFFFFu;
}

float ControllerGravityY()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager ? manager->GetGravity().y : 0.0f;
}
void OnControllerAnimatorMove(Object* receiver, int, MessagePayload& payload)
{
    // A payload without a record is ignored.
    if (AnimatorMoveRecord* record = payload.GetObject<AnimatorMoveRecord>())
        static_cast<CharacterController*>(receiver)->ApplyRootMotion(*record);
}
} // namespace

CharacterController::CharacterController(MemLabel label)
    : Collider(label), m_Controller(nullptr), m_MinMoveDistance(0), m_SkinWidth(0.08f), m_SlopeLimit(45),
      m_StepOffset(0.3f), m_Height(2.0f), m_Radius(0.3f), m_Center(0, 0, 0), m_DetectCollisions(true), m_FallSpeed(0),
      m_Velocity(0, 0, 0), m_LastGroundedVelocity(0, 0, 0), m_CollisionFlags(0)
{
}

CharacterController::~CharacterController()
{
    // The controller has to go here: once the base destructor runs, this class's part of the
    // object no longer exists.
    Cleanup();
}

// The component's fields, not the collider's: a controller has no material and is never a trigger.
template <class TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    Norvo::Component::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Height, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Radius, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_SlopeLimit, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_StepOffset, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_SkinWidth, kSimpleEditorMask);
    TRANSFER(m_MinMoveDistance);
    TRANSFER(m_Center);
}

NORVO_IMPLEMENT_TRANSFER(CharacterController)

void CharacterController::InitializeClass()
{
    RegisterMessageHandler(ClassID::kCharacterController, Messages::kAnimatorMoveBuiltin, &OnControllerAnimatorMove,
                           kMessageParamAnimatorMove);
}

void CharacterController::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Center = Vector3f(0, 0, 0);
    m_MinMoveDistance = 0;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
}

void CharacterController::Reset()
{
    Super::Reset();
    AABB bounds;
    if (GetLocalFitBounds(bounds))
    {
        // Measured from the local origin to the far side of the bounds, since the center is not
        // fitted here. Bounds from y = 0 to 2, with center 1 and extent 1, give a height of 4.
        SetRadius(std::max(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.z + bounds.m_Extent.z));
        SetHeight((bounds.m_Center.y + bounds.m_Extent.y) * 2.0f);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Norvo::GameObject* gameObject = GetGameObject();
    // An inactive object gets no controller. Create replaces an existing one, so loading over a
    // live component takes up the new values.
    if (gameObject && gameObject->IsActive())
        Create();
    Super::AwakeFromLoad(mode);
}

Vector2f CharacterController::GetGlobalExtents() const
{
    Transform* transform = GetTransform();
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float height = std::max(kMinControllerSize, std::fabs(m_Height * scale.y));
    const float radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // The kit's height excludes the caps: the defaults of height 2 and radius 0.3 at unit scale
    // give (0.3, 1.4). The floor covers capsules that are no longer than their two caps.
    return Vector2f(std::max(kMinControllerSize, radius), std::max(kMinControllerSize, height - 2.0f * radius));
}

Vector3f CharacterController::GetWorldCenter() const
{
    Transform* transform = GetTransform();
    return transform ? transform->TransformPoint(m_Center) : m_Center;
}

float CharacterController::KitSlopeLimit(float degrees)
{
    // The kit gets the limit as a cosine: 45 degrees becomes about 0.707, and angles from 90 to
    // 180 end at 0 through the clamp.
    return std::max(0.0f, std::cos(degrees / 360.0f * 2.0f * kControllerPi));
}

void CharacterController::Create()
{
    PhysicsKit::ControllerManager* manager = GetControllerManager();
    PhysicsKit::Scene* scene = GetMainScene();
    // Leaving here changes nothing, so an existing controller stays in place.
    if (!manager || !scene)
        return;
    const Vector3f center = GetWorldCenter();
    const Vector2f extents = GetGlobalExtents();
    PhysicsKit::CapsuleControllerDescription description;
    description.position[0] = center.x;
    description.position[1] = center.y;
    description.position[2] = center.z;
    description.slopeLimit = KitSlopeLimit(m_SlopeLimit);
    description.skinWidth = m_SkinWidth;
    description.stepOffset = m_StepOffset;
    description.callback = &GetControllerHitReport();
    description.interactionFlag = 2;
    description.userData = this;
    description.radius = extents.x;
    description.height = extents.y;
    description.climbingMode = 1;
    // Also the path for settings that need a rebuild. The old controller is released first; if the
    // new one then fails, the component is left without controller or shape.
    if (m_Controller)
        Cleanup();
    m_Controller = manager->CreateController(*scene, description);
    if (!m_Controller)
    {
        NORVO_ERROR_OBJECT("The character controller's capsule could not be created.", GetInstanceID());
        return;
    }
    // The shape comes with the controller's actor instead of being made by the collider. It is
    // tagged with this component and its layer, then adopted, so that base class code finds it as
    // the collider's shape.
    PhysicsKit::Shape& shape = m_Controller->GetActor().GetShape(0);
    shape.SetUserData(this);
    if (Norvo::GameObject* gameObject = GetGameObject())
        shape.SetGroup(static_cast<uint16_t>(gameObject->GetLayer()));
    AdoptShape(&shape);
    // A new controller knows nothing of an earlier SetDetectCollisions call, so the stored choice
    // is applied again.
    m_Controller->SetCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (!m_Controller)
        return;
    PhysicsKit::CapsuleController* controller = m_Controller;
    // Both links are dropped before the release, because the adopted shape goes away with the
    // controller. The cleared pointer also makes a second call do nothing.
    m_Controller = nullptr;
    AdoptShape(nullptr);
    if (PhysicsKit::ControllerManager* manager = GetControllerManager())
        manager->ReleaseController(*controller);
}

// The kit makes the capsule anew for a new size, so the collider takes its new shape.
void CharacterController::ApplyExtents()
{
    if (!m_Controller)
        return;
    const Vector2f extents = GetGlobalExtents();
    m_Controller->SetRadius(extents.x);
    m_Controller->SetHeight(extents.y);
    PhysicsKit::Shape& shape = m_Controller->GetActor().GetShape(0);
    shape.SetUserData(this);
    AdoptShape(&shape);
}

bool CharacterController::SendHits()
{
    std::vector<ControllerHitEntry> entries;
    // Taken into a local list, so a handler that calls Move again does not change the list being
    // walked.
    GetControllerHitReport().TakeEntries(entries);
    // Kept in a local because this object may no longer exist when a handler returns.
    const int selfID = GetInstanceID();
    for (ControllerHitEntry& entry : entries)
    {
        Norvo::GameObject* gameObject = GetGameObject();
        if (!gameObject)
            return false;
        MessagePayload payload;
        payload.type = kMessageParamControllerColliderHit;
        // Points into the local list, so receivers can use it only during the message.
        payload.data = reinterpret_cast<uintptr_t>(&entry);
        // Scripts receive the managed hit; without the scripting bridge they get null.
        if (ScriptingObject * (*create)(CharacterController&, const ControllerHitEntry&) =
                GetPhysics3DScriptingHooks().createControllerHitObject)
            payload.scriptData = create(*this, entry);
        gameObject->SendMessage(Messages::kControllerColliderHit, payload);
        // Looks the component up by id before reading any member. False tells Move that the
        // component is gone or has lost its controller; with no hits the loop is skipped and the
        // result is true.
        Object* self = Object::IDToPointer(selfID);
        if (!self || static_cast<CharacterController*>(self)->m_Controller == nullptr)
            return false;
    }
    return true;
}

uint32_t CharacterController::Move(const Vector3f& displacement)
{
    if (!m_Controller)
        return 0;
    const Vector3f before = m_Controller->GetPositionf();
    m_Controller->ReportSceneChanged();
    Norvo::GameObject* gameObject = GetGameObject();
    const uint32_t mask = ControllerCollisionMask(gameObject ? gameObject->GetLayer() : 0);
    const uint32_t flags = m_Controller->Move(displacement, mask, m_MinMoveDistance, 1.0f);

    // The former setting is saved and restored instead of being cleared, so a Move nested in a hit
    // handler does not lift the ban of the outer one.
    const bool forbade = IsImmediateDestroyForbidden();
    SetForbidImmediateDestroy(true);
    const bool alive = SendHits();
    SetForbidImmediateDestroy(forbade);
    if (!alive)
        return flags;

    m_CollisionFlags = flags;
    // Landing ends the fall, while an upward speed is kept.
    if ((flags & kGroundedFlag) && m_FallSpeed < 0)
        m_FallSpeed = 0;
    // Velocity comes from the distance really covered: a request of 0.1 that is blocked after 0.04
    // at a dt of 0.02 gives 2, not 5.
    const Vector3f after = m_Controller->GetPositionf();
    const TimeManager& time = GetTimeManager();
    // A frame of no time has no speed.
    m_Velocity = time.GetDeltaTime() > 0 ? (after - before) * time.GetInvDeltaTime() : Vector3f(0, 0, 0);

    Transform* transform = GetTransform();
    if (transform)
    {
        MessageHandler* handler = GetMessageHandler();
        const int message = Messages::kTransformChanged.messageID;
        const bool silenced = handler && handler->HasMessageCallback(message, ClassID::kCharacterController);
        // Otherwise SetPosition would come back through TransformChanged, which repositions the
        // controller and resets the fall speed each time. Only this class's bit is cleared, so
        // other components still hear of the move, and a bit that was already off is not turned
        // on.
        if (silenced)
            handler->SetMessageCallbackBit(message, ClassID::kCharacterController, false);
        // Shifts the transform by the gap between the controller and the transformed center. With
        // a center of (0, 1, 0), a transform at y = 0 and a controller at 1.5, it rises by 0.5.
        transform->SetPosition(transform->GetPosition() + (after - transform->TransformPoint(m_Center)));
        if (silenced)
            handler->SetMessageCallbackBit(message, ClassID::kCharacterController, true);
    }
    return flags;
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    const float dt = GetTimeManager().GetDeltaTime();
    // No time, no fall and no move.
    if (!(dt > 0))
        return IsGrounded();
    m_FallSpeed += dt * ControllerGravityY();
    // Horizontal speed is taken over only on the ground; in the air the last grounded one carries
    // on. The y of the argument is never used.
    if (IsGrounded())
        m_LastGroundedVelocity = Vector3f(speed.x, m_FallSpeed, speed.z);
    // With a gravity of -10 and a dt of 0.02, a fall from rest has speed -0.2 and moves -0.004 in
    // the first frame; the next airborne frame has -0.4.
    const Vector3f v(m_LastGroundedVelocity.x, m_FallSpeed, m_LastGroundedVelocity.z);
    return (Move(v * dt) & kGroundedFlag) != 0;
}

// Another component having handled the record does not stop the controller.
void CharacterController::ApplyRootMotion(AnimatorMoveRecord& record)
{
    // A disabled controller leaves the record unhandled.
    if (!GetEnabled())
        return;
    const float dt = GetTimeManager().GetDeltaTime();
    m_FallSpeed += ControllerGravityY() * dt;
    const float w = std::min(1.0f, std::max(0.0f, record.gravityWeight));
    Vector3f d = record.deltaPosition;
    // The weight blends falling with the animation's own vertical motion: a fall of -0.2 and an
    // animated 0.1 at weight 0.5 give -0.05. The fall speed grows even at weight 0.
    d.y = dt * m_FallSpeed * w + record.deltaPosition.y * (1.0f - w);
    Move(d);
    if (Transform* transform = GetTransform())
        transform->SetRotation(record.rotation);
    record.handled = true;
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ApplyExtents();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ApplyExtents();
}

void CharacterController::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The controller's position derives from the center, so it is rebuilt at the new place.
    if (m_Controller)
        Create();
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = degrees;
    // The limit is handed over in the creation description, so a live controller is rebuilt to
    // take it.
    if (m_Controller)
        Create();
}

void CharacterController::SetStepOffset(float offset)
{
    m_StepOffset = offset;
    if (m_Controller)
        m_Controller->SetStepOffset(offset);
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_Controller)
        m_Controller->SetCollision(detect);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        NORVO_ERROR_OBJECT("A Character Controller cannot be a trigger.", GetInstanceID());
    // Stored as false for either argument, so the error above is the only effect of asking for a
    // trigger.
    StoreIsTrigger(false);
}

AABB CharacterController::GetBounds()
{
    if (!GetShapeIfExists())
        return Collider::GetBounds();
    const Vector2f extents = GetGlobalExtents();
    const float r = extents.x;
    // The capsule is taken as upright, whatever the transform's rotation. The defaults at unit
    // scale give half extents of (0.3, 0.7 + 0.3 = 1, 0.3).
    return AABB(GetWorldCenter(), Vector3f(r, extents.y * 0.5f + r, r));
}

void CharacterController::TransformChanged(uint32_t mask)
{
    if (!m_Controller)
        return;
    if (mask & kScaleChanged)
        ApplyExtents();
    // A position set from outside places the controller there directly, and the fall starts over.
    // Rotation changes are ignored.
    if (mask & kPositionChanged)
    {
        const Vector3f center = GetWorldCenter();
        const double position[3] = {center.x, center.y, center.z};
        m_Controller->SetPosition(position);
        m_FallSpeed = 0;
    }
}
