#pragma once
// The actor group a game object's message mask asks for. Scripts set bit 1 when they handle
// "OnCollisionStay" and bit 2 for "OnCollisionEnter" or "OnCollisionExit"; the physics manager
// reports touches per pair of these groups (0 none, 1 start and end, 2 persisting as well).
#include <cstdint>

inline uint16_t ActorGroupForMessageMask(uint32_t mask)
{
    const uint32_t kHandlesCollisionStay = 0x1;
    const uint32_t kHandlesCollisionEnterExit = 0x2;
    if (mask & kHandlesCollisionStay)
        return 2;
    if (mask & kHandlesCollisionEnterExit)
        return 1;
    return 0;
}
