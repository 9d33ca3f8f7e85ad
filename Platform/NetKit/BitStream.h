#pragma once
// A growable string of bits, most significant bit first within each byte, that every kit and engine
// message is written to and read from. Writes append at the end; reads advance a read offset of
// their own, so one stream can be written, then read back:
//
//     BitStream stream;
//     stream.WriteUInt8(kMessageId);
//     stream.WriteUInt32(value); // big-endian on the wire
//     BitStream received(bytes, length);
//     uint8_t id; uint32_t v;
//     bool ok = received.ReadUInt8(id) && received.ReadUInt32(v);
//
// A field of n bits is given as the value's bytes in memory order: whole bytes go first, and the last,
// partial byte contributes only its low n mod 8 bits. A read that runs out of bits answers false and
// consumes nothing. One thread at a time.
#include <cstddef>
#include <cstdint>
#include <vector>

class BitStream
{
  public:
    BitStream() = default;
    // Copies the bytes; all of them count as written.
    BitStream(const uint8_t* data, size_t byteCount);

    // Empties the stream and rewinds the read offset.
    void Reset();

    void WriteBits(const uint8_t* input, uint32_t bitCount);
    void WriteBit(bool value);
    void Write0() { WriteBit(false); }
    void Write1() { WriteBit(true); }
    void WriteBytes(const void* input, size_t byteCount);
    void WriteUInt8(uint8_t value) { WriteBits(&value, 8); }
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    // Appends the unread bits of another stream.
    void WriteStream(const BitStream& other);

    // The output's bytes past the last partial byte are left alone; the partial byte's unused high
    // bits are cleared.
    bool ReadBits(uint8_t* output, uint32_t bitCount);
    bool ReadBit(bool& value);
    bool ReadBytes(void* output, size_t byteCount);
    bool ReadUInt8(uint8_t& value) { return ReadBits(&value, 8); }
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadUInt64(uint64_t& value);
    // False, and nothing skipped, when fewer bits are left.
    bool IgnoreBits(uint32_t bitCount);

    uint32_t GetNumberOfBitsUsed() const { return m_WriteBits; }
    uint32_t GetNumberOfBytesUsed() const { return (m_WriteBits + 7) / 8; }
    uint32_t GetNumberOfUnreadBits() const { return m_WriteBits - m_ReadBits; }
    uint32_t GetReadOffset() const { return m_ReadBits; }
    // Clamped to the bits written.
    void SetReadOffset(uint32_t bitOffset);
    const uint8_t* GetData() const { return m_Data.data(); }

  private:
    uint8_t ReadBitsOfByte(uint32_t bitCount);

    std::vector<uint8_t> m_Data;
    uint32_t m_WriteBits = 0;
    uint32_t m_ReadBits = 0;
};
