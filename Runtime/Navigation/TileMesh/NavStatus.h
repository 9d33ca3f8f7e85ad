#pragma once
// Status words and polygon references of the navigation mesh. Every fallible operation answers a
// status: one top bit (failure, success, in progress) and any of the detail bits. A status is a
// failure when bit 31 is set, so callers may test it as a negative signed value.
#include <cstdint>

typedef uint32_t NavStatus;
// Salt, tile index and polygon index packed by the mesh (dtNavMesh); 0 is never a valid reference.
typedef uint32_t PolyRef;

const NavStatus kNavFailure = 0x80000000u;
const NavStatus kNavSuccess = 0x40000000u;
const NavStatus kNavInProgress = 0x20000000u;
const NavStatus kNavStatusDetailMask = 0x00FFFFFFu;
const NavStatus kNavWrongMagic = 0x00000001u;
const NavStatus kNavWrongVersion = 0x00000002u;
// Also: no free tile slot.
const NavStatus kNavOutOfMemory = 0x00000004u;
const NavStatus kNavInvalidParam = 0x00000008u;
const NavStatus kNavBufferTooSmall = 0x00000010u;
const NavStatus kNavOutOfNodes = 0x00000020u;
const NavStatus kNavPartialResult = 0x00000040u;

inline bool NavSucceeded(NavStatus status)
{
    return (status & kNavSuccess) != 0;
}
inline bool NavFailed(NavStatus status)
{
    return (status & kNavFailure) != 0;
}
inline bool NavInProgress(NavStatus status)
{
    return (status & kNavInProgress) != 0;
}
inline bool NavHasDetail(NavStatus status, NavStatus detail)
{
    return (status & detail) != 0;
}
