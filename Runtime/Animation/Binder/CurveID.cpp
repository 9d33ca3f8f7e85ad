#include "Runtime/Animation/Binder/CurveID.h"

#include <cstring>

namespace
{
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const char* c = text; *c; ++c)
    {
        // Bytes count as signed, as the stored hashes were made that way.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
        h &= ~g;
    }
    return h;
}
} // namespace

bool CurveID::operator==(const CurveID& other) const
{
    return hash == other.hash && classID == other.classID && scriptInstanceID == other.scriptInstanceID &&
           std::strcmp(path, other.path) == 0 && std::strcmp(attribute, other.attribute) == 0;
}

uint32_t HashCurveID(const char* path, const char* attribute)
{
    const uint32_t pathPart = (path && *path) ? (ElfHash(path) ^ 4u) : 4u;
    const uint32_t hash = pathPart ^ ElfHash(attribute ? attribute : "");
    // 0 and 1 mark empty and deleted buckets.
    return hash <= 1 ? 2 : hash;
}

CurveIDMap::CurveIDMap(int expectedCount)
{
    if (expectedCount > 0)
        m_Map.reserve(static_cast<size_t>(expectedCount));
}

int CurveIDMap::Insert(const CurveID& id)
{
    const int next = GetCount();
    return m_Map.emplace(id, next).first->second;
}

int CurveIDMap::Find(const CurveID& id) const
{
    auto it = m_Map.find(id);
    return it == m_Map.end() ? -1 : it->second;
}
