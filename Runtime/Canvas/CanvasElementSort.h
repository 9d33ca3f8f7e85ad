#pragma once
// The order in which a canvas draws its visible elements: by depth, then material id, then texture id, then
// ownerIndex, each ascending as a signed 32-bit number. Private to the canvas's batching.
#include <cstdint>
#include <vector>

// The four fields packed into two words that compare as unsigned numbers in the same order, and the
// element's place in the canvas's list.
struct PackedSortKey
{
    uint64_t high, low; // depth and material; texture and ownerIndex
    int32_t position;
};

PackedSortKey PackElementSortKey(int32_t depth, int32_t material, int32_t texture, int32_t ownerIndex,
                                 int32_t position);

// Sorts keys given in list order. Where the owners rise along the list (as a canvas numbers them) and no two
// keys are equal, the order is found by buckets in time linear in the count: first by the (material, texture)
// pair's rank, then by depth, each pass keeping the list order; any other list is sorted by comparison, so
// that equal keys end in the same order as always.
void SortElementKeys(std::vector<PackedSortKey>& keys);
