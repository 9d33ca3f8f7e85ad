/*
 * Checks how collision events are buffered and read back per game object. Events are added,
 * sorted, and become readable with a swap, which also replaces what was readable before. Entries
 * carry component instance IDs, while readers ask by game object ID, so the store has to connect
 * the two.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Collision/CollisionEventStore.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
class CollisionEventStoreTest : public ParticleSystemTest
{
  protected:
    // Both IDs name the same component; x only marks the event so that it can be recognised later.
    static CollisionEventEntry EventOn(const Object& component, float x)
    {
        return {Vector3f(x, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0), component.GetInstanceID(),
                component.GetInstanceID()};
    }
};
} // namespace

TEST_F(CollisionEventStoreTest, EventsBecomeReadableAtTheSwapAndAreGatheredPerGameObject)
{
    // Two components of one game object, with another game object's component sorted between them.
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    Norvo::GameObject* objectA = a->GetGameObject();
    Norvo::Component* secondOfA = objectA->GetTransform();
    CollisionEventStore store;
    for (int i = 0; i < 20; ++i)
        store.Add(EventOn(*a, static_cast<float>(i)));
    store.Add(EventOn(*b, 100.0f));
    store.Add(EventOn(*secondOfA, 200.0f));
    store.Sort();
    EXPECT_EQ(store.GetCount(), 0u) << "still being written";
    store.Swap();
    EXPECT_EQ(store.GetCount(), 22u);

    CollisionEventRecord records[32];
    // 20 events of the particle system plus 1 of the transform. Stopping after the first run of
    // matching events would miss the other part.
    EXPECT_EQ(store.GetEvents(objectA->GetInstanceID(), records, 32), 21u) << "both runs of A";
    EXPECT_EQ(store.GetEvents(objectA->GetInstanceID(), records, 5), 5u) << "exactly the capacity";
    ASSERT_EQ(store.GetEvents(b->GetGameObject()->GetInstanceID(), records, 32), 1u);
    EXPECT_EQ(records[0].intersection.x, 100.0f);
    EXPECT_EQ(store.GetEvents(objectA->GetInstanceID(), nullptr, 32), 0u);

    store.Swap();
    EXPECT_EQ(store.GetCount(), 0u) << "nothing written since";
}

TEST_F(CollisionEventStoreTest, ADestroyedComponentsEventsBelongToNoGameObject)
{
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* gone = MakeSystem("Gone");
    // Taken before the destruction, after which gone must not be dereferenced.
    const int goneObject = gone->GetGameObject()->GetInstanceID();
    CollisionEventStore store;
    store.Add(EventOn(*gone, 1.0f));
    store.Add(EventOn(*a, 2.0f));
    store.Sort();
    store.Swap();
    // Destroyed after the swap, so its event is still in the readable list and has to be left out
    // when reading.
    Norvo::DestroyGameObjectHierarchy(*gone->GetGameObject());
    CollisionEventRecord records[4];
    EXPECT_EQ(store.GetEvents(goneObject, records, 4), 0u);
    EXPECT_EQ(store.GetEvents(a->GetGameObject()->GetInstanceID(), records, 4), 1u);
    store.SendMessages(*a->GetGameObject()); // must not reach the destroyed one
}
