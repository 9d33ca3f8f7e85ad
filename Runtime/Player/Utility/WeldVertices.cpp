/*
 * Finds duplicate positions through a chained hash table and compacts the kept ones towards the
 * front of the same array. The table stores indices of kept vertices, so chains are compared
 * against the compacted part. Indices are rewritten only once the remap table is complete.
 */
#include "Runtime/Player/Utility/WeldVertices.h"

#include <cstring>

namespace
{
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Clearing the top bit of the sum makes positions that differ only in the sign of a zero hash alike.
uint32_t HashPosition(const Vector3f& p, uint32_t mask)
{
    // -0 is 0x80000000 in bits, and multiplying that by an odd factor such as 11 or 17 still
    // changes only the top bit, modulo 2^32.
    uint32_t h = (Bits(p.x) + 11u * Bits(p.y) - 17u * Bits(p.z)) & 0x7FFFFFFFu;
    return (h ^ (h >> 12) ^ (h >> 22)) & mask;
}
} // namespace

bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap)
{
    const size_t n = positions.size();
    remap.resize(n);
    // A power of two lets the mask choose the bucket: 5 vertices give 8 buckets and mask 7.
    size_t buckets = 1;
    while (buckets < n)
        buckets <<= 1;
    const uint32_t mask = static_cast<uint32_t>(buckets - 1);
    // Bucket heads, then one chain link per kept vertex.
    std::vector<int> table(buckets + n, -1);
    int* heads = table.data();
    int* next = table.data() + buckets;

    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f p = positions[i];
        uint32_t h = HashPosition(p, mask);
        int match = -1;
        for (int k = heads[h]; k >= 0; k = next[k])
        {
            const Vector3f& q = positions[static_cast<size_t>(k)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
            {
                match = k;
                break;
            }
        }
        if (match >= 0)
        {
            remap[i] = static_cast<uint16_t>(match);
            continue;
        }
        remap[i] = static_cast<uint16_t>(kept);
        // kept never exceeds i, so this write cannot destroy a position that is still to be read.
        positions[kept] = p;
        next[kept] = heads[h];
        heads[h] = static_cast<int>(kept);
        ++kept;
    }
    // Without a merge each position was written onto itself, so the array is unchanged and remap
    // is the identity.
    if (kept == n)
        return false;

    positions.resize(kept);
    for (uint16_t& index : indices)
        if (index < n)
            index = remap[index];
    return true;
}
