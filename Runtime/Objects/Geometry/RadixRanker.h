#pragma once
// Sorts 32-bit keys by computing their order (a rank array of indices) instead of moving them: four
// stable byte passes, least significant first, keys taken as signed. The ranks survive between sorts,
// so sorting by key A and then by key B orders by B and, for equal B, by A. A new ranker starts from
// the identity order. One owner, one thread.
#include <cstdint>
#include <vector>

class RadixRanker
{
  public:
    // Reorders the ranks so that keys[ranks[0]], keys[ranks[1]], ... do not decrease.
    void Sort(const uint32_t* keys, uint32_t count);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

  private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
};
