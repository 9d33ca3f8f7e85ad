/*
 * Turns the kit's callbacks into plain records in the shared PhysicsEventQueues, and puts the
 * three callback objects on a scene or takes them off again. Shapes, actors and joints are reduced
 * to instance ids through their user data, with 0 for none. A joint break also cuts the
 * component's link to its kit joint. EventReports owns the callback objects, so Detach has to run
 * while the scene can still be told to let go of them.
 */
#include "Runtime/Physics3D/Messages/EventReports.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/Joints/Joint.h"
#include "Runtime/Physics3D/Messages/PhysicsEventRecords.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

namespace
{
// Relies on a shape's user data being its Collider. A null shape or empty user data gives 0, an id
// the dispatch resolves to no object.
int ColliderID(const PhysicsKit::Shape* shape)
{
    const Collider* collider = shape ? static_cast<const Collider*>(shape->GetUserData()) : nullptr;
    return collider ? collider->GetInstanceID() : 0;
}

// Any kit status other than enter or leave is recorded as stay.
uint32_t EngineTriggerStatus(uint32_t kitStatus)
{
    if (kitStatus == PhysicsKit::kTriggerOnEnter)
        return kTriggerEventEnter;
    if (kitStatus == PhysicsKit::kTriggerOnLeave)
        return kTriggerEventLeave;
    return kTriggerEventStay;
}
} // namespace

void TriggerMessage::OnTrigger(PhysicsKit::Shape& triggerShape, PhysicsKit::Shape& otherShape, uint32_t status)
{
    TriggerEventRecord record;
    record.status = EngineTriggerStatus(status);
    record.triggerCollider = ColliderID(&triggerShape);
    record.otherCollider = ColliderID(&otherShape);
    m_Queues.triggers.push_back(record);
}

void ContactMessage::OnContactNotify(const PhysicsKit::ContactPair& pair, uint32_t events)
{
    // Both actors are dereferenced below, so an incomplete pair leaves before a record is taken
    // from the queue.
    if (!pair.actors[0] || !pair.actors[1])
        return;
    ContactEventRecord& record = m_Queues.AppendContact();
    record.events = events;
    for (int side = 0; side < 2; ++side)
    {
        const PhysicsKit::Actor& actor = *pair.actors[side];
        // A static actor's user data is not read as a Rigidbody: its body id stays 0 and its
        // collider becomes the receiver.
        Rigidbody* body = actor.IsDynamic() ? static_cast<Rigidbody*>(actor.GetUserData()) : nullptr;
        Collider* collider =
            actor.GetShapeCount() > 0 ? static_cast<Collider*>(actor.GetShape(0).GetUserData()) : nullptr;
        record.body[side] = body ? body->GetInstanceID() : 0;
        record.collider[side] = collider ? collider->GetInstanceID() : 0;
        record.receiver[side] = body ? static_cast<Norvo::Component*>(body) : collider;
    }
    record.receiversCountedAt = Object::GetDestroyedObjectCount();
    record.hasReceivers = true;
    record.normalForce = pair.sumNormalForce;
    record.frictionForce = Vector3f(0, 0, 0); // the kit sums no friction
    // Velocities (3, 0, 0) for actor 0 and (1, 0, 0) for actor 1 give (2, 0, 0).
    record.relativeVelocity = pair.actors[0]->GetLinearVelocity() - pair.actors[1]->GetLinearVelocity();
    // A pair's points mostly name the same two shapes: their colliders are looked up when one changes.
    const PhysicsKit::Shape* shapes[2] = {nullptr, nullptr};
    // The ids start at 0 to match the null shapes, so a point whose shape is null needs no lookup
    // and records 0. Four points on the same two shapes cost two lookups, not eight.
    int colliders[2] = {0, 0};
    for (int i = 0; i < pair.pointCount; ++i)
    {
        const PhysicsKit::ContactPoint& point = pair.points[i];
        for (int side = 0; side < 2; ++side)
            if (point.shapes[side] != shapes[side])
            {
                shapes[side] = point.shapes[side];
                colliders[side] = ColliderID(shapes[side]);
            }
        // Written in place: a record built aside and copied in is read back before its stores land.
        ContactPointRecord& recorded = record.points.emplace_back();
        recorded.colliderA = colliders[0];
        recorded.colliderB = colliders[1];
        recorded.point = point.point;
        recorded.normal = point.normal;
    }
}

bool BrokenJointMessage::OnJointBreak(float breakingImpulse, void* jointUserData)
{
    JointBreakRecord record;
    record.impulse = breakingImpulse;
    Object* joint = static_cast<Object*>(jointUserData);
    // A joint without user data is still queued, with id 0, and the dispatch passes over it.
    record.joint = joint ? joint->GetInstanceID() : 0;
    // The kit frees its joint after this call; the component must not reach it again.
    if (joint && Object::IsDerivedFromClassID(joint->GetClassID(), ClassID::kJoint))
        static_cast<Joint*>(joint)->ForgetKitJoint();
    m_Queues.jointBreaks.push_back(record);
    return true;
}

EventReports::~EventReports()
{
    Detach(GetMainScene());
}

void EventReports::Attach(PhysicsKit::Scene& scene)
{
    // The old callbacks leave the scene before the resets below delete them, which also makes a
    // repeated Attach on the same scene work.
    Detach(&scene);
    m_Trigger.reset(new TriggerMessage(m_Queues));
    m_Contact.reset(new ContactMessage(m_Queues));
    m_Notify.reset(new BrokenJointMessage(m_Queues));
    scene.SetUserTriggerReport(m_Trigger.get());
    scene.SetUserContactReport(m_Contact.get());
    scene.SetUserNotify(m_Notify.get());
}

void EventReports::Detach(PhysicsKit::Scene* scene)
{
    if (scene)
    {
        if (scene->GetUserTriggerReport() == m_Trigger.get())
            scene->SetUserTriggerReport(nullptr);
        if (scene->GetUserContactReport() == m_Contact.get())
            scene->SetUserContactReport(nullptr);
        if (scene->GetUserNotify() == m_Notify.get())
            scene->SetUserNotify(nullptr);
    }
    // Deleted only after the slots are cleared, since the scene holds raw pointers to these
    // objects.
    m_Trigger.reset();
    m_Contact.reset();
    m_Notify.reset();
}
