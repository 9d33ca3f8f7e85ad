#pragma once
// The managed NetworkMessageInfo as script methods receive it: time stamp (seconds), sender index, the
// view id's three words.
#include <cstdint>

struct ManagedMessageInfo
{
    double timestamp;
    int32_t sender;
    uint32_t viewID[3];
};
static_assert(sizeof(ManagedMessageInfo) == 24, "the managed NetworkMessageInfo is 24 bytes");
