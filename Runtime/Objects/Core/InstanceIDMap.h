#pragma once
// The process-wide map from instance id to live object. Changes happen under the object-map lock
// (LockObjectMap); the main thread reads it without the lock.
#include <cstddef>
#include <cstdint>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/Core/LabelledAllocator.h"

class Object;

// Ids are handed out two apart (run-time ones counting down from -12), so the id itself, with its
// bits above the initial table's 17 folded in, puts neighbouring ids in neighbouring even buckets: the
// live objects share cache lines and pages, and an id that is not there (odd, or freed) stops at an
// empty bucket at once. A mixing hash spreads even a small map over the whole 2 MB table.
struct InstanceIDHash
{
    size_t operator()(int instanceID) const
    {
        const uint32_t h = static_cast<uint32_t>(instanceID);
        return h ^ ((h >> 17) << 1);
    }
};

typedef google::dense_hash_map<int, Object*, InstanceIDHash, std::equal_to<int>,
                               LabelledAllocator<std::pair<const int, Object*>, kMemSTL>>
    InstanceIDMap;

enum : int
{
    kInstanceIDMapEmptyKey = -1,
    kInstanceIDMapDeletedKey = -2,
    kInstanceIDMapInitialBuckets = 0x20000,
};

// Null before start-up and after Object::StaticDestroy.
InstanceIDMap* GetInstanceIDMap();
