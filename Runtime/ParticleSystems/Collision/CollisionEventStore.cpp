/*
 * Keeps collision events in two lists, one being written while the other is read. Events are added
 * and sorted in the write list, and Swap then makes that list the readable one for SendMessages
 * and GetEvents. Sorting has to come before the swap, because SendMessages recognises repeats only
 * when they are neighbours.
 */
#include "Runtime/ParticleSystems/Collision/CollisionEventStore.h"

#include <algorithm>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{
// Null when the component was destroyed or has no game object.
Norvo::GameObject* GameObjectOfComponent(int32_t instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    // The class is checked before the cast, since an id alone does not prove that the object is a
    // component.
    if (!object || !Object::IsDerivedFromClassID(object->GetCachedClassID(), ClassID::kComponent))
        return nullptr;
    return static_cast<Norvo::Component*>(object)->GetGameObject();
}
} // namespace

void CollisionEventStore::Sort()
{
    std::vector<CollisionEventEntry>& list = m_Lists[m_Write];
    std::sort(list.begin(), list.end(),
              [](const CollisionEventEntry& a, const CollisionEventEntry& b)
              { return a.componentInstanceID < b.componentInstanceID; });
}

// With m_Write at 0, the flip makes list 0 readable and list 1 writable; list 1 then drops its old
// events and its memory.
void CollisionEventStore::Swap()
{
    m_Write = 1 - m_Write;
    std::vector<CollisionEventEntry>().swap(m_Lists[m_Write]);
}

void CollisionEventStore::SendMessages(Norvo::GameObject& systemObject) const
{
    // Copied: a script answering the message may change this store.
    const std::vector<CollisionEventEntry> events = m_Lists[1 - m_Write];
    // Needed beside lastSent, whose starting 0 would otherwise pass for an id already answered.
    bool sentAny = false;
    int32_t lastSent = 0;
    for (const CollisionEventEntry& event : events)
    {
        if (sentAny && event.componentInstanceID == lastSent)
            continue;
        // Looked up anew for each run, as a script answering an earlier message may have destroyed
        // the component.
        Norvo::GameObject* other = GameObjectOfComponent(event.componentInstanceID);
        if (!other)
            continue;
        MessagePayload toSelf = MessagePayload::FromObject(other, ClassID::kGameObject);
        systemObject.SendMessage(Messages::kOnParticleCollision, toSelf);
        MessagePayload toOther = MessagePayload::FromObject(&systemObject, ClassID::kGameObject);
        other->SendMessage(Messages::kOnParticleCollision, toOther);
        lastSent = event.componentInstanceID;
        sentAny = true;
    }
}

size_t CollisionEventStore::GetEvents(int32_t gameObjectInstanceID, CollisionEventRecord* out, size_t capacity) const
{
    if (!out)
        return 0;
    size_t written = 0;
    // Every run: several components of one game object each have a run of their own.
    for (const CollisionEventEntry& event : m_Lists[1 - m_Write])
    {
        if (written >= capacity)
            break;
        Norvo::GameObject* owner = GameObjectOfComponent(event.componentInstanceID);
        if (!owner || owner->GetInstanceID() != gameObjectInstanceID)
            continue;
        // Drops componentInstanceID, which the managed record has no room for.
        out[written++] = {event.intersection, event.normal, event.velocity, event.colliderInstanceID};
    }
    return written;
}

void CollisionEventStore::Free()
{
    std::vector<CollisionEventEntry>().swap(m_Lists[0]);
    std::vector<CollisionEventEntry>().swap(m_Lists[1]);
}
