#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/InstanceIDMap.h"

namespace
{
Object* FakeObject(int id)
{
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(0x1000 + static_cast<uint32_t>(id)));
}

// Every id the reference ever held is looked up: erased ones must miss, live ones must hit, and the
// table iterates over exactly the live ones.
void ExpectSameAs(const InstanceIDMap& map, const std::map<int, Object*>& reference, const std::vector<int>& used)
{
    ASSERT_EQ(map.size(), reference.size());
    for (int id : used)
    {
        auto it = reference.find(id);
        EXPECT_EQ(map.Lookup(id), it == reference.end() ? nullptr : it->second) << "id " << id;
        EXPECT_EQ(map.find(id) != map.end(), it != reference.end()) << "id " << id;
    }
    std::map<int, Object*> iterated;
    for (const InstanceIDMap::value_type& entry : map)
        iterated.insert(entry);
    EXPECT_EQ(iterated, reference);
}

struct TableCase
{
    const char* name;
    size_t buckets;
    int idStep; // ids this far apart; multiples of the bucket count all start in one bucket
    int idCount;
};

class InstanceIDMapTable : public ::testing::TestWithParam<TableCase>
{
};

// Insert all, erase a pseudo-random half in a pseudo-random order, insert some back, with runs of
// colliding ids that wrap around the table's end, then grow past the first size.
TEST_P(InstanceIDMapTable, ErasingKeepsEveryOtherEntryReachable)
{
    const TableCase& c = GetParam();
    InstanceIDMap map(c.buckets);
    std::map<int, Object*> reference;
    std::vector<int> used;
    for (int i = 0; i < c.idCount; ++i)
    {
        const int id = -12 - i * c.idStep;
        used.push_back(id);
        EXPECT_TRUE(map.insert(InstanceIDMap::value_type(id, FakeObject(id))).second);
        reference[id] = FakeObject(id);
    }
    ExpectSameAs(map, reference, used);
    uint32_t state = 777;
    for (int round = 0; round < c.idCount; ++round)
    {
        state = state * 1664525u + 1013904223u;
        const int id = used[(state >> 8) % used.size()];
        if ((state >> 4) & 3)
        {
            auto it = map.find(id);
            if (it != map.end())
                map.erase(it);
            reference.erase(id);
        }
        else
        {
            map.insert(InstanceIDMap::value_type(id, FakeObject(id)));
            reference.emplace(id, FakeObject(id));
        }
        if (round % 7 == 0)
            ExpectSameAs(map, reference, used);
    }
    ExpectSameAs(map, reference, used);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceIDMapTable,
                         ::testing::Values(TableCase{"Neighbours", 64, 2, 30}, TableCase{"AllInOneBucket", 64, 64, 30},
                                           TableCase{"RunsOfFour", 64, 16, 30}, TableCase{"GrowsManyTimes", 4, 2, 300},
                                           TableCase{"CollidingWhileGrowing", 4, 128, 200}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(InstanceIDMapTableEdges, KeepsTheFirstEntryAndRefusesTheEmptyKey)
{
    InstanceIDMap map(8);
    EXPECT_TRUE(map.insert(InstanceIDMap::value_type(-12, FakeObject(1))).second);
    EXPECT_FALSE(map.insert(InstanceIDMap::value_type(-12, FakeObject(2))).second);
    EXPECT_EQ(map.Lookup(-12), FakeObject(1));
    EXPECT_FALSE(map.insert(InstanceIDMap::value_type(kInstanceIDMapEmptyKey, FakeObject(3))).second);
    EXPECT_EQ(map.Lookup(kInstanceIDMapEmptyKey), nullptr);
    EXPECT_EQ(map.find(kInstanceIDMapEmptyKey), map.end());
    EXPECT_EQ(map.size(), 1u);
    map.erase(map.end()); // nothing
    EXPECT_EQ(map.size(), 1u);
}

// Also run under ThreadSanitizer: this thread looks ids up without the lock while another thread, one
// change at a time under a lock, inserts and erases around them and grows the table many times over.
// Every lookup must answer as some moment of the changes would: the ids that stay are always found
// with their object, ids never inserted never are.
TEST(InstanceIDMapTableEdges, LookupsBesideChangesOnAnotherThreadSeeWholeChanges)
{
    SetMainThreadID();
    InstanceIDMap map(4);
    std::mutex lock;
    std::vector<int> stay;
    for (int id = 2; id <= 64; id += 2)
    {
        map.insert(InstanceIDMap::value_type(id, FakeObject(id)));
        stay.push_back(id);
    }
    std::atomic<bool> done(false);
    std::thread changer(
        [&]
        {
            for (int id = 1000; id < 1000 + 2 * 6000; id += 2)
            {
                std::lock_guard<std::mutex> guard(lock);
                map.insert(InstanceIDMap::value_type(id, FakeObject(id)));
                if (id % 3 == 0)
                    map.erase(map.find(id - 6));
            }
            done = true;
        });
    int wrong = 0;
    int passes = 0;
    while (!done.load() || passes == 0)
    {
        for (int id : stay)
            wrong += map.Lookup(id) != FakeObject(id);
        for (int id = 1001; id < 1000 + 2 * 6000; id += 194)
            wrong += map.Lookup(id) != nullptr;
        for (int id = 1000; id < 1000 + 2 * 6000; id += 202)
        {
            Object* found = map.Lookup(id);
            wrong += found != nullptr && found != FakeObject(id);
        }
        ++passes;
    }
    changer.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(map.bucket_count(), 8192u);
    // A change made here frees the outgrown tables; the map stays whole.
    map.insert(InstanceIDMap::value_type(-2, FakeObject(-2)));
    for (int id : stay)
        EXPECT_EQ(map.Lookup(id), FakeObject(id));
}
} // namespace
