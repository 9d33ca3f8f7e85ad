#include "Runtime/ParticleSystems/Collision/ParticleCollisionCache.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline float ClampedCellSize(float cellSize)
{
    return cellSize > kMinCellSize ? cellSize : kMinCellSize;
}

inline ParticleCollisionCache::Cell CellOfPosition(const Vector3f& position, float cellSize)
{
    const float s = ClampedCellSize(cellSize);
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

// The cells, faces and finiteness of a block of positions and directions, side by side.
struct BlockCells
{
    int32_t x[ParticleCollisionCache::kLookupBatch];
    int32_t y[ParticleCollisionCache::kLookupBatch];
    int32_t z[ParticleCollisionCache::kLookupBatch];
    int32_t face[ParticleCollisionCache::kLookupBatch];
    int32_t finite[ParticleCollisionCache::kLookupBatch]; // all bits set when finite
};

inline void CellsOneByOne(const Vector3f* positions, const Vector3f* directions, size_t begin, size_t end,
                          float cellSize, BlockCells& out)
{
    for (size_t k = begin; k < end; ++k)
    {
        const Vector3f& p = positions[k];
        const ParticleCollisionCache::Cell cell = CellOfPosition(p, cellSize);
        out.x[k] = cell.x;
        out.y[k] = cell.y;
        out.z[k] = cell.z;
        out.face[k] = FaceOfDirection(directions[k]);
        out.finite[k] = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) ? -1 : 0;
    }
}

#if defined(__SSE2__)
inline __m128 Select(__m128 mask, __m128 ifSet, __m128 ifClear)
{
    return _mm_or_ps(_mm_and_ps(mask, ifSet), _mm_andnot_ps(mask, ifClear));
}

inline __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear)
{
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// Four vectors, 48 packed bytes, as their x, y and z lanes.
inline void LoadFour(const Vector3f* v, __m128& x, __m128& y, __m128& z)
{
    const float* f = &v->x;
    const __m128 a = _mm_loadu_ps(f);                                  // x0 y0 z0 x1
    const __m128 b = _mm_loadu_ps(f + 4);                              // y1 z1 x2 y2
    const __m128 c = _mm_loadu_ps(f + 8);                              // z2 x3 y3 z3
    const __m128 xy01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 3, 0)); // x0 x1 y1 y1
    const __m128 xy23 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 1, 3, 2)); // x2 y2 x3 y3
    x = _mm_shuffle_ps(xy01, xy23, _MM_SHUFFLE(2, 0, 1, 0));           // x0 x1 x2 x3
    const __m128 y01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1));  // y0 y0 y1 y1
    y = _mm_shuffle_ps(y01, xy23, _MM_SHUFFLE(3, 1, 2, 0));            // y0 y1 y2 y3
    const __m128 z01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2));  // z0 z0 z1 z1
    const __m128 z23 = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0));  // z2 z2 z3 z3
    z = _mm_shuffle_ps(z01, z23, _MM_SHUFFLE(2, 0, 2, 0));             // z0 z1 z2 z3
}

// floor(q) as 32-bit integers, saturated: the values FloorSaturated gives one by one.
inline __m128i FloorSaturatedFour(__m128 q)
{
    __m128i floored = _mm_cvttps_epi32(q);
    // Truncation rounds negative fractions up: one step down where the truncated value is above.
    floored = _mm_add_epi32(floored, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(floored), q)));
    floored = Select(_mm_castps_si128(_mm_cmpge_ps(q, _mm_set1_ps(2147483647.0f))), _mm_set1_epi32(INT_MAX), floored);
    return Select(_mm_castps_si128(_mm_cmplt_ps(q, _mm_set1_ps(-2147483648.0f))), _mm_set1_epi32(INT_MIN), floored);
}

// The face of each of four directions, as FaceOfDirection picks it.
inline __m128i FaceFour(__m128 x, __m128 y, __m128 z)
{
    const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 ax = _mm_and_ps(x, noSign), ay = _mm_and_ps(y, noSign), az = _mm_and_ps(z, noSign);
    const __m128 zero = _mm_setzero_ps();
    // Faces 1, 3 and 5 less one where the component is positive.
    const __m128i xFace = _mm_add_epi32(_mm_set1_epi32(1), _mm_castps_si128(_mm_cmpgt_ps(x, zero)));
    const __m128i yFace = _mm_add_epi32(_mm_set1_epi32(3), _mm_castps_si128(_mm_cmpgt_ps(y, zero)));
    const __m128i zFace = _mm_add_epi32(_mm_set1_epi32(5), _mm_castps_si128(_mm_cmpgt_ps(z, zero)));
    const __m128 alongX = _mm_and_ps(_mm_cmpge_ps(ax, ay), _mm_cmpge_ps(ax, az));
    const __m128 alongY = _mm_cmpge_ps(ay, az);
    return Select(_mm_castps_si128(alongX), xFace, Select(_mm_castps_si128(alongY), yFace, zFace));
}

void CellsOfBlock(const Vector3f* positions, const Vector3f* directions, size_t n, float cellSize, BlockCells& out)
{
    const float s = ClampedCellSize(cellSize);
    const __m128 wide = _mm_set1_ps(s), tall = _mm_set1_ps(4.0f * s);
    const __m128 largest = _mm_set1_ps(FLT_MAX);
    const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    size_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        __m128 x, y, z;
        LoadFour(positions + k, x, y, z);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.x + k), FloorSaturatedFour(_mm_div_ps(x, wide)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.y + k), FloorSaturatedFour(_mm_div_ps(y, tall)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.z + k), FloorSaturatedFour(_mm_div_ps(z, wide)));
        // Finite: a magnitude no larger than the largest float (false for NaN).
        const __m128 finite = _mm_and_ps(
            _mm_and_ps(_mm_cmple_ps(_mm_and_ps(x, noSign), largest), _mm_cmple_ps(_mm_and_ps(y, noSign), largest)),
            _mm_cmple_ps(_mm_and_ps(z, noSign), largest));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.finite + k), _mm_castps_si128(finite));
        LoadFour(directions + k, x, y, z);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.face + k), FaceFour(x, y, z));
    }
    CellsOneByOne(positions, directions, k, n, cellSize, out);
}
#else
void CellsOfBlock(const Vector3f* positions, const Vector3f* directions, size_t n, float cellSize, BlockCells& out)
{
    CellsOneByOne(positions, directions, 0, n, cellSize, out);
}
#endif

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
    m_Table.max_load_factor(0.25f);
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
    if (m_Table.empty())
    {
        std::fill(entries, entries + n, nullptr);
        return;
    }
    // Block by block, each step a loop of independent iterations: the cells side by side, the keys,
    // then a fetch of the first bucket each probe reads, then the probes, which find it at hand.
    const size_t lastBucket = m_Table.bucket_count() - 1;
    const Table::hasher hash = m_Table.hash_funct();
    BlockCells cells;
    uint64_t keys[kLookupBatch];
    bool storable[kLookupBatch];
    for (size_t begin = 0; begin < n; begin += kLookupBatch)
    {
        const size_t count = std::min(n - begin, kLookupBatch);
        CellsOfBlock(positions + begin, directions + begin, count, cellSize, cells);
        for (size_t k = 0; k < count; ++k)
        {
            keys[k] = KeyOfCell({cells.x[k], cells.y[k], cells.z[k]}, cells.face[k]);
            storable[k] = (cells.finite[k] != 0) & (keys[k] != m_EmptyKey);
        }
        // Both ends of the bucket: an entry may straddle two cache lines.
        for (size_t k = 0; k < count; ++k)
        {
            const char* bucket = reinterpret_cast<const char*>(&*m_Table.begin(hash(keys[k]) & lastBucket));
            __builtin_prefetch(bucket);
            __builtin_prefetch(bucket + sizeof(Table::value_type) - 1);
        }
        // A particle keyed like the one before it has its answer already.
        uint64_t previousKey = m_EmptyKey;
        const ParticleCollisionCacheEntry* previous = nullptr;
        for (size_t k = 0; k < count; ++k)
        {
            const ParticleCollisionCacheEntry*& entry = entries[begin + k];
            entry = nullptr;
            if (!storable[k])
                continue;
            if (keys[k] != previousKey)
            {
                const auto found = m_Table.find(keys[k]);
                previous = found != m_Table.end() ? &found->second : nullptr;
                previousKey = keys[k];
            }
            entry = previous;
        }
    }
}
