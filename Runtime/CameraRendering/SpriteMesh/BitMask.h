#pragma once
// A packed width x height array of bits; bit (x, y) has index x + y * width. Reads outside give false,
// writes outside are ignored.
#include <cstddef>
#include <cstdint>
#include <vector>

class BitMask
{
  public:
    BitMask() = default;
    BitMask(int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool Get(int x, int y) const;
    void Set(int x, int y, bool value);
    void Toggle(int x, int y);
    // The index of the first set bit at or after `from`, or -1.
    int FindFirstSet(int from = 0) const;

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint64_t> m_Words;
};
