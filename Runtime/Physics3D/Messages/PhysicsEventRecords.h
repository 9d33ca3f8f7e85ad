#pragma once
// What the kit's reports record during a step, for the physics manager to send as messages after it.
// Records name colliders, bodies and joints by instance id: a script may destroy any of them while
// the messages go out, and each is resolved again before its message.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

namespace Norvo
{
class Component;
}

// Trigger statuses of the records (the engine's numbering; the kit has its own).
enum TriggerEventStatus : uint32_t
{
    kTriggerEventEnter = 1,
    kTriggerEventLeave = 2,
    kTriggerEventStay = 4,
};

struct TriggerEventRecord
{
    uint32_t status = 0;
    int triggerCollider = 0;
    int otherCollider = 0;
};

struct ContactPointRecord
{
    int colliderA = 0; // shape 0's collider; 0 when the kit marks the shape deleted
    int colliderB = 0;
    Vector3f point;
    Vector3f normal; // of the contact patch the point belongs to
};

// Side 0 and side 1 are the pair's two actors in the kit's order.
struct ContactEventRecord
{
    uint32_t events = 0;       // kit contact-pair bits: 2 start, 4 end, 8 persisting touch
    uint8_t receivingSide = 0; // set by the dispatch while a side receives its message
    int body[2] = {0, 0};      // the Rigidbody owning each actor; 0 for a static actor
    int collider[2] = {0, 0};  // the first collider of each actor; for a body not always the one that touched
    Vector3f normalForce;
    Vector3f frictionForce;
    Vector3f relativeVelocity; // actor 0 minus actor 1; a static actor counts as still
    std::vector<ContactPointRecord> points;
    // Set by the kit's report: each side's receiver (its body, else its collider) when recorded and
    // the destroyed-object count then (Object::GetDestroyedObjectCount). The dispatch sends to them
    // while that count holds; records without them have their ids resolved.
    Norvo::Component* receiver[2] = {nullptr, nullptr};
    unsigned receiversCountedAt = 0;
    bool hasReceivers = false;

    // Empties the record for reuse; the point storage stays.
    void Clear();
};

struct JointBreakRecord
{
    float impulse = 0;
    int joint = 0; // the engine joint; 0 when the kit joint carried none
};

// The three queues of the physics manager. They keep their storage between steps: contact records
// are reused (with their point lists) rather than freed.
struct PhysicsEventQueues
{
    std::vector<TriggerEventRecord> triggers;
    std::vector<ContactEventRecord> contacts; // the first contactCount are this step's
    size_t contactCount = 0;
    std::vector<JointBreakRecord> jointBreaks;

    ContactEventRecord& AppendContact();
    void ClearContacts();
};
