/*
 * Ignores writes outside the bit count and keeps the spare bits of the last word at 0, which lets
 * Any test whole words.
 */
#include "Runtime/Player/Input/InputBitSet.h"

#include <cstddef>

void InputBitSet::Resize(int bitCount)
{
    if (bitCount < 0)
        bitCount = 0;
    m_Words.resize(static_cast<size_t>((bitCount + 31) / 32), 0u);
    m_BitCount = bitCount;
    // 570 bits need 18 words and keep the low 26 bits of the last.
    if (bitCount % 32 != 0)
        m_Words.back() &= (1u << (bitCount % 32)) - 1u;
}

void InputBitSet::Set(int index)
{
    if (InRange(index))
        m_Words[static_cast<size_t>(index) / 32] |= 1u << (index % 32);
}

void InputBitSet::Reset(int index)
{
    if (InRange(index))
        m_Words[static_cast<size_t>(index) / 32] &= ~(1u << (index % 32));
}

void InputBitSet::ClearAll()
{
    for (uint32_t& word : m_Words)
        word = 0u;
}

bool InputBitSet::Any() const
{
    for (uint32_t word : m_Words)
        if (word != 0u)
            return true;
    return false;
}
