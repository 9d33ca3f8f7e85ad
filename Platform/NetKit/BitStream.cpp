#include "Platform/NetKit/BitStream.h"

#include <cstring>

BitStream::BitStream(const uint8_t* data, size_t byteCount) : m_Data(data, data + byteCount)
{
    m_WriteBits = static_cast<uint32_t>(byteCount * 8);
}

void BitStream::Reset()
{
    m_Data.clear();
    m_WriteBits = 0;
    m_ReadBits = 0;
}

// Appends the low bitCount (1..8) bits of value, the highest of them first.
void BitStream::WriteBitsOfByte(uint8_t value, uint32_t bitCount)
{
    const uint32_t used = m_WriteBits & 7;
    const uint32_t bits = value & ((1u << bitCount) - 1u);
    if (used == 0)
        m_Data.push_back(0);
    // Place the field's bits right after the used ones; a field that overflows the byte spills
    // its low bits into a new one.
    const int shift = 8 - static_cast<int>(used) - static_cast<int>(bitCount);
    if (shift >= 0)
    {
        m_Data.back() |= static_cast<uint8_t>(bits << shift);
    }
    else
    {
        m_Data.back() |= static_cast<uint8_t>(bits >> -shift);
        m_Data.push_back(static_cast<uint8_t>(bits << (8 + shift)));
    }
    m_WriteBits += bitCount;
}

void BitStream::WriteBits(const uint8_t* input, uint32_t bitCount)
{
    if ((m_WriteBits & 7) == 0 && bitCount >= 8)
    {
        const uint32_t whole = bitCount / 8;
        m_Data.insert(m_Data.end(), input, input + whole);
        m_WriteBits += whole * 8;
        input += whole;
        bitCount -= whole * 8;
    }
    while (bitCount >= 8)
    {
        WriteBitsOfByte(*input++, 8);
        bitCount -= 8;
    }
    if (bitCount)
        WriteBitsOfByte(*input, bitCount);
}

void BitStream::WriteBit(bool value)
{
    const uint8_t bit = value ? 1 : 0;
    WriteBitsOfByte(bit, 1);
}

void BitStream::WriteBytes(const void* input, size_t byteCount)
{
    WriteBits(static_cast<const uint8_t*>(input), static_cast<uint32_t>(byteCount * 8));
}

void BitStream::WriteUInt16(uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBits(bytes, 16);
}

void BitStream::WriteUInt32(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBits(bytes, 32);
}

void BitStream::WriteUInt64(uint64_t value)
{
    WriteUInt32(static_cast<uint32_t>(value >> 32));
    WriteUInt32(static_cast<uint32_t>(value));
}

void BitStream::WriteStream(const BitStream& other)
{
    BitStream copy = other;
    uint32_t left = copy.GetNumberOfUnreadBits();
    while (left)
    {
        const uint32_t take = left < 8 ? left : 8;
        uint8_t byte = 0;
        copy.ReadBits(&byte, take);
        WriteBitsOfByte(byte, take);
        left -= take;
    }
}

uint8_t BitStream::ReadBitsOfByte(uint32_t bitCount)
{
    const uint32_t offset = m_ReadBits & 7;
    const uint32_t index = m_ReadBits >> 3;
    uint32_t window = static_cast<uint32_t>(m_Data[index]) << 8;
    if (offset + bitCount > 8)
        window |= m_Data[index + 1];
    m_ReadBits += bitCount;
    return static_cast<uint8_t>((window >> (16 - offset - bitCount)) & ((1u << bitCount) - 1u));
}

bool BitStream::ReadBits(uint8_t* output, uint32_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    if ((m_ReadBits & 7) == 0)
    {
        const uint32_t whole = bitCount / 8;
        std::memcpy(output, m_Data.data() + (m_ReadBits >> 3), whole);
        m_ReadBits += whole * 8;
        output += whole;
        bitCount -= whole * 8;
    }
    while (bitCount >= 8)
    {
        *output++ = ReadBitsOfByte(8);
        bitCount -= 8;
    }
    if (bitCount)
        *output = ReadBitsOfByte(bitCount);
    return true;
}

bool BitStream::ReadBit(bool& value)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    value = ReadBitsOfByte(1) != 0;
    return true;
}

bool BitStream::ReadBytes(void* output, size_t byteCount)
{
    if (byteCount > GetNumberOfUnreadBits() / 8)
        return false;
    return ReadBits(static_cast<uint8_t*>(output), static_cast<uint32_t>(byteCount * 8));
}

bool BitStream::ReadUInt16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadBits(bytes, 16))
        return false;
    value = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    return true;
}

bool BitStream::ReadUInt32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadBits(bytes, 32))
        return false;
    value = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
            static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    return true;
}

bool BitStream::ReadUInt64(uint64_t& value)
{
    if (GetNumberOfUnreadBits() < 64)
        return false;
    uint32_t high = 0, low = 0;
    ReadUInt32(high);
    ReadUInt32(low);
    value = static_cast<uint64_t>(high) << 32 | low;
    return true;
}

bool BitStream::IgnoreBits(uint32_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    m_ReadBits += bitCount;
    return true;
}

void BitStream::SetReadOffset(uint32_t bitOffset)
{
    m_ReadBits = bitOffset < m_WriteBits ? bitOffset : m_WriteBits;
}
