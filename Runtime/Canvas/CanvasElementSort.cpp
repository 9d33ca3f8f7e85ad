#include "Runtime/Canvas/CanvasElementSort.h"

#include <algorithm>

namespace
{
uint64_t PackSigned(int32_t a, int32_t b)
{
    return (uint64_t(uint32_t(a) ^ 0x80000000u) << 32) | uint64_t(uint32_t(b) ^ 0x80000000u);
}

bool KeyBefore(const PackedSortKey& a, const PackedSortKey& b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

uint32_t DepthOf(const PackedSortKey& k)
{
    return uint32_t(k.high >> 32) ^ 0x80000000u;
}

uint32_t OwnerOf(const PackedSortKey& k)
{
    return uint32_t(k.low);
}

// Material in the high word, texture in the low one, as the key orders them.
uint64_t PairOf(const PackedSortKey& k)
{
    return (k.high << 32) | (k.low >> 32);
}

// Below this the comparison sort is as quick; above the pair limit ranking costs more than it saves.
const size_t kBucketSortMinimum = 64;
const size_t kMaxPairs = 1024;
const size_t kPairTableSize = 4096; // a power of two, at least twice kMaxPairs
// A renderer hands its canvas one element or two (its mask's and unmask's); longer runs of one owner are
// compared instead.
const size_t kMaxOwnerRun = 8;

// The sort's working arrays, kept per thread from one rebuild to the next: a canvas rebuilds every time its
// elements change, and the pair table alone is 48 KB.
struct SortScratch
{
    std::vector<uint64_t> slots;
    std::vector<int32_t> slotPair;
    std::vector<uint64_t> pairs;
    std::vector<uint32_t> order, rankOf, ranks, starts;
    std::vector<PackedSortKey> byPair;
};

SortScratch& Scratch()
{
    static thread_local SortScratch scratch;
    return scratch;
}

// Each key's pair rank among the distinct pairs; false when there are more than kMaxPairs of them.
bool RankPairs(const std::vector<PackedSortKey>& keys, SortScratch& scratch, uint32_t& pairCount)
{
    std::vector<uint64_t>& slots = scratch.slots;
    std::vector<int32_t>& slotPair = scratch.slotPair;
    std::vector<uint64_t>& pairs = scratch.pairs;
    std::vector<uint32_t>& ranks = scratch.ranks;
    slots.resize(kPairTableSize);
    slotPair.assign(kPairTableSize, -1);
    pairs.clear();
    ranks.resize(keys.size());
    uint64_t lastPair = 0;
    uint32_t lastIndex = UINT32_MAX;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const uint64_t pair = PairOf(keys[i]);
        if (lastIndex == UINT32_MAX || pair != lastPair)
        {
            size_t slot = size_t((pair * 0x9E3779B97F4A7C15ull) >> 52) & (kPairTableSize - 1);
            while (slotPair[slot] >= 0 && slots[slot] != pair)
                slot = (slot + 1) & (kPairTableSize - 1);
            if (slotPair[slot] < 0)
            {
                if (pairs.size() == kMaxPairs)
                    return false;
                slots[slot] = pair;
                slotPair[slot] = int32_t(pairs.size());
                pairs.push_back(pair);
            }
            lastPair = pair;
            lastIndex = uint32_t(slotPair[slot]);
        }
        ranks[i] = lastIndex;
    }
    // Pair indices in first-seen order to ranks in key order.
    std::vector<uint32_t>& order = scratch.order;
    order.resize(pairs.size());
    for (uint32_t p = 0; p < order.size(); ++p)
        order[p] = p;
    std::sort(order.begin(), order.end(), [&pairs](uint32_t a, uint32_t b) { return pairs[a] < pairs[b]; });
    std::vector<uint32_t>& rankOf = scratch.rankOf;
    rankOf.resize(pairs.size());
    for (uint32_t r = 0; r < order.size(); ++r)
        rankOf[order[r]] = r;
    for (uint32_t& rank : ranks)
        rank = rankOf[rank];
    pairCount = uint32_t(pairs.size());
    return true;
}

// True when the owners never fall along the list and no two keys of one owner are equal: the only lists whose
// bucket order is the comparison sort's.
bool OwnersRiseWithoutTies(const std::vector<PackedSortKey>& keys, uint32_t& maxDepth)
{
    maxDepth = 0;
    size_t runStart = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        maxDepth = std::max(maxDepth, DepthOf(keys[i]));
        if (i == 0)
            continue;
        if (OwnerOf(keys[i]) < OwnerOf(keys[i - 1]))
            return false;
        if (OwnerOf(keys[i]) != OwnerOf(keys[i - 1]))
            runStart = i;
        else if (i - runStart >= kMaxOwnerRun)
            return false;
        for (size_t j = runStart; j < i; ++j)
            if (keys[j].high == keys[i].high && keys[j].low == keys[i].low)
                return false;
    }
    return maxDepth < keys.size();
}
} // namespace

PackedSortKey PackElementSortKey(int32_t depth, int32_t material, int32_t texture, int32_t ownerIndex, int32_t position)
{
    return PackedSortKey{PackSigned(depth, material), PackSigned(texture, ownerIndex), position};
}

void SortElementKeys(std::vector<PackedSortKey>& keys)
{
    uint32_t maxDepth = 0, pairCount = 0;
    SortScratch& scratch = Scratch();
    if (keys.size() < kBucketSortMinimum || !OwnersRiseWithoutTies(keys, maxDepth) ||
        !RankPairs(keys, scratch, pairCount))
    {
        std::sort(keys.begin(), keys.end(), &KeyBefore);
        return;
    }
    // Two stable counting passes: by pair rank, then by depth. Keys equal in both keep the list order, which
    // is the owners' order.
    const std::vector<uint32_t>& ranks = scratch.ranks;
    std::vector<uint32_t>& starts = scratch.starts;
    std::vector<PackedSortKey>& byPair = scratch.byPair;
    starts.resize(std::max<size_t>(pairCount, size_t(maxDepth) + 1) + 1);
    byPair.resize(keys.size());
    std::fill(starts.begin(), starts.begin() + pairCount + 1, 0u);
    for (uint32_t rank : ranks)
        ++starts[rank + 1];
    for (uint32_t r = 0; r < pairCount; ++r)
        starts[r + 1] += starts[r];
    for (size_t i = 0; i < keys.size(); ++i)
        byPair[starts[ranks[i]]++] = keys[i];
    std::fill(starts.begin(), starts.begin() + maxDepth + 2, 0u);
    for (const PackedSortKey& k : byPair)
        ++starts[DepthOf(k) + 1];
    for (uint32_t d = 0; d <= maxDepth; ++d)
        starts[d + 1] += starts[d];
    for (const PackedSortKey& k : byPair)
        keys[starts[DepthOf(k)]++] = k;
}
