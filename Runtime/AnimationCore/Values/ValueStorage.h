/*
 * Maps a value's kind code to the typed array that stores it, with kStorageCount there to size
 * tables indexed by the result.
 */
#pragma once
// Private to the value-array sources: which typed array a kind code lives in.
#include <cstdint>

#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace kinemo
{
enum StorageKind
{
    kStorageBool,
    kStorageInt,
    kStorageFloat,
    kStoragePosition,
    kStorageQuaternion,
    kStorageScale,
    kStorageCount,
    // Not a valid index into a table of kStorageCount entries, so test for it first.
    kStorageNone = kStorageCount
};

inline StorageKind StorageOf(uint32_t kind)
{
    switch (kind)
    {
    case kBoolValue:
    case kTriggerValue:
        return kStorageBool;
    case kIntValue:
        return kStorageInt;
    case kFloatValue:
        return kStorageFloat;
    case kPositionValue:
        return kStoragePosition;
    case kQuaternionValue:
        return kStorageQuaternion;
    case kScaleValue:
        return kStorageScale;
    default:
        return kStorageNone;
    }
}
} // namespace kinemo
