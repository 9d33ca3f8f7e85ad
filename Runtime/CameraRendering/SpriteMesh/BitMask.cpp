/*
 * Bits live in 64-bit words with no padding between rows, so a bit index splits into a word (index
 * / 64) and a position within it, and a row may start in the middle of a word.
 */
#include "Runtime/CameraRendering/SpriteMesh/BitMask.h"

BitMask::BitMask(int width, int height)
    : m_Width(width > 0 ? width : 0), m_Height(height > 0 ? height : 0),
      m_Words((size_t(m_Width) * size_t(m_Height) + 63) / 64, 0)
{
}

bool BitMask::Get(int x, int y) const
{
    if (!Inside(x, y))
        return false;
    // In a mask 10 wide, (3, 7) has index 73: word 1, bit 9.
    const size_t bit = size_t(x) + size_t(y) * size_t(m_Width);
    return (m_Words[bit >> 6] >> (bit & 63)) & 1;
}

void BitMask::Set(int x, int y, bool value)
{
    if (!Inside(x, y))
        return;
    const size_t bit = size_t(x) + size_t(y) * size_t(m_Width);
    if (value)
        m_Words[bit >> 6] |= uint64_t(1) << (bit & 63);
    else
        m_Words[bit >> 6] &= ~(uint64_t(1) << (bit & 63));
}

void BitMask::Toggle(int x, int y)
{
    if (!Inside(x, y))
        return;
    const size_t bit = size_t(x) + size_t(y) * size_t(m_Width);
    m_Words[bit >> 6] ^= uint64_t(1) << (bit & 63);
}

int BitMask::FindFirstSet(int from) const
{
    const size_t total = size_t(m_Width) * size_t(m_Height);
    size_t bit = from > 0 ? size_t(from) : 0;
    while (bit < total)
    {
        const uint64_t word = m_Words[bit >> 6] >> (bit & 63);
        if (word)
        {
            const size_t found = bit + size_t(__builtin_ctzll(word));
            return found < total ? int(found) : -1;
        }
        // Jumps to the first bit of the next word, from 70 to 128 for instance, since the shifted
        // word has shown the rest of this one empty.
        bit = (bit | 63) + 1;
    }
    return -1;
}
