#pragma once
// Turns Box2D's per-fixture contact callbacks into one record per pair of colliders, and after each step
// sends the collision and trigger messages from those records, outside Box2D's callbacks, with
// immediate destruction forbidden. Owned by the module and installed as the world's contact listener.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_world_callbacks.h>

#include "Runtime/Foundation/Math/Vector2f.h"

class Collider2D;
class b2Fixture;
class Rigidbody2D;

// The two colliders, the one with the lower instance id first, and their instance ids: the hash reads the
// ids from the key itself, so walking a bucket does not reach into the colliders.
struct ContactPairKey2D
{
    Collider2D* first;
    Collider2D* second;
    int32_t firstID;
    int32_t secondID;
    bool operator==(const ContactPairKey2D& other) const { return first == other.first && second == other.second; }
};

struct ContactPairKey2DHash
{
    size_t operator()(const ContactPairKey2D& key) const;
};

// What a collision message carries (its parameter is a pointer to a queued copy).
struct Collision2DRecord
{
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    // Normal from A to B.
    b2WorldManifold manifold;
    // Velocity of B minus velocity of A at the first manifold point.
    Vector2f relativeVelocity;
    int32_t state = 0;
    uint8_t sentToA = 0;
    uint8_t trigger = 0;
    uint8_t reported = 0;
};

class CollisionListener2D : public b2ContactListener
{
  public:
    enum ContactState
    {
        kNone = 0,
        kEntered = 1,
        kExited = 2,
        kTouching = 3,
        kExitPending = 4
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // The same as a touching contact of the two fixtures beginning or ending, for pairs Box2D itself
    // never makes (see TriggerOverlaps2D).
    void BeginFixturePair(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void EndFixturePair(b2Fixture* fixtureA, b2Fixture* fixtureB);

    // Sends the messages of the last step; the caller forbids immediate destruction around it.
    void ReportCollisions();

    // The collider's live pairs get the state (kNone or kExitPending); its queued reports are cancelled.
    void SetColliderContactState(Collider2D* collider, int state);
    void RemoveColliderContacts(Collider2D* collider);
    void RemoveRigidbodyContacts(Rigidbody2D* rigidbody);
    void Clear();

    size_t GetPairCount() const { return m_Contacts.size(); }
    const Collision2DRecord* FindRecord(Collider2D* a, Collider2D* b) const;

  private:
    void Deliver(Collision2DRecord& record);
    // Whether the rest of a record's sends go out: always, unless a message changed the record and
    // "m_ChangeStopsCallbacks" is on. The settings are read only for a changed record.
    static bool IsStillValid(const Collision2DRecord& record)
    {
        return (record.state != kNone && record.state != kExitPending) || !ChangeStopsCallbacks();
    }
    static bool ChangeStopsCallbacks();

    std::unordered_map<ContactPairKey2D, Collision2DRecord, ContactPairKey2DHash> m_Contacts;
    std::vector<Collision2DRecord> m_Queue;
};
