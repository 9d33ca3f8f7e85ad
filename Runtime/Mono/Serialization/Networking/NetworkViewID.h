#pragma once
// The id that names a network view on every peer. Scene ids come with a loaded scene and carry
// its level prefix; allocated ids come from the batches the server hands out. The unassigned id
// (all zero) names no view. Three 32-bit words, the same as the managed NetworkViewID, so
// bindings copy it unchanged.
//
// Wire form (bit stream, each field's bytes from the least significant, most significant bit
// first): scene ids 0 0 + prefix 4 bits + id 10 bits (16 bits) when id < 1024 and prefix <= 15,
// else 1 0 0 + prefix 15 + id 14 (32 bits); allocated ids 0 1 + id 14 bits, else 1 0 1 + id 29
// bits. The serialized form holds m_ID and m_Type only.
#include <cstdint>
#include <string>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

class BitStream;

struct NetworkViewID
{
    enum Type : uint32_t
    {
        kAllocatedID = 0,
        kSceneID = 1,
    };

    uint32_t levelPrefix = 0; // not serialized
    uint32_t m_ID = 0;
    uint32_t m_Type = kAllocatedID;

    static NetworkViewID GetUnassigned() { return NetworkViewID(); }
    static NetworkViewID SceneID(uint32_t id);
    static NetworkViewID AllocatedID(uint32_t id);

    bool operator==(const NetworkViewID& other) const
    {
        return levelPrefix == other.levelPrefix && m_ID == other.m_ID && m_Type == other.m_Type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }

    // "SceneID: %u Level Prefix: %u" or "AllocatedID: %u".
    std::string ToString() const;

    // False, with nothing written, when the id fits none of the four forms (scene id above 16383 or
    // prefix above 32767; allocated id above 536870911).
    bool Write(BitStream& stream) const;
    // False when the stream holds too few bits; the id is then the unassigned one (some bits may
    // have been read).
    bool Read(BitStream& stream);

    NORVO_DECLARE_SERIALIZE(NetworkViewID)
};
