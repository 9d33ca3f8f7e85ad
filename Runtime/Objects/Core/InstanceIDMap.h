#pragma once
// The process-wide map from instance id to live object. Changes happen under the object-map lock
// (LockObjectMap); the main thread reads it without the lock.
#include <cstddef>
#include <cstdint>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/Core/LabelledAllocator.h"

class Object;

// Robert Jenkins' 32-bit integer hash of the id taken as unsigned.
struct InstanceIDHash
{
    size_t operator()(int instanceID) const
    {
        uint32_t h = static_cast<uint32_t>(instanceID);
        h = (h + 0x7ed55d16u) + (h << 12);
        h = (h ^ 0xc761c23cu) ^ (h >> 19);
        h = (h + 0x165667b1u) + (h << 5);
        h = (h + 0xd3a2646cu) ^ (h << 9);
        h = (h + 0xfd7046c5u) + (h << 3);
        h = (h ^ 0xb55a4f09u) ^ (h >> 16);
        return h;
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
