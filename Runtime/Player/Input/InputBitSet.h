#pragma once
// A growable set of bits kept as 32-bit words: bit k lives in word k / 32 at position k % 32.
// Indices outside the bit count read as clear and are never written.
#include <cstdint>
#include <vector>

class InputBitSet
{
  public:
    // Bits past the new count are cleared, including the unused top of the last word.
    void Resize(int bitCount);
    int Size() const { return m_BitCount; }
    bool InRange(int index) const { return index >= 0 && index < m_BitCount; }

    // False outside the set. Inline: the bindings test a key on every script's poll.
    bool Test(int index) const
    {
        return InRange(index) && ((m_Words[static_cast<size_t>(index) / 32] >> (index % 32)) & 1u) != 0;
    }
    void Set(int index);
    void Reset(int index);
    void ClearAll();
    bool Any() const;
    const std::vector<uint32_t>& Words() const { return m_Words; }

  private:
    std::vector<uint32_t> m_Words;
    int m_BitCount = 0;
};
