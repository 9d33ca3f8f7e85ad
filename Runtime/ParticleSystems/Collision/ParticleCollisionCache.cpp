#include "Runtime/ParticleSystems/Collision/ParticleCollisionCache.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "Runtime/ParticleSystems/Collision/MurmurHash64A.h"

namespace
{
const uint64_t kSeed = (0xDEADBEEFull << 32) | 0x186726FEull;
// A cell size of 0 or below would divide by zero.
const float kMinCellSize = 1e-4f;

int32_t Saturate(float floored)
{
    if (floored >= 2147483647.0f)
        return INT_MAX;
    if (floored < -2147483648.0f)
        return INT_MIN;
    return static_cast<int32_t>(floored);
}

uint64_t HashCell(const ParticleCollisionCache::Cell& cell)
{
    uint8_t bytes[12];
    const int32_t values[3] = {cell.x, cell.y, cell.z};
    for (int v = 0; v < 3; ++v)
    {
        const uint32_t u = static_cast<uint32_t>(values[v]);
        for (int i = 0; i < 4; ++i)
            bytes[v * 4 + i] = static_cast<uint8_t>(u >> (8 * i));
    }
    return MurmurHash64A(bytes, sizeof(bytes), kSeed);
}
} // namespace

ParticleCollisionCache::ParticleCollisionCache() : m_EmptyKey(HashCell(Cell{INT_MAX, INT_MAX, INT_MAX}))
{
    // No deleted key: the cache never erases, and one equal to a real cell's key would make that
    // cell unstorable.
    m_Table.set_empty_key(m_EmptyKey);
}

ParticleCollisionCache::Cell ParticleCollisionCache::CellOf(const Vector3f& position, float cellSize)
{
    const float s = cellSize > kMinCellSize ? cellSize : kMinCellSize;
    return Cell{Saturate(std::floor(position.x / s)), Saturate(std::floor(position.y / (4.0f * s))),
                Saturate(std::floor(position.z / s))};
}

int ParticleCollisionCache::FaceOf(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t ParticleCollisionCache::KeyOf(const Cell& cell, int face)
{
    return HashCell(cell) ^ static_cast<uint64_t>(static_cast<uint32_t>(face));
}

bool ParticleCollisionCache::MakeKey(const Vector3f& position, const Vector3f& direction, float cellSize,
                                     uint64_t& key) const
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    key = KeyOf(CellOf(position, cellSize), FaceOf(direction));
    return key != m_EmptyKey;
}

bool ParticleCollisionCache::Insert(const Vector3f& position, const Vector3f& direction, const float plane[4],
                                    int32_t first, int32_t second, float cellSize)
{
    uint64_t key;
    if (!MakeKey(position, direction, cellSize, key))
        return false;
    ParticleCollisionCacheEntry& entry = m_Table[key];
    entry.key = key;
    std::memcpy(entry.plane, plane, sizeof(entry.plane));
    entry.first = first;
    entry.second = second;
    return true;
}

bool ParticleCollisionCache::Lookup(const Vector3f& position, const Vector3f& direction, float plane[4], int32_t& first,
                                    int32_t& second, float cellSize) const
{
    uint64_t key;
    if (!MakeKey(position, direction, cellSize, key))
        return false;
    const auto found = m_Table.find(key);
    if (found == m_Table.end())
        return false;
    std::memcpy(plane, found->second.plane, sizeof(found->second.plane));
    first = found->second.first;
    second = found->second.second;
    return true;
}
