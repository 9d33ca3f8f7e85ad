#pragma once
// An append-only list of 32-bit values kept in a chain of cells (the first 4096 bytes, each further
// one twice the previous), so growing never moves what is stored. Collapse copies everything into one
// contiguous buffer owned by the list (replacing an earlier collapsed copy).
#include <cstdint>
#include <vector>

class GrowableIntList
{
  public:
    void Add(uint32_t value);
    uint32_t GetCount() const { return m_Count; }
    // The values back to back, valid until the next Collapse or until the list goes; null when empty.
    uint32_t* Collapse();

  private:
    std::vector<std::vector<uint32_t>> m_Cells;
    std::vector<uint32_t> m_Collapsed;
    uint32_t m_Count = 0;
};
