#include "Runtime/ParticleSystems/Collision/ParticleCollisionCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
const uint64_t kSeed = (0xDEADBEEFull << 32) | 0x186726FEull;
// A cell size of 0 or below would divide by zero.
const float kMinCellSize = 1e-4f;

// floor(value) as a 32-bit integer, saturated. Exact without a call to floor: truncating a float
// in range is exact, and one step down corrects negative fractions.
inline int32_t FloorSaturated(float value)
{
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value < -2147483648.0f)
        return INT_MIN;
    const int32_t truncated = static_cast<int32_t>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

inline ParticleCollisionCache::Cell CellOfPosition(const Vector3f& position, float cellSize)
{
    const float s = cellSize > kMinCellSize ? cellSize : kMinCellSize;
    return {FloorSaturated(position.x / s), FloorSaturated(position.y / (4.0f * s)), FloorSaturated(position.z / s)};
}

inline int FaceOfDirection(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

// MurmurHash64A of the cell's 12 little-endian bytes, unrolled for that length: one block (x low, y
// high) and a 4-byte tail (z). The tests hold it to the general function.
inline uint64_t HashCell(const ParticleCollisionCache::Cell& cell)
{
    const uint64_t m = 0xC6A4A7935BD1E995ull;
    const int r = 47;
    uint64_t h = kSeed ^ (12ull * m);
    uint64_t k = static_cast<uint64_t>(static_cast<uint32_t>(cell.x)) |
                 (static_cast<uint64_t>(static_cast<uint32_t>(cell.y)) << 32);
    k *= m;
    k ^= k >> r;
    k *= m;
    h ^= k;
    h *= m;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(cell.z));
    h *= m;
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

inline uint64_t KeyOfCell(const ParticleCollisionCache::Cell& cell, int face)
{
    return HashCell(cell) ^ static_cast<uint64_t>(static_cast<uint32_t>(face));
}

// False for a position that cannot be stored: not finite, or keyed like the table's empty slots.
inline bool MakeKey(const Vector3f& position, const Vector3f& direction, float cellSize, uint64_t emptyKey,
                    uint64_t& key)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    key = KeyOfCell(CellOfPosition(position, cellSize), FaceOfDirection(direction));
    return key != emptyKey;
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
    return CellOfPosition(position, cellSize);
}

int ParticleCollisionCache::FaceOf(const Vector3f& direction)
{
    return FaceOfDirection(direction);
}

uint64_t ParticleCollisionCache::KeyOf(const Cell& cell, int face)
{
    return KeyOfCell(cell, face);
}

bool ParticleCollisionCache::Insert(const Vector3f& position, const Vector3f& direction, const float plane[4],
                                    int32_t first, int32_t second, float cellSize)
{
    uint64_t key;
    if (!MakeKey(position, direction, cellSize, m_EmptyKey, key))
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
    if (!MakeKey(position, direction, cellSize, m_EmptyKey, key))
        return false;
    const auto found = m_Table.find(key);
    if (found == m_Table.end())
        return false;
    std::memcpy(plane, found->second.plane, sizeof(found->second.plane));
    first = found->second.first;
    second = found->second.second;
    return true;
}

void ParticleCollisionCache::LookupBatch(const Vector3f* positions, const Vector3f* directions, size_t n,
                                         float cellSize, const ParticleCollisionCacheEntry** entries) const
{
    // The keys first, in a loop of independent steps, then the table: each lookup's arithmetic then
    // overlaps its neighbours' instead of waiting on the one before.
    uint64_t keys[kLookupBatch];
    bool storable[kLookupBatch];
    for (size_t begin = 0; begin < n; begin += kLookupBatch)
    {
        const size_t end = std::min(n, begin + kLookupBatch);
        for (size_t i = begin; i < end; ++i)
            storable[i - begin] = MakeKey(positions[i], directions[i], cellSize, m_EmptyKey, keys[i - begin]);
        for (size_t i = begin; i < end; ++i)
        {
            entries[i] = nullptr;
            if (!storable[i - begin])
                continue;
            const auto found = m_Table.find(keys[i - begin]);
            if (found != m_Table.end())
                entries[i] = &found->second;
        }
    }
}
