/*
 * Computes ranks with a byte-wise counting sort, leaving the keys in place. Each pass that runs
 * writes the ranks reordered to a scratch array, then swaps the two.
 */
#include "Runtime/Objects/Geometry/RadixRanker.h"

#include <utility>

void RadixRanker::Sort(const uint32_t* keys, uint32_t count)
{
    // Ranks of an earlier sort are kept only while the count is unchanged; another count restarts
    // from identity.
    if (m_Ranks.size() != count)
    {
        m_Ranks.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Ranks[i] = i;
    }
    if (count == 0)
        return;

    bool sorted = true;
    for (uint32_t i = 1; i < count && sorted; ++i)
        sorted = static_cast<int32_t>(keys[m_Ranks[i - 1]]) <= static_cast<int32_t>(keys[m_Ranks[i]]);
    if (sorted)
        return;

    // All four histograms in one sweep.
    uint32_t histograms[4][256] = {};
    for (uint32_t i = 0; i < count; ++i)
        for (int pass = 0; pass < 4; ++pass)
            ++histograms[pass][(keys[i] >> (8 * pass)) & 0xFF];

    m_Scratch.resize(count);
    for (int pass = 0; pass < 4; ++pass)
    {
        const uint32_t* histogram = histograms[pass];
        const uint32_t firstByte = (keys[0] >> (8 * pass)) & 0xFF;
        if (histogram[firstByte] == count)
            continue; // one bucket holds every key: this byte orders nothing
        uint32_t offsets[256];
        uint32_t next = 0;
        // The sign byte: negative keys (buckets 128 to 255) come first.
        const int start = pass == 3 ? 128 : 0;
        // Running sums give each bucket its first slot: for keys 5, -1, 3 the sign byte puts
        // bucket 255 at slot 0 and bucket 0 at slot 1.
        for (int b = 0; b < 256; ++b)
        {
            const int bucket = (start + b) & 0xFF;
            offsets[bucket] = next;
            next += histogram[bucket];
        }
        // Reading in current rank order keeps keys with equal bytes in their earlier order.
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t index = m_Ranks[i];
            m_Scratch[offsets[(keys[index] >> (8 * pass)) & 0xFF]++] = index;
        }
        std::swap(m_Ranks, m_Scratch);
    }
}
