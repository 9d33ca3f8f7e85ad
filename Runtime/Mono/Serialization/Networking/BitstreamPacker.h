#pragma once
// Moves typed values between memory and a kit bit stream in either direction, one call per value for
// reading and writing alike, so that one serialisation routine both sends and receives:
//
//     BitstreamPacker packer(stream, &next, previous.data(), previous.size(), reading);
//     packer.PackInt(health);
//     packer.PackVector3(position, 0.01f); // each float sent only when it moved by 0.01 or more
//
// With a next-state vector (delta compression), every value but a bool goes behind a change bit
// and is sent only when it differs from the previous state; every value packed is also appended to
// the next state, which the caller keeps as the previous state of the next exchange. Without one,
// values are sent as they are. A read past the end of the stream clears IsOk, never more.
//
// State format: the values back to back, no header, tag or padding, little-endian; strings and byte
// blocks as a 32-bit length and their bytes. The packer owns nothing it is given; the network view
// keeps the previous state and the new-state vector. Main thread, one packer per message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"

class BitStream;
struct Quaternionf;
struct Vector3f;

class BitstreamPacker
{
  public:
    // `newState` is null when the message carries no delta state; on the receiving side it comes
    // zero-filled to the previous state's size, on the sending side empty.
    BitstreamPacker(BitStream* stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                    size_t previousStateSize, bool reading);
    // Without delta compression.
    BitstreamPacker(BitStream* stream, bool reading);

    // Reading fills the value, writing sends it. A float counts as unchanged while it stays
    // strictly closer than maxDelta to the previous state; the previous value is then kept in the
    // next state, so small drifts add up until they are sent.
    void PackBool(bool& value);
    void PackChar(char& value);
    void PackShort(int16_t& value);
    void PackInt(int32_t& value);
    void PackFloat(float& value, float maxDelta);
    void PackVector3(Vector3f& value, float maxDelta);
    void PackQuaternion(Quaternionf& value, float maxDelta);
    void PackViewID(NetworkViewID& value);
    // At most 4096 bytes travel; a longer text is cut.
    void PackString(std::string& value);
    // Without delta compression only; the caller sends the count separately.
    void PackBytes(uint8_t* data, uint32_t byteCount);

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
    bool IsWriting() const { return !m_Reading; }
    bool HasChanged() const { return m_Changed; }
    bool IsOk() const { return m_ReadOK; }

  private:
    bool IsDelta() const { return m_NewState != nullptr; }
    // A little-endian value of 1 to 4 bytes from the previous state; 0 when it lies past the end,
    // and the position moves on either way.
    uint32_t ReadPreviousWord(uint32_t size);
    NetworkViewID ReadPreviousViewID();
    template <class T, class Codec> void PackValue(T& value, const T& previous, const Codec& codec);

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
