/*
 * Checks the hash behind the collision cache, the way positions and directions become a cell and a
 * face, and the storing and finding of planes under those keys. The static functions are tested
 * first, so a failure there explains later failures in the cache itself. Cache tests insert a
 * plane with two integers under a position, direction and cell size, then look it up with other
 * positions and directions that should or should not share the key. The batch test takes the
 * single lookup as its reference.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/ParticleSystems/Collision/MurmurHash64A.h"
#include "Runtime/ParticleSystems/Collision/ParticleCollisionCache.h"

namespace
{
// Uses a cell size of 1, so cells are 1 wide in x and z and 4 high in y. The position is streamed
// because many cases share one test body.
void ExpectCell(const Vector3f& p, int x, int y, int z)
{
    const ParticleCollisionCache::Cell c = ParticleCollisionCache::CellOf(p, 1.0f);
    EXPECT_EQ(c.x, x) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(c.y, y) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(c.z, z) << p.x << " " << p.y << " " << p.z;
}
} // namespace

TEST(ParticleCollisionCache, MurmurHash64AMatchesAnIndependentReference)
{
    // Reference values from a separate implementation of the published algorithm.
    EXPECT_EQ(MurmurHash64A("", 0, 0), 0u);
    EXPECT_EQ(MurmurHash64A("hello", 5, 0), 0x1e68d17c457bf117ull);
    const char* fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(MurmurHash64A(fox, std::strlen(fox), 0x1234), 0xf38241f13ae451dfull);
    EXPECT_EQ(ParticleCollisionCache::KeyOf({0, 0, 0}, 0), 0x463564b6713e957bull);
    EXPECT_EQ(ParticleCollisionCache::KeyOf({0, 1, 0}, 0), 0x9ece4a921aebc2abull);
    // The face is XORed into the key after hashing, so the low byte 0xab becomes 0xa8 for face 3
    // and the high bits stay the same.
    EXPECT_EQ(ParticleCollisionCache::KeyOf({0, 1, 0}, 3), 0x9ece4a921aebc2abull ^ 3u) << "face in the low word";

    // The key's own hash of a cell is the general function over the cell's 12 little-endian bytes.
    const uint64_t seed = (0xDEADBEEFull << 32) | 0x186726FEull;
    // The extremes and negative values show that each coordinate is hashed by its full 32-bit
    // pattern, sign bit included.
    const ParticleCollisionCache::Cell cells[] = {
        {0, 0, 0}, {1, -1, 2}, {-7, 123456, -98765}, {INT_MAX, INT_MIN, INT_MAX}, {INT_MIN, 0, -1}};
    for (const ParticleCollisionCache::Cell& cell : cells)
    {
        uint8_t bytes[12];
        const int32_t values[3] = {cell.x, cell.y, cell.z};
        // Shifting the unsigned value gives little-endian bytes on any host: -7 is 0xFFFFFFF9 and
        // is laid out as F9 FF FF FF.
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 4; ++i)
                bytes[v * 4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(values[v]) >> (8 * i));
        EXPECT_EQ(ParticleCollisionCache::KeyOf(cell, 0), MurmurHash64A(bytes, sizeof(bytes), seed))
            << cell.x << " " << cell.y << " " << cell.z;
    }
}

TEST(ParticleCollisionCache, CellsAreFourTimesAsTallAsWide)
{
    // 3.9 / 4 is 0.975, which floors to 0, while the 4.0 below starts row 1.
    ExpectCell(Vector3f(0.5f, 3.9f, 0.5f), 0, 0, 0);
    ExpectCell(Vector3f(0.9f, 0.1f, 0.9f), 0, 0, 0);
    ExpectCell(Vector3f(0.5f, 4.0f, 0.5f), 0, 1, 0);
    // Coordinates are floored, not truncated. Truncation would give 0 here and merge the cells on
    // both sides of zero.
    ExpectCell(Vector3f(-0.1f, 0.0f, 0.0f), -1, 0, 0);
    // Values beyond the int range saturate, as converting them directly to int would be undefined.
    // -1e20 / 4 is still far below INT_MIN.
    ExpectCell(Vector3f(1e20f, -1e20f, 0.0f), INT_MAX, INT_MIN, 0);
    // Whole and fractional values either side of zero and near the saturation ends.
    ExpectCell(Vector3f(-1.0f, -4.0f, -2.5f), -1, -1, -3);
    ExpectCell(Vector3f(2.0f, 8.0f, 1e-30f), 2, 2, 0);
    // The tiniest negative value still belongs to cell -1, but negative zero belongs to 0.
    // 2147483520 is the largest float below 2^31, so it must convert exactly and not saturate.
    ExpectCell(Vector3f(-1e-30f, -0.0f, 2147483520.0f), -1, 0, 2147483520);
    // -2^31 is exactly INT_MIN and fits. The next float below it, -2147483904, has to saturate to
    // the same cell.
    ExpectCell(Vector3f(-2147483648.0f, 0.0f, -2147483904.0f), INT_MIN, 0, INT_MIN);
}

// The face is twice the index of the largest absolute component, plus one when that component is
// not positive. (0, -2, 1) has y as its main axis and gives 2 + 1 = 3. The zero vector ties on all
// axes, goes to x, and gives 1 since 0 is not positive.
TEST(ParticleCollisionCache, FacesFollowTheMainAxisWithTiesToXThenY)
{
    EXPECT_EQ(ParticleCollisionCache::FaceOf(Vector3f(1, 1, 0)), 0);
    EXPECT_EQ(ParticleCollisionCache::FaceOf(Vector3f(1, -1, 0)), 0);
    EXPECT_EQ(ParticleCollisionCache::FaceOf(Vector3f(-1, 0, 0)), 1);
    EXPECT_EQ(ParticleCollisionCache::FaceOf(Vector3f(0, 0, 0)), 1);
    EXPECT_EQ(ParticleCollisionCache::FaceOf(Vector3f(0, -2, 1)), 3);
    EXPECT_EQ(ParticleCollisionCache::FaceOf(Vector3f(0, 1, -2)), 5);
}

TEST(ParticleCollisionCache, ASecondInsertWinsAndFacesKeepApart)
{
    ParticleCollisionCache cache;
    const float a[4] = {0, 1, 0, 0}, b[4] = {1, 0, 0, -2};
    const Vector3f p(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(cache.Insert(p, Vector3f(0, -1, 0), a, 1, 2, 1.0f));
    // Same cell and same face 3 as the insert above, so this replaces the plane and both integers.
    // The next insert differs only in its face, 0, which is why the size ends at 2 and not 3.
    EXPECT_TRUE(cache.Insert(p, Vector3f(0, -1, 0), b, 3, 4, 1.0f));
    EXPECT_TRUE(cache.Insert(p, Vector3f(1, 0, 0), a, 5, 6, 1.0f));
    EXPECT_EQ(cache.Size(), 2u);
    float plane[4];
    int32_t first = 0, second = 0;
    // Another point of cell (0, 0, 0), and a longer direction with the same main axis: only the
    // cell and the face select the entry.
    ASSERT_TRUE(cache.Lookup(Vector3f(0.9f, 3.0f, 0.1f), Vector3f(0, -5, 0), plane, first, second, 1.0f));
    EXPECT_EQ(std::memcmp(plane, b, sizeof(plane)), 0);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    // Cell (0, 0, 0) with face 0 would be sparsehash's usual deleted key; it is stored like any other.
    ASSERT_TRUE(cache.Lookup(p, Vector3f(1, 0, 0), plane, first, second, 1.0f));
    EXPECT_EQ(first, 5);
}

TEST(ParticleCollisionCache, AMissOrAnUnstorablePositionWritesNothing)
{
    ParticleCollisionCache cache;
    const float a[4] = {0, 1, 0, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(cache.Insert(Vector3f(nan, 0, 0), Vector3f(1, 0, 0), a, 1, 1, 1.0f));
    EXPECT_FALSE(cache.Insert(Vector3f(0, inf, 0), Vector3f(1, 0, 0), a, 1, 1, 1.0f));
    // Each coordinate saturates to INT_MAX, y too because 3e10 / 4 is 7.5e9. Insert refuses this
    // cell, since an empty slot could not be told from it.
    EXPECT_FALSE(cache.Insert(Vector3f(3e9f, 3e10f, 3e9f), Vector3f(1, 0, 0), a, 1, 1, 1.0f)) << "the empty key";
    EXPECT_EQ(cache.Size(), 0u);

    // Marker values that no insert uses, so a lookup that wrote its outputs before finding the
    // entry would show up.
    float plane[4] = {7, 7, 7, 7};
    int32_t first = 9, second = 9;
    EXPECT_FALSE(cache.Lookup(Vector3f(0, 0, 0), Vector3f(1, 0, 0), plane, first, second, 1.0f));
    EXPECT_FALSE(cache.Lookup(Vector3f(nan, 0, 0), Vector3f(1, 0, 0), plane, first, second, 1.0f));
    EXPECT_EQ(plane[0], 7.0f);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(second, 9);
}

TEST(ParticleCollisionCache, ACellSizeOfZeroOrBelowIsClampedNotDividedBy)
{
    ParticleCollisionCache cache;
    const float a[4] = {0, 1, 0, 0};
    // Without the clamp, 1 / 0 would give infinity instead of a usable cell. The lookup passes the
    // same size as the insert, because the size takes part in choosing the cell.
    for (float size : {0.0f, -1.0f})
    {
        EXPECT_TRUE(cache.Insert(Vector3f(1, 2, 3), Vector3f(0, 1, 0), a, 1, 2, size));
        float plane[4];
        int32_t first = 0, second = 0;
        EXPECT_TRUE(cache.Lookup(Vector3f(1, 2, 3), Vector3f(0, 1, 0), plane, first, second, size));
    }
}

TEST(ParticleCollisionCache, ABatchAnswersEveryPositionAsItsOwnLookupDoes)
{
    ParticleCollisionCache cache;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Cells either side of zero, on and just off their edges, and at the saturation ends; each stored
    // under its own payload, some under two faces.
    const Vector3f stored[] = {{0.2f, 0.2f, 0.2f},     {-0.3f, -1.0f, 2.6f},
                               {5.0f, 9.0f, -0.1f},    {1e20f, 0.0f, -1e20f},
                               {-0.5f, -2.0f, -0.5f},  {0.5f, 2.0f, 0.49999997f},
                               {-1e-30f, -0.0f, 7.0f}, {-2147483648.0f, 0.0f, 1073741760.0f}};
    const int storedCount = sizeof(stored) / sizeof(stored[0]);
    // Every position goes in under face 3, and the even ones also under face 0. The payloads 10 +
    // i and 30 + i tell the two faces apart, so a batch that mixed them up is caught.
    for (int i = 0; i < storedCount; ++i)
    {
        const float plane[4] = {float(i), 1, 0, 0};
        ASSERT_TRUE(cache.Insert(stored[i], Vector3f(0, -1, 0), plane, 10 + i, 20 + i, 0.5f));
        if (i % 2 == 0)
        {
            ASSERT_TRUE(cache.Insert(stored[i], Vector3f(2, 1, 0), plane, 30 + i, 40 + i, 0.5f));
        }
    }

    // The stored positions and their neighbours across cell edges, positions that are never stored,
    // in runs of one key, keys that come back after others and faces changing within a cell; longer
    // than one block of the batch and not a whole number of its steps.
    std::vector<Vector3f> probes(stored, stored + storedCount);
    // At size 0.5 cells are 0.5 wide and 2 high. (0.4, 1.9, 0.1) shares cell (0, 0, 0) with the
    // first stored position, while x = -0.50000006 falls just past the edge into cell -2, next to
    // the stored -1.
    const Vector3f others[] = {{0.4f, 1.9f, 0.1f},       {0.6f, 0.2f, 0.2f},   {-0.50000006f, -2.0f, -0.5f},
                               {0.5f, 1.9999999f, 0.5f}, {5.2f, 8.5f, -0.01f}, {nan, 0.0f, 0.0f},
                               {0.0f, inf, 0.0f},        {3e9f, 3e10f, 3e9f},  {-0.0f, 0.0f, 0.0f}};
    probes.insert(probes.end(), others, others + sizeof(others) / sizeof(others[0]));
    const Vector3f heading[] = {{0, -1, 0}, {2, 1, 0}, {0, -3, 1}, {nan, -1, 0}};
    std::vector<Vector3f> positions, directions;
    // Positions change every 3 steps and directions every 5, so at i = 5 the face changes while
    // the position stays. At i = 51 the first position returns, again with face 3.
    for (int i = 0; i < 203; ++i)
    {
        positions.push_back(probes[(i / 3) % probes.size()]);
        directions.push_back(heading[(i / 5) % 4]);
    }
    // The batch returns pointers to entries and null for a miss. Nothing is inserted between the
    // batch and the comparisons, so the pointers still refer to the stored entries.
    std::vector<const ParticleCollisionCacheEntry*> entries(positions.size(), nullptr);
    cache.LookupBatch(positions.data(), directions.data(), positions.size(), 0.5f, entries.data());
    int found = 0;
    for (size_t i = 0; i < positions.size(); ++i)
    {
        float expected[4] = {};
        int32_t first = -1, second = -1;
        const bool hit = cache.Lookup(positions[i], directions[i], expected, first, second, 0.5f);
        ASSERT_EQ(entries[i] != nullptr, hit) << i;
        if (!hit)
            continue;
        ++found;
        EXPECT_EQ(std::memcmp(entries[i]->plane, expected, sizeof(expected)), 0) << i;
        EXPECT_EQ(entries[i]->first, first) << i;
        EXPECT_EQ(entries[i]->second, second) << i;
    }
    // Guards against an empty comparison: if nearly all probes hit, or nearly none, agreement with
    // Lookup would prove little.
    EXPECT_GT(found, 40);
    EXPECT_LT(found, 160);
}
