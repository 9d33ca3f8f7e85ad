#pragma once
// The delta state of one observed object in legacy networking. Beside the message's bit stream the
// packer holds the object's previous state and builds the new one, value after value in
// serialisation order, so that the next message can send only what changed:
//
//     std::vector<uint8_t> next;
//     BitstreamPacker packer(stream, &next, previous.data(), previous.size(), false);
//     packer.WriteStateInt(health);
//     packer.WriteStateString(name); // next: 4-byte health, 4-byte length, the name's bytes
//
// State format: the values back to back, no header, tag or padding, little-endian; strings and byte
// blocks as a 32-bit length and their bytes. The packer owns nothing it is given; the network view
// keeps the previous state and the new-state vector. Main thread, one packer per message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BitStream;

// A network view's id as it travels: level prefix, id, type.
struct NetworkViewID
{
    uint32_t levelPrefix = 0;
    uint32_t id = 0;
    uint32_t type = 0;
};

class BitstreamPacker
{
  public:
    // `newState` is null when the message carries no delta state; on the receiving side it comes
    // zero-filled to the previous state's size, on the sending side empty.
    BitstreamPacker(BitStream* stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                    size_t previousStateSize, bool reading);

    // Each writer grows the new state to exactly what it writes when it writes past its end, and
    // otherwise overwrites in place. They need a new-state vector.
    void WriteStateBool(uint8_t value);
    void WriteStateChar(uint8_t value);
    void WriteStateShort(int16_t value);
    void WriteStateInt(int32_t value);
    void WriteStateFloat(float value);
    void WriteStateViewID(const NetworkViewID& value);
    void WriteStateString(const std::string& value);
    void WriteStateBytes(const uint8_t* data, const uint32_t& length);

    // Fewer than 4 bytes left: `out` is left empty and the position stays. A text running past the
    // end reads as empty and the position still moves past it, so later reads find nothing.
    void ReadStateString(std::string& out);
    // Fewer than 4 bytes left: nothing is touched. Otherwise a new block of the stored length
    // (the caller frees it with delete[]), zero where the state ran out; a length no state could
    // hold gives no block, length 0, and ends the reading.
    void ReadStateBytes(uint8_t*& block, uint32_t& length);

    BitStream* GetStream() const { return m_Stream; }
    const uint8_t* GetPreviousState() const { return m_PreviousState; }
    size_t GetPreviousStateSize() const { return m_PreviousStateSize; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    bool IsReading() const { return m_Reading; }
    bool HasChanged() const { return m_Changed; }
    void SetChanged(bool changed) { m_Changed = changed; }
    bool ReadOK() const { return m_ReadOK; }
    void SetReadOK(bool ok) { m_ReadOK = ok; }

  private:
    void WriteRaw(const void* bytes, size_t count);
    uint8_t* Reserve(size_t count);
    bool ReadLength(uint32_t& length);

    BitStream* m_Stream;
    uint32_t m_ReadPosition = 0;
    const uint8_t* m_PreviousState;
    uint32_t m_PreviousStateSize;
    std::vector<uint8_t>* m_NewState;
    uint32_t m_WritePosition = 0;
    bool m_Changed = false;
    bool m_Reading;
    bool m_ReadOK = true;
};
