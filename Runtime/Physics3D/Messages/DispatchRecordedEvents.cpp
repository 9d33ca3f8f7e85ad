// The physics manager's dispatch of the step's records as messages: triggers, then contacts, then
// broken joints, each in the order recorded. Every record names its objects by instance id and each
// is resolved again just before its message, so what a script destroyed on the way is skipped; a
// contact's receivers found while recording stand in for that while no object has been destroyed.
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/DestroyObject.h"

namespace
{
// Contact bits in the order their messages go out.
const struct
{
    uint32_t bit;
    const MessageDescriptor* message;
} kContactMessages[] = {
    {0x2, &Messages::kOnCollisionEnter},
    {0x4, &Messages::kOnCollisionExit},
    {0x8, &Messages::kOnCollisionStay},
};

template <class T> T* Resolve(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::IDToPointer(instanceID);
    return object && Object::IsDerivedFromClassID(object->GetClassID(), T::kClassID) ? static_cast<T*>(object)
                                                                                     : nullptr;
}

// The collider's body when it has one, else the collider itself.
Norvo::Component* ReceiverOf(Collider& collider)
{
    if (Rigidbody* body = collider.GetAttachedRigidbody())
        return body;
    return &collider;
}

// The side's body, else its collider: the one recorded while no object has been destroyed
// since, otherwise resolved from the ids now.
Norvo::Component* ContactReceiver(const ContactEventRecord& record, int side)
{
    if (record.hasReceivers && record.receiversCountedAt == Object::GetDestroyedObjectCount())
        return record.receiver[side];
    if (Rigidbody* body = Resolve<Rigidbody>(record.body[side]))
        return body;
    return Resolve<Collider>(record.collider[side]);
}

void PrefetchReceivers(const ContactEventRecord& record)
{
    if (!record.hasReceivers)
        return;
    __builtin_prefetch(record.receiver[0]);
    __builtin_prefetch(record.receiver[1]);
}

void PrefetchReceiverGameObjects(const ContactEventRecord& record)
{
    if (!record.hasReceivers || record.receiversCountedAt != Object::GetDestroyedObjectCount())
        return;
    for (Norvo::Component* receiver : record.receiver)
        if (receiver)
            __builtin_prefetch(receiver->GetGameObject());
}

const MessageDescriptor& TriggerMessageFor(uint32_t status)
{
    if (status == kTriggerEventEnter)
        return Messages::kOnTriggerEnter;
    if (status == kTriggerEventLeave)
        return Messages::kOnTriggerExit;
    return Messages::kOnTriggerStay;
}

// Sends to `receiver` with the collider `argumentID` as argument, both resolved now.
void SendTrigger(Norvo::Component* receiver, const MessageDescriptor& message, int argumentID)
{
    Collider* argument = Resolve<Collider>(argumentID);
    if (!receiver || !argument)
        return;
    MessagePayload payload = MessagePayload::FromObject(argument, ClassID::kCollider);
    receiver->SendMessage(message, payload);
}
} // namespace

void PhysicsManager::DispatchRecordedEvents()
{
    SetForbidImmediateDestroy(true);
    DispatchTriggerEvents();
    DispatchContactEvents();
    DispatchJointBreakEvents();
    SetForbidImmediateDestroy(false);
}

void PhysicsManager::DispatchTriggerEvents()
{
    // A message may record nothing new (the kit reports only during a step), so the loop walks a
    // queue that cannot grow under it.
    for (size_t i = 0; i < m_Events.triggers.size(); ++i)
    {
        const TriggerEventRecord record = m_Events.triggers[i];
        const MessageDescriptor& message = TriggerMessageFor(record.status);
        const int triggerID = record.triggerCollider;
        const int otherID = record.otherCollider;
        if (Collider* trigger = Resolve<Collider>(triggerID))
            SendTrigger(trigger, message, otherID);
        if (Collider* other = Resolve<Collider>(otherID))
            SendTrigger(ReceiverOf(*other), message, triggerID);
        if (Collider* other = Resolve<Collider>(otherID))
        {
            Norvo::Component* receiver = ReceiverOf(*other);
            if (receiver->GetGameObject() != other->GetGameObject() && other->GetIsTrigger())
                SendTrigger(other, message, triggerID);
        }
        if (Collider* trigger = Resolve<Collider>(triggerID))
        {
            Norvo::Component* receiver = ReceiverOf(*trigger);
            if (receiver->GetGameObject() != trigger->GetGameObject())
                SendTrigger(receiver, message, otherID);
        }
    }
    m_Events.triggers.clear();
}

void PhysicsManager::DispatchContactEvents()
{
    for (size_t i = 0; i < m_Events.contactCount; ++i)
    {
        // The receivers four records ahead and their game objects two ahead are fetched meanwhile.
        if (i + 4 < m_Events.contactCount)
            PrefetchReceivers(m_Events.contacts[i + 4]);
        if (i + 2 < m_Events.contactCount)
            PrefetchReceiverGameObjects(m_Events.contacts[i + 2]);
        ContactEventRecord& record = m_Events.contacts[i];
        for (const auto& entry : kContactMessages)
        {
            if (!(record.events & entry.bit))
                continue;
            for (uint8_t side = 0; side < 2; ++side)
            {
                Norvo::Component* receiver = ContactReceiver(record, side);
                if (!receiver)
                    continue;
                record.receivingSide = side;
                MessagePayload payload = MessagePayload::FromObject(&record, kMessageParamCollision);
                receiver->SendMessage(*entry.message, payload);
            }
        }
    }
    m_Events.ClearContacts();
}

void PhysicsManager::DispatchJointBreakEvents()
{
    for (size_t i = 0; i < m_Events.jointBreaks.size(); ++i)
    {
        const JointBreakRecord record = m_Events.jointBreaks[i];
        if (record.joint == 0)
            continue;
        Object* joint = Object::IDToPointerOrLoadThreadSafe(record.joint);
        Norvo::Component* component = joint && Object::IsDerivedFromClassID(joint->GetClassID(), ClassID::kComponent)
                                          ? static_cast<Norvo::Component*>(joint)
                                          : nullptr;
        Norvo::GameObject* gameObject = component ? component->GetGameObject() : nullptr;
        if (gameObject && gameObject->IsActive())
        {
            MessagePayload payload = MessagePayload::FromFloat(record.impulse);
            gameObject->SendMessage(Messages::kOnJointBreak, payload);
        }
        joint = Object::IDToPointer(record.joint);
        component = joint && Object::IsDerivedFromClassID(joint->GetClassID(), ClassID::kComponent)
                        ? static_cast<Norvo::Component*>(joint)
                        : nullptr;
        if (component && component->GetGameObject())
        {
            // The broken joint goes at once; the guard is only for scripts.
            SetForbidImmediateDestroy(false);
            DestroyObjectWithChecks(component);
            SetForbidImmediateDestroy(true);
        }
    }
    m_Events.jointBreaks.clear();
}
