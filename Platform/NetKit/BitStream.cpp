/*
 * Keeps one byte vector with two bit offsets, one for appending and one for reading. Every write
 * funnels into WriteBits or WriteBit, and multi-byte integers are split by shifts first, so the
 * stored order doesn't depend on the host's. Reads check the unread count before ReadBitsOfByte
 * touches the vector. Between calls the vector holds exactly (m_WriteBits + 7) / 8 bytes, with the
 * unused low bits of the last byte zero; appending relies on both.
 */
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

void BitStream::WriteBits(const uint8_t* input, uint32_t bitCount)
{
    if (bitCount == 0)
        return;
    // Bits already taken in the last byte; 0 means the field starts on a fresh byte and whole
    // bytes can be copied directly.
    const uint32_t used = m_WriteBits & 7;
    // The new bytes come zeroed, so a field's bits only need to be or-ed in.
    m_Data.resize((static_cast<size_t>(m_WriteBits) + bitCount + 7) / 8);
    uint8_t* out = m_Data.data() + (m_WriteBits >> 3);
    const uint32_t whole = bitCount / 8;
    if (used == 0)
    {
        std::memcpy(out, input, whole);
        out += whole;
    }
    else
    {
        // Each input byte straddles two output bytes: its high 8 - used bits finish the current
        // one and the rest start the next. Plain assignment to out[1] is enough because nothing
        // has been written there yet.
        for (uint32_t i = 0; i < whole; ++i, ++out)
        {
            out[0] |= static_cast<uint8_t>(input[i] >> used);
            out[1] = static_cast<uint8_t>(input[i] << (8 - used));
        }
    }
    const uint32_t remaining = bitCount & 7;
    // With used = 6 and a 3-bit value 5, top is 0xA0: the first byte gets 0x02 (bits 1, 0) and the
    // next gets 0x80 (the last 1).
    if (remaining)
    {
        // The partial byte's low bits, moved to the top of a byte.
        const uint8_t top = static_cast<uint8_t>(input[whole] << (8 - remaining));
        out[0] |= static_cast<uint8_t>(top >> used);
        // Only a field that spills over has a second byte; otherwise out[1] could lie past the end
        // of the vector.
        if (used + remaining > 8)
            out[1] |= static_cast<uint8_t>(top << (8 - used));
    }
    m_WriteBits += bitCount;
}

// Single bits (change bits, bools, id headers) are the most frequent writes: no resize for them.
void BitStream::WriteBit(bool value)
{
    const uint32_t used = m_WriteBits & 7;
    // A new zero byte is needed only at a byte boundary; otherwise back() is the partly filled
    // byte.
    if (used == 0)
        m_Data.push_back(0);
    if (value)
        m_Data.back() |= static_cast<uint8_t>(0x80u >> used);
    ++m_WriteBits;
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
    // Reading from a copy leaves the other stream's read offset alone and lets a stream be
    // appended to itself.
    BitStream copy = other;
    const uint32_t bits = copy.GetNumberOfUnreadBits();
    std::vector<uint8_t> bytes((bits + 7) / 8);
    copy.ReadBits(bytes.data(), bits);
    WriteBits(bytes.data(), bits);
}

// Takes 1 to 8 bits that the caller has checked are unread. A 16-bit window holds the current byte
// and, if needed, the next: at offset 6, 5 bits are shifted down by 5 and masked with 31. The next
// byte is loaded only when the field crosses into it, as the last byte has no successor.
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
    // A zero-length read (an empty table cell) may come with no buffer at all: nothing to copy.
    if (bitCount == 0)
        return true;
    // On a byte boundary whole bytes are copied at once, leaving fewer than 8 bits, so the loop
    // below runs only for unaligned reads.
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
    // Compared in bytes, so a huge count is refused before the multiplication and narrowing below
    // could wrap it.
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
    // Checked for both halves at once: with 40 bits left, the first half would otherwise be
    // consumed before the second failed.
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
