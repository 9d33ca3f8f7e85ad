#pragma once
// The particle collision events of one buffer, double buffered: the update writes one list (and sorts
// it by the component hit) while scripts and messages read the other; a swap between frames turns the
// written list readable.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

namespace Norvo
{
class GameObject;
}

struct CollisionEventEntry
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;  // as given to scripts
    int32_t componentInstanceID; // of the component hit; the sort key
};
static_assert(sizeof(CollisionEventEntry) == 44, "an event is 44 bytes");

// The managed record: the first 40 bytes of an event.
struct CollisionEventRecord
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
};
static_assert(sizeof(CollisionEventRecord) == 40, "the managed collision event is 40 bytes");

class CollisionEventStore
{
  public:
    void Add(const CollisionEventEntry& event) { m_Lists[m_Write].push_back(event); }
    void Sort();
    void Swap();
    // "OnParticleCollision" once per component hit: to the system's game object with the other game
    // object, then back. Main thread.
    void SendMessages(Norvo::GameObject& systemObject) const;
    size_t GetCount() const { return m_Lists[1 - m_Write].size(); }
    // The readable events whose component belongs to the game object, every run of them, at most
    // capacity; the number written. Main thread.
    size_t GetEvents(int32_t gameObjectInstanceID, CollisionEventRecord* out, size_t capacity) const;
    void Free();

    const std::vector<CollisionEventEntry>& GetWriteList() const { return m_Lists[m_Write]; }

  private:
    std::vector<CollisionEventEntry> m_Lists[2];
    int m_Write = 0;
};
