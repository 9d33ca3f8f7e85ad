/*
 * Checks which ids objects receive, when an id becomes findable through the object map, and that
 * destroying an object takes its id out again. Objects come from Make, which picks a run-time id,
 * or from Object::Produce, where a test can choose id, class and mode; Object::IDToPointer then
 * shows what the map holds. Callbacks and hooks report into the file-level s_Events and
 * s_Persistent, so a test clears them before it starts counting. The later tests run lookups and
 * class searches on one thread while another changes the map.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"

namespace
{
class ObjectCoreInstanceID : public ObjectCoreTest
{
};

struct EventRecord
{
    int tag;
    int code;
    // Copied during the callback, because the object is already freed when the test looks at the
    // record.
    int idAtCall;
};
std::vector<EventRecord> s_Events;

// HasEvent and RemoveEvent match on this function together with its userData, so one function can
// stand for several callbacks that differ only in their tag.
void RecordEvent(void* userData, Object* object, int code)
{
    s_Events.push_back({static_cast<int>(reinterpret_cast<intptr_t>(userData)), code, object->GetInstanceID()});
}

// Carries a small number inside the pointer itself, so it must never be dereferenced. Tag(2)
// becomes the pointer value 2, and RecordEvent casts it back to 2.
void* Tag(int tag)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(tag));
}

TEST_F(ObjectCoreInstanceID, RunTimeIdsCountDownAndMoveOutOnceTheManagersAreLoaded)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(Make<TestThing>()->GetInstanceID());
    // Ids go down in steps of two, so the exact values hold only if the counter is at its start
    // when the test begins.
    EXPECT_EQ(ids, (std::vector<int>{-12, -14, -16}));

    // Without the bump the next id would be -18; with it the counter jumps and hands out -10002.
    Object::BumpRunTimeInstanceIDCounter();
    EXPECT_EQ(Make<TestThing>()->GetInstanceID(), -10002);
    // A second bump does not move a counter that is already out there.
    Object::BumpRunTimeInstanceIDCounter();
    EXPECT_EQ(Make<TestAsset>()->GetInstanceID(), -10004);

    // Produce without a lock (mode 2) and AssignNewInstanceID share the counter.
    LockObjectMap();
    // Id 0 asks Produce to draw one from the counter. This mode does not take the map lock, so the
    // caller holds it around the call.
    Object* unlocked = Object::Produce(4, 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    UnlockObjectMap();
    EXPECT_EQ(unlocked->GetInstanceID(), -10006);
    EXPECT_EQ(Object::IDToPointer(-10006), unlocked);
}

TEST_F(ObjectCoreInstanceID, MapStartsWithItsFullBucketArray)
{
    ASSERT_NE(GetInstanceIDMap(), nullptr);
    EXPECT_EQ(GetInstanceIDMap()->bucket_count(), static_cast<size_t>(kInstanceIDMapInitialBuckets));
    Object::StaticDestroy();
    EXPECT_EQ(GetInstanceIDMap(), nullptr);
    // With the map gone, a lookup must answer null instead of reaching into it.
    EXPECT_EQ(Object::IDToPointer(-12), nullptr);
    // Builds the map again and registers the test classes anew, so that the fixture does not end
    // the test without a map.
    Object::StaticInitialize();
    RegisterObjectCoreTestClasses();
}

TEST_F(ObjectCoreInstanceID, ProduceWithAGivenIdRegistersOnlyInTheMainThreadModes)
{
    Object* plain = Object::Produce(4, 10, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(Object::IDToPointer(10), plain);

    // In this mode the object carries its id and class but stays out of the map, so a lookup of 12
    // misses until RegisterLoadedObject adds it under the lock.
    Object* threaded = Object::Produce(224, 12, kMemBaseObject, kCreateObjectFromNonMainThread);
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(threaded->GetInstanceID(), 12);
    EXPECT_EQ(threaded->GetCachedClassID(), 224);
    EXPECT_EQ(Object::IDToPointer(12), nullptr);
    LockObjectMap();
    Object::RegisterLoadedObject(threaded);
    UnlockObjectMap();
    EXPECT_EQ(Object::IDToPointer(12), threaded);

    LockObjectMap();
    // Unlike the mode for other threads, this one registers the object itself and relies on the
    // lock the caller already holds.
    Object* noLock = Object::Produce(4, 14, kMemBaseObject, kCreateObjectDefaultNoLock);
    UnlockObjectMap();
    EXPECT_EQ(Object::IDToPointerThreadSafe(14), noLock);
}

// Ids laid out the ways that crowd buckets: a long run that grows the table, ids equal modulo the
// table sizes, both signs; absent neighbours and freed ids are answered null throughout.
TEST_F(ObjectCoreInstanceID, LookupsStayExactAcrossCrowdedIdPatterns)
{
    // Holds 70128 ids: a run from -20 down to -140018, then 128 scattered ones. All are distinct
    // and even, so id + 1 is never in use and serves as the absent neighbour.
    std::vector<int> ids;
    for (int i = 0; i < 70000; ++i)
        ids.push_back(-20 - 2 * i);
    for (int i = 1; i <= 64; ++i)
    {
        // Multiples of 131072 have their low 17 bits clear, so they are equal modulo any power of
        // two up to that size. The next line does the same for negative ids, offset by -2.
        ids.push_back(i * (1 << 17));
        ids.push_back(-i * (1 << 18) - 2);
    }
    std::vector<Object*> objects;
    for (int id : ids)
        objects.push_back(Object::Produce(4, id, kMemBaseObject, kCreateObjectDefault));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        ASSERT_EQ(Object::IDToPointer(ids[i]), objects[i]) << ids[i];
        ASSERT_EQ(Object::IDToPointer(ids[i] + 1), nullptr) << ids[i] + 1;
    }
    // Frees every other object, which leaves gaps between the survivors. The loop after it shows
    // that a gap neither hides a remaining id nor brings back a freed one.
    for (size_t i = 0; i < ids.size(); i += 2)
        DestroySingleObject(objects[i]);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(Object::IDToPointer(ids[i]), i % 2 ? objects[i] : nullptr) << ids[i];
    for (size_t i = 1; i < ids.size(); i += 2)
        DestroySingleObject(objects[i]);
}

TEST_F(ObjectCoreInstanceID, RegisteringATakenIdKeepsTheFirstObject)
{
    Object* first = Object::Produce(4, 40, kMemBaseObject, kCreateObjectDefault);
    Object* second = Object::Produce(4, 40, kMemBaseObject, kCreateObjectFromNonMainThread);
    // The second object was produced outside the map, so this is the first attempt to enter it
    // under 40. The id is taken, and the existing entry wins.
    Object::RegisterInstanceID(second);
    EXPECT_EQ(Object::IDToPointer(40), first);

    // Destroying the stray duplicate leaves the registered object findable.
    DestroySingleObject(second);
    // Both objects carry id 40, so unregistering by id alone would have removed the first one
    // here.
    EXPECT_EQ(Object::IDToPointer(40), first);
}

TEST_F(ObjectCoreInstanceID, DestroyRaisesTheEventWithTheIdSetThenForgetsTheId)
{
    TestThing* thing = Make<TestThing>();
    // Read before the destruction, since the object cannot be asked afterwards.
    int id = thing->GetInstanceID();
    s_Events.clear();
    thing->AddEvent(RecordEvent, Tag(1));
    thing->AddEvent(RecordEvent, Tag(2));

    DestroySingleObject(thing);
    ASSERT_EQ(s_Events.size(), 2u);
    // The most recently added callback runs first, each with code 2 while the id is still set.
    EXPECT_EQ(s_Events[0].tag, 2);
    EXPECT_EQ(s_Events[1].tag, 1);
    for (const EventRecord& e : s_Events)
    {
        EXPECT_EQ(e.code, kObjectEventWillDestroy);
        EXPECT_EQ(e.idAtCall, id);
    }
    // Unregistered before the destructor ran.
    EXPECT_EQ(TestThing::s_Destroyed, 1);
    // Unregistering sets the object's id to 0, so the destructor sees 0 while the callbacks before
    // it still saw the real id.
    EXPECT_EQ(TestThing::s_IDSeenByDestructor, 0);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(Object::IDToPointerThreadSafe(id), nullptr);
}

TEST_F(ObjectCoreInstanceID, EventsCanBeQueriedRemovedAndInvoked)
{
    TestThing* thing = Make<TestThing>();
    s_Events.clear();
    thing->AddEvent(RecordEvent, Tag(1));
    thing->AddEvent(RecordEvent, Tag(2));
    thing->AddEvent(RecordEvent, Tag(3));
    // Function and userData must both match: the function is the same in these two checks, and
    // only the tag decides.
    EXPECT_TRUE(thing->HasEvent(RecordEvent, Tag(2)));
    EXPECT_FALSE(thing->HasEvent(RecordEvent, Tag(4)));

    thing->RemoveEvent(RecordEvent, Tag(2));
    thing->RemoveEvent(RecordEvent, Tag(4)); // no match: nothing happens
    EXPECT_FALSE(thing->HasEvent(RecordEvent, Tag(2)));

    thing->InvokeEvent(kObjectEventBecameVisible);
    ASSERT_EQ(s_Events.size(), 2u);
    // Removing the middle callback keeps the order of the rest, newest first: 3, then 1.
    EXPECT_EQ(s_Events[0].tag, 3);
    EXPECT_EQ(s_Events[1].tag, 1);
    EXPECT_EQ(s_Events[0].code, kObjectEventBecameVisible);
}

TEST_F(ObjectCoreInstanceID, EveryDestroyPathUnregistersAndDestructs)
{
    // One row for each way to destroy an object. The lambdas capture nothing, so they convert to
    // plain function pointers, and the name tells which path failed.
    struct Path
    {
        const char* name;
        void (*destroy)(Object*);
    } paths[] = {
        {"DestroySingleObject", [](Object* o) { DestroySingleObject(o); }},
        {"DeleteObjectLocked", [](Object* o) { DeleteObjectLocked(o); }},
        {"DeleteObjectInternal",
         [](Object* o)
         {
             // DeleteObjectInternal is called with the map lock already held, whereas
             // DeleteObjectLocked above is called without it.
             ObjectMapAutoLock lock;
             DeleteObjectInternal(o);
         }},
        {"DestroyObjectFromInstanceID", [](Object* o) { DestroyObjectFromInstanceID(o->GetInstanceID()); }},
        {"DeleteObjectBatch",
         [](Object* o) {
             // The nulls on both sides show that a batch skips empty entries and still reaches the
             // object between them.
             DeleteObjectBatch({nullptr, o, nullptr});
         }},
        {"UnregisterThenDestruct",
         [](Object* o)
         {
             ObjectMapAutoLock lock;
             // The order matters: the object must leave the map before its memory is freed, or its
             // id would lead to a dead object.
             UnregisterObject(o);
             DestructAndFreeObject(o);
         }},
    };
    for (const Path& path : paths)
    {
        // Reset for each path, so a count of 1 means this path ran the destructor exactly once.
        TestThing::s_Destroyed = 0;
        TestThing* thing = Make<TestThing>();
        int id = thing->GetInstanceID();
        path.destroy(thing);
        EXPECT_EQ(TestThing::s_Destroyed, 1) << path.name;
        EXPECT_EQ(Object::IDToPointer(id), nullptr) << path.name;
    }
    // Null is ignored everywhere.
    DestroySingleObject(nullptr);
    DeleteObjectLocked(nullptr);
    DestructAndFreeObject(nullptr);
    DestroyObjectFromInstanceID(0);
    DestroyObjectFromInstanceID(-999998);
}

// Filled by the hook in the next test. Each call appends to both vectors, so the same index in
// each describes the same call.
struct PersistentCalls
{
    std::vector<std::pair<int, int>> unpersistent;
    std::vector<bool> loadedAtCall;
} s_Persistent;

TEST_F(ObjectCoreInstanceID, PersistentObjectsAreForgottenByThePersistentManagerFirst)
{
    PersistentManagerHooks hooks;
    hooks.makeObjectUnpersistent = [](int id, int mode)
    {
        s_Persistent.unpersistent.push_back({id, mode});
        // Looks the id up from inside the hook, which records whether the object was still in the
        // map at that moment.
        s_Persistent.loadedAtCall.push_back(Object::IDToPointer(id) != nullptr);
    };
    SetPersistentManagerHooks(hooks);
    s_Persistent.unpersistent.clear();
    s_Persistent.loadedAtCall.clear();

    Object* fileObject = Object::Produce(4, 20, kMemBaseObject, kCreateObjectDefault);
    fileObject->SetIsPersistent(true);
    Object* runTimeObject = Make<TestThing>();
    DestroySingleObject(fileObject);
    DestroySingleObject(runTimeObject); // not persistent: the persistent manager is not told
    Object::Produce(4, 22, kMemBaseObject, kCreateObjectDefault);
    // Object 22 was never marked persistent, yet the manager is told, because destroying by id
    // reports the id whatever the flag says.
    DestroyObjectFromInstanceID(22);
    DestroyObjectFromInstanceID(24); // not loaded: only the persistent manager hears of it

    // The second number is the mode: 1 from DestroySingleObject, 0 from both calls by id. The
    // run-time object leaves no entry.
    std::vector<std::pair<int, int>> expected{{20, 1}, {22, 0}, {24, 0}};
    EXPECT_EQ(s_Persistent.unpersistent, expected);
    // Told before the object leaves the map.
    EXPECT_EQ(s_Persistent.loadedAtCall, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Object::IDToPointer(22), nullptr);
}

TEST_F(ObjectCoreInstanceID, FindByClassCountsAndSortsByAscendingId)
{
    Object* file4 = Object::Produce(4, 30, kMemBaseObject, kCreateObjectDefault);
    Object* file2 = Object::Produce(224, 6, kMemBaseObject, kCreateObjectDefault);
    Object* run1 = Make<TestDerivedThing>();
    Object* run2 = Make<TestThing>();
    Make<TestAsset>();

    std::vector<int> ids;
    EXPECT_EQ(Object::FindAllDerivedObjects(4, &ids, true), 4);
    // Class 4 also takes in objects of the derived class 224. Run-time ids are negative and count
    // down, so run2, made after run1, sorts first, and the positive ids follow.
    EXPECT_EQ(ids, (std::vector<int>{run2->GetInstanceID(), run1->GetInstanceID(), 6, 30}));

    std::vector<Object*> objects;
    EXPECT_EQ(Object::FindObjectsOfType(224, &objects, true), 2);
    EXPECT_EQ(objects, (std::vector<Object*>{run1, file2}));

    // A null vector asks for the count alone. Only the TestAsset falls under 130, while class 0
    // covers all five objects.
    EXPECT_EQ(Object::FindObjectsOfType(130, nullptr, false), 1);
    EXPECT_EQ(Object::FindAllDerivedObjects(0, nullptr, true), 5);
    EXPECT_EQ(Object::FindAllDerivedObjects(7, nullptr, false), 0);
    (void)file4;
}

TEST_F(ObjectCoreInstanceID, AvailabilityAndLoadedIdClearing)
{
    PersistentManagerHooks hooks;
    hooks.isObjectAvailable = [](int id) { return id == 100; };
    Object::Produce(4, 50, kMemBaseObject, kCreateObjectDefault);
    EXPECT_TRUE(Object::IsObjectAvailable(50));
    EXPECT_FALSE(Object::IsObjectAvailable(100)); // no hook yet
    SetPersistentManagerHooks(hooks);
    EXPECT_TRUE(Object::IsObjectAvailable(100));
    EXPECT_FALSE(Object::IsObjectAvailable(102));

    int ids[] = {50, 100, 0, 52};
    LockObjectMap();
    // Zeroes the ids that are in the map and leaves the others. Id 100 stays although the hook
    // calls it available, because being available is not the same as being loaded. The caller
    // holds the lock.
    Object::ClearLoadedInstanceIDs(ids, 4);
    UnlockObjectMap();
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 100);
    EXPECT_EQ(ids[3], 52);
}

TEST_F(ObjectCoreInstanceID, FlagWordKeepsItsFieldsApart)
{
    TestThing* thing = Make<TestThing>();
    // The fifth bit must be dropped: shifted up by 15 it would land on bit 19, which is the
    // persistent flag.
    thing->SetHideFlags(0x1F); // only 4 bits are kept
    thing->SetIsPersistent(true);
    EXPECT_EQ(thing->GetHideFlags(), 0xF);
    EXPECT_EQ(thing->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(thing->GetCachedClassID(), 4);
    // The class id starts at bit 20, the persistent flag is bit 19, the hide flags fill bits 15 to
    // 18 and the memory label lies below them. Without the label the sum is 0x4F8000.
    EXPECT_EQ(thing->GetFlagWord(), (4u << 20) | (1u << 19) | (0xFu << 15) | static_cast<uint32_t>(kMemBaseObject));
    thing->SetHideFlags(0);
    thing->SetIsPersistent(false);
    EXPECT_EQ(thing->GetFlagWord(), (4u << 20) | static_cast<uint32_t>(kMemBaseObject));
}

// Run under ThreadSanitizer: other threads look objects up through the lock while the main thread
// creates and destroys them.
TEST_F(ObjectCoreInstanceID, LockedLookupsFromOtherThreadsWhileTheMainThreadChangesTheMap)
{
    // Filled before the readers start and not changed after, so they can walk it without a lock.
    std::vector<int> stable;
    for (int i = 0; i < 64; ++i)
        stable.push_back(Make<TestThing>()->GetInstanceID());

    std::atomic<bool> stop(false);
    std::atomic<int> misses(0);
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back(
            [&]
            {
                while (!stop.load())
                    for (int id : stable)
                    {
                        Object* object = Object::IDToPointerOrLoadThreadSafe(id);
                        // The object is read after the lookup has returned. That works because the
                        // stable objects are not destroyed while the readers run.
                        if (!object || object->GetInstanceID() != id)
                            ++misses;
                    }
            });
    // Every round adds an entry and removes it again, so the map keeps changing under the readers
    // while the stable ids must stay findable.
    for (int i = 0; i < 2000; ++i)
        DestroySingleObject(Make<TestDerivedThing>());
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(misses.load(), 0);
}

// Run under ThreadSanitizer: the main thread searches the map by class (as a level's completion counts
// its game objects) while the loading thread registers the objects of the next load, growing the map.
TEST_F(ObjectCoreInstanceID, ClassSearchesWhileTheLoadingThreadRegistersObjects)
{
    const int count = 4000;
    const int before = Object::FindObjectsOfType(4, nullptr, false);
    std::atomic<bool> loaded(false);
    std::thread loader(
        [&]
        {
            for (int i = 0; i < count; ++i)
                Object::RegisterInstanceID(
                    Object::Produce(4, 1000 + 2 * i, kMemBaseObject, kCreateObjectFromNonMainThread));
            loaded = true;
        });
    int searches = 0;
    int lastFound = before;
    bool shrank = false;
    // The second condition forces at least one search even if the loader finishes first.
    while (!loaded.load() || searches == 0)
    {
        std::vector<Object*> objects;
        const int found = Object::FindObjectsOfType(4, &objects, false);
        // Objects are only added during the loop, so a smaller count than last time means a search
        // missed entries. The count must also match the vector it filled.
        shrank |= found < lastFound || found != static_cast<int>(objects.size());
        lastFound = found;
        std::vector<int> ids;
        // The result is not checked; the call makes the sorted id search run beside the
        // registrations as well.
        Object::FindAllDerivedObjects(4, &ids, true);
        ++searches;
    }
    loader.join();
    EXPECT_FALSE(shrank) << "a search saw fewer objects than the one before it";
    EXPECT_EQ(Object::FindObjectsOfType(4, nullptr, false), before + count);
}

// Run under ThreadSanitizer: the main thread dereferences ids without the lock (as every PPtr does)
// while the loading thread registers the objects of the next load.
TEST_F(ObjectCoreInstanceID, MainThreadLookupsWhileTheLoadingThreadRegistersObjects)
{
    std::vector<Object*> stable;
    for (int i = 0; i < 64; ++i)
        stable.push_back(Make<TestThing>());
    const int count = 4000;
    const int firstLoaded = 1000;
    std::atomic<bool> loaded(false);
    std::thread loader(
        [&]
        {
            // Registers the even ids from 1000 to 8998.
            for (int i = 0; i < count; ++i)
                Object::RegisterInstanceID(
                    Object::Produce(4, firstLoaded + 2 * i, kMemBaseObject, kCreateObjectFromNonMainThread));
            loaded = true;
        });
    int wrong = 0;
    int passes = 0;
    while (!loaded.load() || passes == 0)
    {
        for (Object* object : stable)
            wrong += Object::IDToPointer(object->GetInstanceID()) != object;
        // A step of 98 keeps to even ids, so each one is registered sooner or later. Null is fine
        // until then, but a found object must already carry the id it was looked up by.
        for (int id = firstLoaded; id < firstLoaded + 2 * count; id += 98)
            if (Object* found = Object::IDToPointer(id))
                wrong += found->GetInstanceID() != id;
        ++passes;
    }
    loader.join();
    EXPECT_EQ(wrong, 0);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(Object::IDToPointer(firstLoaded + 2 * i), nullptr);
}

TEST_F(ObjectCoreInstanceID, OtherThreadsLoadThroughTheThreadedReader)
{
    // Static so that the hook lambda can count without a capture, and therefore set back to 0 on
    // the next line.
    static std::atomic<int> threadedReads;
    threadedReads = 0;
    PersistentManagerHooks hooks;
    hooks.readObject = [](int) -> Object*
    {
        ADD_FAILURE() << "main-thread reader used off the main thread";
        return nullptr;
    };
    hooks.readObjectThreaded = [](int) -> Object*
    {
        ++threadedReads;
        return nullptr;
    };
    SetPersistentManagerHooks(hooks);
    Object* loaded = Object::Produce(4, 60, kMemBaseObject, kCreateObjectDefault);
    Object* results[2] = {};
    // Joined at once, so the results can be read below without further synchronisation.
    std::thread(
        [&]
        {
            results[0] = Object::IDToPointerOrLoadThreadSafe(60);
            results[1] = Object::IDToPointerOrLoadThreadSafe(62);
        })
        .join();
    EXPECT_EQ(results[0], loaded);
    EXPECT_EQ(results[1], nullptr);
    // Id 60 is answered from the map; only 62 goes on to the reader, hence a single read.
    EXPECT_EQ(threadedReads.load(), 1);
}
} // namespace
