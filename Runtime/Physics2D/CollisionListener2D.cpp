#include "Runtime/Physics2D/CollisionListener2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Physics2D/Box2DBodyState.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
Collider2D* ColliderOf(b2Fixture* fixture)
{
    Behaviour* owner = reinterpret_cast<Behaviour*>(fixture->GetUserData().pointer);
    return static_cast<Collider2D*>(owner);
}

ContactPairKey2D KeyOf(Collider2D* a, Collider2D* b)
{
    const int32_t idA = a->GetInstanceID();
    const int32_t idB = b->GetInstanceID();
    return idA < idB ? ContactPairKey2D{a, b, idA, idB} : ContactPairKey2D{b, a, idB, idA};
}

bool IsLive(const Collider2D& collider)
{
    Norvo::GameObject* gameObject = collider.GetGameObject();
    return gameObject && gameObject->IsActive() && collider.GetEnabled();
}

b2Vec2 VelocityAt(const b2Body* body, const b2Vec2& point)
{
    if (!body)
        return b2Vec2(0.0f, 0.0f);
    const b2Vec2 centre = body->GetWorldCenter();
    const b2Vec2 v = body->GetLinearVelocity();
    const float w = body->GetAngularVelocity();
    return b2Vec2(v.x - (point.y - centre.y) * w, v.y + (point.x - centre.x) * w);
}

void Send(Norvo::GameObject* receiver, const MessageDescriptor& message, MessagePayload payload)
{
    if (receiver)
        receiver->SendMessage(message, payload);
}

Norvo::GameObject* GameObjectOf(const Norvo::Component* component)
{
    return component ? component->GetGameObject() : nullptr;
}

// The game objects of one side: the rigid body's, and the collider's unless it is the same one. Taken once
// per record: destruction is deferred during the pass, so they outlive the sends.
struct Receivers
{
    Norvo::GameObject* rigidbody;
    Norvo::GameObject* collider;
};

Receivers ReceiversOf(const Rigidbody2D* rigidbody, const Collider2D* collider)
{
    Receivers receivers{GameObjectOf(rigidbody), GameObjectOf(collider)};
    if (rigidbody && receivers.rigidbody == receivers.collider)
        receivers.collider = nullptr;
    return receivers;
}

const MessageDescriptor& MessageFor(int state, bool trigger)
{
    if (trigger)
        return state == CollisionListener2D::kEntered  ? Messages::kOnTriggerEnter2D
               : state == CollisionListener2D::kExited ? Messages::kOnTriggerExit2D
                                                       : Messages::kOnTriggerStay2D;
    return state == CollisionListener2D::kEntered  ? Messages::kOnCollisionEnter2D
           : state == CollisionListener2D::kExited ? Messages::kOnCollisionExit2D
                                                   : Messages::kOnCollisionStay2D;
}
} // namespace

size_t ContactPairKey2DHash::operator()(const ContactPairKey2D& key) const
{
    const uint64_t a = uint32_t(key.firstID);
    const uint64_t b = uint32_t(key.secondID);
    return size_t((a << 32 | b) * 0x9E3779B97F4A7C15ull >> 16);
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    BeginFixturePair(contact->GetFixtureA(), contact->GetFixtureB());
}

void CollisionListener2D::BeginFixturePair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b)
        return;
    Collision2DRecord& record = m_Contacts[KeyOf(a, b)];
    if (record.state == kEntered || record.state == kTouching)
    {
        ++record.touchCount;
        return;
    }
    if (record.state == kExitPending)
        record.state = kTouching;
    else
    {
        record.state = kEntered;
        record.reported = 0;
    }
    record.rigidbodyA = a->GetAttachedRigidbody();
    record.rigidbodyB = b->GetAttachedRigidbody();
    record.colliderA = a;
    record.colliderB = b;
    record.touchCount = 1;
    record.sentToA = 0;
    record.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    record.pointCount = 0;
    record.relativeVelocity = Vector2f(0.0f, 0.0f);
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b)
        return;
    auto found = m_Contacts.find(KeyOf(a, b));
    if (found == m_Contacts.end())
        return;
    Collision2DRecord& record = found->second;
    if (record.state != kEntered && record.state != kTouching && record.state != kExitPending)
        return;
    const b2Manifold* manifold = contact->GetManifold();
    record.pointCount = manifold->pointCount;
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    record.manifold.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                               fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    // The fixture's body is the attached rigid body's; a static one is the ground body, at rest like it.
    const b2Vec2 point = record.manifold.points[0];
    const b2Vec2 relative = VelocityAt(fixtureA->GetBody(), point);
    const b2Vec2 other = VelocityAt(fixtureB->GetBody(), point);
    record.relativeVelocity = Vector2f(other.x - relative.x, other.y - relative.y);
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    EndFixturePair(contact->GetFixtureA(), contact->GetFixtureB());
}

void CollisionListener2D::EndFixturePair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b)
        return;
    auto found = m_Contacts.find(KeyOf(a, b));
    if (found == m_Contacts.end())
        return;
    Collision2DRecord& record = found->second;
    if (--record.touchCount > 0)
        return;
    if (!IsLive(*a) || !IsLive(*b))
    {
        record.state = kNone;
        return;
    }
    if (record.state == kNone || record.state == kExitPending)
        return;
    if (!record.reported)
    {
        // Began and ended within one step: nobody hears of it.
        m_Contacts.erase(found);
        return;
    }
    record.state = kExited;
}

void CollisionListener2D::ReportCollisions()
{
    for (auto entry = m_Contacts.begin(); entry != m_Contacts.end();)
    {
        Collision2DRecord& record = entry->second;
        switch (record.state)
        {
        case kNone:
            entry = m_Contacts.erase(entry);
            continue;
        case kExitPending:
            record.state = kExited;
            // fall through
        case kExited:
            m_Queue.push_back(record);
            entry = m_Contacts.erase(entry);
            continue;
        default:
            break;
        }
        record.reported = 1;
        const bool bothAsleep = record.rigidbodyA && record.rigidbodyB &&
                                IsSleepingBody(record.rigidbodyA->GetBody()) &&
                                IsSleepingBody(record.rigidbodyB->GetBody());
        if (record.state == kEntered || !bothAsleep)
            m_Queue.push_back(record);
        record.state = kTouching;
        ++entry;
    }
    // Messages may cancel queued records (state None) but never add any: index, do not iterate.
    for (size_t i = 0; i < m_Queue.size(); ++i)
        Deliver(m_Queue[i]);
    m_Queue.clear();
}

bool CollisionListener2D::ChangeStopsCallbacks()
{
    // Read at each test: a message may change the setting too.
    Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return settings && settings->GetChangeStopsCallbacks();
}

void CollisionListener2D::Deliver(Collision2DRecord& record)
{
    // The record lives in m_Queue; read what a send may change through the reference every time.
    const int state = record.state;
    const MessageDescriptor& message = MessageFor(state, record.trigger != 0);
    const Receivers sideA = ReceiversOf(record.rigidbodyA, record.colliderA);
    const Receivers sideB = ReceiversOf(record.rigidbodyB, record.colliderB);
    if (record.trigger)
    {
        Collider2D* a = record.colliderA;
        Collider2D* b = record.colliderB;
        Send(sideA.rigidbody, message, MessagePayload::FromObject(b, ClassID::kCollider2D));
        if (IsStillValid(record))
            Send(sideA.collider, message, MessagePayload::FromObject(b, ClassID::kCollider2D));
        if (IsStillValid(record))
            Send(sideB.rigidbody, message, MessagePayload::FromObject(a, ClassID::kCollider2D));
        if (IsStillValid(record))
            Send(sideB.collider, message, MessagePayload::FromObject(a, ClassID::kCollider2D));
        return;
    }
    const MessagePayload payload = MessagePayload::FromObject(&record, kMessageParamCollision2D);
    record.sentToA = 1;
    Send(sideA.rigidbody, message, payload);
    if (IsStillValid(record))
        Send(sideA.collider, message, payload);
    if (!IsStillValid(record))
        return;
    record.sentToA = 0;
    Send(sideB.rigidbody, message, payload);
    if (IsStillValid(record))
        Send(sideB.collider, message, payload);
}

void CollisionListener2D::SetColliderContactState(Collider2D* collider, int state)
{
    for (auto& entry : m_Contacts)
        if ((entry.first.first == collider || entry.first.second == collider) && entry.second.state != kNone)
            entry.second.state = state;
    for (Collision2DRecord& queued : m_Queue)
        if (queued.colliderA == collider || queued.colliderB == collider)
            queued.state = kNone;
}

void CollisionListener2D::RemoveColliderContacts(Collider2D* collider)
{
    for (auto entry = m_Contacts.begin(); entry != m_Contacts.end();)
        if (entry->first.first == collider || entry->first.second == collider)
            entry = m_Contacts.erase(entry);
        else
            ++entry;
    for (Collision2DRecord& queued : m_Queue)
        if (queued.colliderA == collider || queued.colliderB == collider)
            queued.state = kNone;
}

void CollisionListener2D::RemoveRigidbodyContacts(Rigidbody2D* rigidbody)
{
    for (auto entry = m_Contacts.begin(); entry != m_Contacts.end();)
        if (entry->second.rigidbodyA == rigidbody || entry->second.rigidbodyB == rigidbody)
            entry = m_Contacts.erase(entry);
        else
            ++entry;
    for (Collision2DRecord& queued : m_Queue)
        if (queued.rigidbodyA == rigidbody || queued.rigidbodyB == rigidbody)
            queued.state = kNone;
}

void CollisionListener2D::Clear()
{
    m_Contacts.clear();
    m_Queue.clear();
}

const Collision2DRecord* CollisionListener2D::FindRecord(Collider2D* a, Collider2D* b) const
{
    auto found = m_Contacts.find(KeyOf(a, b));
    return found == m_Contacts.end() ? nullptr : &found->second;
}
