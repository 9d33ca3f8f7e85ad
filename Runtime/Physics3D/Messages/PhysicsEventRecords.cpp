/*
 * Recycles contact records: AppendContact hands out the next slot emptied, and ClearContacts
 * empties the used ones and rewinds the count.
 */
#include "Runtime/Physics3D/Messages/PhysicsEventRecords.h"

void ContactEventRecord::Clear()
{
    events = 0;
    receivingSide = 0;
    body[0] = body[1] = 0;
    collider[0] = collider[1] = 0;
    normalForce = frictionForce = relativeVelocity = Vector3f(0, 0, 0);
    points.clear();
    receiver[0] = receiver[1] = nullptr;
    hasReceivers = false;
}

ContactEventRecord& PhysicsEventQueues::AppendContact()
{
    // Growing can move the records, so a reference from an earlier call may no longer hold.
    if (contactCount == contacts.size())
        contacts.emplace_back();
    ContactEventRecord& record = contacts[contactCount++];
    record.Clear();
    return record;
}

void PhysicsEventQueues::ClearContacts()
{
    for (size_t i = 0; i < contactCount; ++i)
        contacts[i].Clear();
    contactCount = 0;
}
